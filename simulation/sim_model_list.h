// The models of a run: one loaded library and its model object for every
// simulated component of the sheet that names a library that loads, in the
// sheet's object order. The status lines of loading and unloading go to the
// output pane's 状态 tab, and so do the faults of the models met on the way:
// a library that cannot be used, with the reason, and an exception that
// left a model (which the list catches, whatever its type). modelbench
// loads the library it is given through the same steps, with the same
// lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "platform/library_loader.h"
#include "sdk/dsim_model.h"
#include "simulation/model_call.h"
#include "simulation/model_call_watch.h"

class CDrawingObject;
class IStatusOutput;
class ISimSheet;

struct LoadedModel {
  platform::LibraryLoader library;
  CDSIMMODEL* model = nullptr;
  // The library's DeletedSimModel, which deletes `model`.
  DELETEDSIMMODEL_PROC deleted = nullptr;
  // The component the model was made for, and its reference designator.
  CDrawingObject* component = nullptr;
  std::wstring reference;
  // The library's file, and what the model's GetInterval answered.
  std::filesystem::path file;
  int32_t interval = 0;
};

class CSimModelList {
 public:
  // `status` may be null (no main frame): then nothing is reported. With
  // `faultsOnly` the lines of the models that load and unload as they should
  // are left out (a bench's listing says that in its own words).
  CSimModelList(std::filesystem::path modelFolder, IStatusOutput* status, bool faultsOnly = false);
  ~CSimModelList();
  CSimModelList(const CSimModelList&) = delete;
  CSimModelList& operator=(const CSimModelList&) = delete;

  // For every placed component with simulation allowed, in order: prepares
  // it for the run, loads its model library from the model folder, creates
  // and initialises its model and lowers the sheet's period to the model's
  // period bucket; then calls every model's Setup under the sheet's SimLock.
  // A library that does not load (one built for another processor named),
  // lacks CreatedSimModel or DeletedSimModel, or makes no model is
  // reported, with the reason on the next line, and released. A model that
  // throws while it is made, initialised or asked for its period is deleted
  // and its library released; one that throws in Setup is deleted and
  // unloaded with its unload line: either way its component runs without a
  // model, and the exception is reported. What the host operations reported
  // while a model initialised (a picture refused for its size) follows the
  // model's line.
  void LoadSimModels(ISimSheet& sheet);
  // The steps of LoadSimModels for one component and a library file of the
  // caller's choice, each reporting what goes wrong as LoadSimModels does.
  // OpenModelLibrary loads `file` for `component` into a new entry at the
  // end of the list and finds its two exports: null when the library cannot
  // be used. MakeModel makes and initialises the entry's model and lowers
  // the sheet's period to its bucket: false, the entry dropped, when that
  // fails. SetUpModels calls every model's Setup under the sheet's SimLock;
  // a model that throws is deleted, unloaded and dropped.
  LoadedModel* OpenModelLibrary(CDrawingObject& component, const std::filesystem::path& file);
  bool MakeModel(LoadedModel& entry, ISimSheet& sheet);
  void SetUpModels(ISimSheet& sheet);
  // Deletes every model and unloads its library, in load order. A library
  // whose DeletedSimModel throws is reported and kept loaded (with its
  // model) until this list is destroyed. The
  // models in `hung` (a thread is still inside them) are neither deleted nor
  // unloaded: they and their libraries are kept until the process ends
  // (KeepForHungModels), without a line.
  void UnloadSimModels(const std::set<const CDSIMMODEL*>& hung = {});

  const std::list<LoadedModel>& models() const { return models_; }
  // The model calls that LoadSimModels and UnloadSimModels make on their
  // caller's thread, for a watcher on another thread.
  CModelCallWatch& Calls() { return calls_; }
  // The faults of the models reported so far.
  uint32_t FaultCount() const { return faults_; }

 private:
  // A line of a model that loaded or unloaded as it should.
  void Report(const std::wstring& line);
  // The first line of a fault, and the lines that tell more of it.
  void ReportFault(const std::wstring& line);
  void ReportMore(const std::wstring& line);
  void ReportLoadFailure(const std::wstring& reference, const std::wstring& path,
                         const std::wstring& reason);
  // Drops the list's entry `entry`, made by OpenModelLibrary.
  void Drop(const LoadedModel& entry);
  void ReportHostNotices(CDrawingObject& component);
  // Calls DeletedSimModel of `entry`'s model; false (reported) when it
  // throws.
  bool DeleteModel(LoadedModel& entry);
  // CallModel marked on the watch.
  template <typename Call>
  std::optional<std::wstring> CallWatched(CDSIMMODEL* model, const std::wstring& reference,
                                          ModelOperation operation, Call call);

  std::filesystem::path modelFolder_;
  IStatusOutput* status_;
  bool faultsOnly_;
  std::list<LoadedModel> models_;
  // Libraries whose model could not be deleted.
  std::vector<platform::LibraryLoader> retained_;
  uint32_t faults_ = 0;
  CModelCallWatch calls_;
};
