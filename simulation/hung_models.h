// What a model that does not return may still use. A thread inside such a
// model can neither be ended nor waited for, and should the model return
// after all, the thread parks for good (CModelCallWatch); so the model's
// library, the model object and what its component's host operations use
// are kept here until the process ends and never destroyed: unloading the
// library or freeing what the model reaches would pull it from under the
// thread.
#pragma once

#include <memory>

void KeepForHungModels(std::shared_ptr<void> object);
// Whether anything was kept: a model did not return in this process.
bool HasHungModels();
