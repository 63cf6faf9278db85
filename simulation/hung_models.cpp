#include "simulation/hung_models.h"

#include <mutex>
#include <vector>

namespace {

struct Kept {
  std::mutex mutex;
  std::vector<std::shared_ptr<void>> objects;
};

// Never destroyed: the objects must outlive the static destructors, which
// run while the hung threads still do.
Kept& KeptObjects() {
  static Kept* kept = new Kept;
  return *kept;
}

}  // namespace

void KeepForHungModels(std::shared_ptr<void> object) {
  Kept& kept = KeptObjects();
  const std::lock_guard<std::mutex> lock(kept.mutex);
  kept.objects.push_back(std::move(object));
}

bool HasHungModels() {
  Kept& kept = KeptObjects();
  const std::lock_guard<std::mutex> lock(kept.mutex);
  return !kept.objects.empty();
}
