// The models of a run: one loaded library and its model object for every
// simulated component of the sheet that names a library that loads, in the
// sheet's object order. The status lines of loading and unloading go to the
// output pane's 状态 tab.
#pragma once

#include <filesystem>
#include <list>
#include <vector>

#include "platform/library_loader.h"
#include "sdk/dsim_model.h"

class CDrawingObject;
class IStatusOutput;
class ISimSheet;

struct LoadedModel {
  platform::LibraryLoader library;
  CDSIMMODEL* model = nullptr;
};

class CSimModelList {
 public:
  // `status` may be null (no main frame): then nothing is reported.
  CSimModelList(std::filesystem::path modelFolder, IStatusOutput* status);
  ~CSimModelList();
  CSimModelList(const CSimModelList&) = delete;
  CSimModelList& operator=(const CSimModelList&) = delete;

  // For every placed component with simulation allowed, in order: prepares
  // it for the run, loads its model library from the model folder, creates
  // and initialises its model and lowers the sheet's period to the model's
  // period bucket; then calls every model's Setup under the sheet's SimLock.
  // A library that does not load, lacks CreatedSimModel or makes no model is
  // reported and released; a model whose Initialize or GetInterval throws is
  // deleted and its library released, without a line. What the host
  // operations reported while a model initialised (a picture refused for its
  // size) follows the model's line.
  void LoadSimModels(ISimSheet& sheet);
  // Deletes every model and unloads its library, in load order. A library
  // without DeletedSimModel is reported and kept loaded (with its model)
  // until this list is destroyed.
  void UnloadSimModels();

  const std::list<LoadedModel>& models() const { return models_; }

 private:
  void Report(const wchar_t* format, const std::wstring& reference, const std::wstring& path);
  void ReportHostNotices(CDrawingObject& component);

  std::filesystem::path modelFolder_;
  IStatusOutput* status_;
  std::list<LoadedModel> models_;
  // Libraries whose model could not be deleted.
  std::vector<platform::LibraryLoader> retained_;
};
