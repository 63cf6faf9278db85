/*
 * Takes the models of a run from library file to working object and back. LoadSimModels opens a
 * library and makes and initialises its model, component by component, and sets the models up in a
 * second pass; UnloadSimModels later deletes those that are left. Calls into a model go through
 * CallWatched, which marks them on the watch and hands an exception back as text, so a fault costs
 * one component its model and not the run. A model's code lies in its library, so the library is
 * let go only once DeletedSimModel has returned, and moves to retained_ when that call throws.
 */
#include "simulation/sim_model_list.h"

#include <memory>
#include <mutex>
#include <optional>

#include "platform/elf_machine.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "schematic/drawing_object.h"
#include "simulation/host_services.h"
#include "simulation/hung_models.h"
#include "simulation/model_file.h"
#include "simulation/period_bucket.h"
#include "simulation/sim_sheet.h"
#include "simulation/status_output.h"

namespace {

const wchar_t kLoadedLine[] = L"【%s】仿真模型成功加载(%s)";
const wchar_t kLoadFailedLine[] = L"【%s】仿真模型加载失败(%s)";
const wchar_t kUnloadedLine[] = L"【%s】仿真模型成功卸载";
const wchar_t kUnloadFailedLine[] = L"【%s】仿真模型卸载失败";
// Follows the load-failure line.
const wchar_t kReasonLine[] = L"【%s】原因：%s";

const wchar_t kRefusedName[] = L"模型文件名只能是模型文件夹中的文件名，不能含文件夹、\"..\"或绝对路径";
const wchar_t kNoCreateExport[] = L"模型库没有导出 CreatedSimModel";
const wchar_t kNoDeleteExport[] = L"模型库没有导出 DeletedSimModel";
// The dynamic linker passes over such a library as if it were missing.
const wchar_t kOtherProcessor[] = L"模型库是为其它处理器（%s）编译的";
const wchar_t kNoModelMade[] = L"CreatedSimModel 没有创建模型";

}  // namespace

CSimModelList::CSimModelList(std::filesystem::path modelFolder, IStatusOutput* status, bool faultsOnly)
    : modelFolder_(std::move(modelFolder)), status_(status), faultsOnly_(faultsOnly) {}

// Passes an empty `hung` set, so a model that still has a thread inside it must have gone through
// an explicit UnloadSimModels call before.
CSimModelList::~CSimModelList() { UnloadSimModels(); }

void CSimModelList::Report(const std::wstring& line) {
  if (!faultsOnly_) ReportMore(line);
}

// Counts even when there is no status output, and its line shows with faultsOnly_ too.
void CSimModelList::ReportFault(const std::wstring& line) {
  ++faults_;
  ReportMore(line);
}

void CSimModelList::ReportMore(const std::wstring& line) {
  if (status_ != nullptr) status_->AppendStatus(line);
}

void CSimModelList::ReportLoadFailure(const std::wstring& reference, const std::wstring& path,
                                      const std::wstring& reason) {
  ReportFault(platform::FormatW(kLoadFailedLine, reference.c_str(), path.c_str()));
  ReportMore(platform::FormatW(kReasonLine, reference.c_str(), reason.c_str()));
}

// Finds the entry by its address, which a list keeps unchanged while other entries come and go.
// The entry's strings die with it, so callers that hold a reference to one must finish their
// reports before this call.
void CSimModelList::Drop(const LoadedModel& entry) {
  models_.remove_if([&entry](const LoadedModel& model) { return &model == &entry; });
}

// What the component's host operations left for the 状态 tab while its
// model initialised (models load their pictures then).
void CSimModelList::ReportHostNotices(CDrawingObject& component) {
  HostServices* services = component.Host().hostServices;
  if (services == nullptr) return;
  std::vector<std::wstring> notices;
  {
    // The lock covers just the swap, so the lines are reported without it, and the swap leaves the
    // list empty so that no line shows twice.
    const std::lock_guard<std::mutex> guard(services->noticesLock);
    notices.swap(services->notices);
  }
  for (const std::wstring& line : notices) Report(line);
}

template <typename Call>
std::optional<std::wstring> CSimModelList::CallWatched(CDSIMMODEL* model, const std::wstring& reference,
                                                       ModelOperation operation, Call call) {
  // `model` is null while CreatedSimModel runs, as there is no model yet.
  const RunModel watched{model, reference};
  calls_.Begin(watched, operation);
  std::optional<std::wstring> fault = CallModel(call);
  calls_.End();
  return fault;
}

// Leaves the library to the caller. On false the model may still exist, so the caller has to keep
// the library loaded and the component's host texts alive.
bool CSimModelList::DeleteModel(LoadedModel& entry) {
  if (std::optional<std::wstring> fault = CallWatched(entry.model, entry.reference,
                                                      ModelOperation::DeletedSimModel,
                                                      [&] { entry.deleted(entry.model); })) {
    ReportFault(ModelThrewLine(entry.reference, ModelOperation::DeletedSimModel, *fault));
    ReportFault(platform::FormatW(kUnloadFailedLine, entry.reference.c_str()));
    return false;
  }
  return true;
}

void CSimModelList::LoadSimModels(ISimSheet& sheet) {
  for (CDrawingObject* component : sheet.PlacedComponents()) {
    if (component->GetSimAllow() == 0) continue;
    // Comes before the name check, so a component without a model file is prepared for the run as
    // well.
    component->PrepareForRun();
    const std::wstring name = component->GetModelFile();
    if (name.empty()) continue;
    const std::optional<std::filesystem::path> file = ResolveModelFile(modelFolder_, name);
    if (!file) {
      // A refused name is shown as the folder followed by the name as given.
      ReportLoadFailure(component->ReferenceText(), (modelFolder_ / L"").wstring() + name, kRefusedName);
      continue;
    }
    LoadedModel* entry = OpenModelLibrary(*component, *file);
    // Either step reports its own failure and drops its entry, so `entry` must not be touched
    // after a failure.
    if (entry == nullptr || !MakeModel(*entry, sheet)) continue;
    Report(platform::FormatW(kLoadedLine, entry->reference.c_str(), file->wstring().c_str()));
    ReportHostNotices(*component);
  }
  // Waits for the end of the loop, so that every model is initialised and has had its say on the
  // sheet's period before the first Setup runs.
  SetUpModels(sheet);
}

LoadedModel* CSimModelList::OpenModelLibrary(CDrawingObject& component, const std::filesystem::path& file) {
  // The entry is built inside the list, so the pointer handed back stays good until the entry is
  // dropped or the list cleared.
  LoadedModel& entry = models_.emplace_back();
  entry.component = &component;
  entry.reference = component.ReferenceText();
  entry.file = file;
  const std::wstring& reference = entry.reference;
  std::wstring reason;
  if (!entry.library.Load(file)) {
    const std::optional<std::string> machine = platform::ForeignElfMachine(file);
    reason = machine ? platform::FormatW(kOtherProcessor, platform::Utf8ToWideLenient(*machine).c_str())
                     : platform::Utf8ToWideLenient(entry.library.Error());
  } else if (entry.library.FindSymbol("CreatedSimModel") == nullptr) {
    reason = kNoCreateExport;
  } else {
    // Without it the model made could never be deleted.
    entry.deleted = reinterpret_cast<DELETEDSIMMODEL_PROC>(entry.library.FindSymbol("DeletedSimModel"));
    if (entry.deleted != nullptr) return &entry;
    reason = kNoDeleteExport;
  }
  ReportLoadFailure(reference, file.wstring(), reason);
  Drop(entry);
  return nullptr;
}

bool CSimModelList::MakeModel(LoadedModel& entry, ISimSheet& sheet) {
  const std::wstring& reference = entry.reference;
  auto create = reinterpret_cast<CREATEDSIMMODEL_PROC>(entry.library.FindSymbol("CreatedSimModel"));
  if (std::optional<std::wstring> fault = CallWatched(nullptr, reference, ModelOperation::CreatedSimModel,
                                                      [&] { entry.model = create(); })) {
    // Nothing was made, so there is nothing to delete and the library can go with the entry.
    ReportFault(platform::FormatW(kLoadFailedLine, reference.c_str(), entry.file.wstring().c_str()));
    ReportMore(ModelThrewLine(reference, ModelOperation::CreatedSimModel, *fault));
    Drop(entry);
    return false;
  }
  if (entry.model == nullptr) {
    ReportLoadFailure(reference, entry.file.wstring(), kNoModelMade);
    Drop(entry);
    return false;
  }
  CDrawingObject& component = *entry.component;
  // Moves on with the calls, so that the fault line below names the one that threw.
  ModelOperation operation = ModelOperation::Initialize;
  std::optional<std::wstring> fault =
      CallWatched(entry.model, reference, operation, [&] { entry.model->Initialize(&component, 4); });
  if (!fault) {
    operation = ModelOperation::GetInterval;
    fault = CallWatched(entry.model, reference, operation, [&] { entry.interval = entry.model->GetInterval(0); });
  }
  if (fault) {
    ReportFault(ModelThrewLine(reference, operation, *fault));
    // From here on a model exists and has to be deleted before its library goes. If that throws,
    // the library is moved out first, as Drop would take it along with the entry.
    if (DeleteModel(entry)) {
      component.ReleaseHostTexts();
    } else {
      retained_.push_back(std::move(entry.library));
    }
    Drop(entry);
    return false;
  }
  const int32_t bucket = PeriodBucket(entry.interval);
  // The period is only ever lowered, so the smallest bucket wins: from 100, buckets of 50, 10 and
  // 20 in turn would leave 10. A bucket of 0 or less changes nothing.
  if (bucket > 0 && bucket < sheet.GetSimParameters().SimPeriodInterval) {
    sheet.SetSimPeriodInterval(bucket);
  }
  return true;
}

void CSimModelList::SetUpModels(ISimSheet& sheet) {
  std::lock_guard lock(sheet.SimLock());
  // The step forward is made in the body, because erase already hands back the entry after the
  // removed one.
  for (auto entry = models_.begin(); entry != models_.end();) {
    const std::optional<std::wstring> fault = CallWatched(entry->model, entry->reference, ModelOperation::Setup,
                                                          [&] { entry->model->Setup(0); });
    if (!fault) {
      ++entry;
      continue;
    }
    // A model that is not set up is not run: it leaves the run as it would
    // at a stop.
    ReportFault(ModelThrewLine(entry->reference, ModelOperation::Setup, *fault));
    if (DeleteModel(*entry)) {
      entry->library.Unload();
      entry->component->ReleaseHostTexts();
      // Uses ReportMore and not Report, so that this line follows its fault with faultsOnly_ as
      // well.
      ReportMore(platform::FormatW(kUnloadedLine, entry->reference.c_str()));
    } else {
      retained_.push_back(std::move(entry->library));
    }
    entry = models_.erase(entry);
  }
}

void CSimModelList::UnloadSimModels(const std::set<const CDSIMMODEL*>& hung) {
  for (LoadedModel& entry : models_) {
    // A library opened for a model that was never made goes with the list.
    if (entry.model == nullptr) continue;
    if (hung.count(entry.model) != 0) {
      // Moving the whole entry takes the library along, so that the clear() at the end does not
      // reach it.
      KeepForHungModels(std::make_shared<LoadedModel>(std::move(entry)));
      continue;
    }
    // The line names the component the model answers for itself.
    std::wstring reference = entry.reference;
    // Stays null when GetComponent throws. Then, or when the answer is no CDrawingObject, the
    // reference noted at loading is used.
    ICOMPONENT* component = nullptr;
    if (std::optional<std::wstring> fault =
            CallWatched(entry.model, reference, ModelOperation::GetComponent,
                        [&] { component = entry.model->GetComponent(); })) {
      ReportFault(ModelThrewLine(reference, ModelOperation::GetComponent, *fault));
    } else if (auto* object = dynamic_cast<CDrawingObject*>(component)) {
      reference = object->ReferenceText();
    }
    // DeleteModel takes the name for its fault lines from the entry, so it is stored first.
    entry.reference = reference;
    if (!DeleteModel(entry)) {
      retained_.push_back(std::move(entry.library));
      continue;
    }
    entry.library.Unload();
    // The strings the run handed to the model go with it.
    entry.component->ReleaseHostTexts();
    Report(platform::FormatW(kUnloadedLine, reference.c_str()));
  }
  // Also drops entries that never got a model, and leaves a later call, such as the destructor's,
  // nothing to do.
  models_.clear();
}
