#include "simulation/sim_model_list.h"

#include <exception>
#include <mutex>

#include "platform/format.h"
#include "schematic/drawing_object.h"
#include "simulation/host_services.h"
#include "simulation/model_file.h"
#include "simulation/period_bucket.h"
#include "simulation/sim_sheet.h"
#include "simulation/status_output.h"

namespace {

const wchar_t kLoadedLine[] = L"【%s】仿真模型成功加载(%s)";
const wchar_t kLoadFailedLine[] = L"【%s】仿真模型加载失败(%s)";
const wchar_t kUnloadedLine[] = L"【%s】仿真模型成功卸载";
const wchar_t kUnloadFailedLine[] = L"【%s】仿真模型卸载失败";

std::wstring ReferenceOf(ICOMPONENT* component) {
  auto* object = dynamic_cast<CDrawingObject*>(component);
  return object == nullptr ? std::wstring() : object->ReferenceText();
}

void DeleteModel(platform::LibraryLoader& library, CDSIMMODEL* model) {
  auto deleted = reinterpret_cast<DELETEDSIMMODEL_PROC>(library.FindSymbol("DeletedSimModel"));
  if (deleted != nullptr) deleted(model);
}

}  // namespace

CSimModelList::CSimModelList(std::filesystem::path modelFolder, IStatusOutput* status)
    : modelFolder_(std::move(modelFolder)), status_(status) {}

CSimModelList::~CSimModelList() { UnloadSimModels(); }

void CSimModelList::Report(const wchar_t* format, const std::wstring& reference,
                           const std::wstring& path) {
  if (status_ != nullptr) status_->AppendStatus(platform::FormatW(format, reference.c_str(), path.c_str()));
}

// What the component's host operations left for the 状态 tab while its
// model initialised (models load their pictures then).
void CSimModelList::ReportHostNotices(CDrawingObject& component) {
  HostServices* services = component.Host().hostServices;
  if (services == nullptr) return;
  std::vector<std::wstring> notices;
  {
    const std::lock_guard<std::mutex> guard(services->noticesLock);
    notices.swap(services->notices);
  }
  if (status_ == nullptr) return;
  for (const std::wstring& line : notices) status_->AppendStatus(line);
}

void CSimModelList::LoadSimModels(ISimSheet& sheet) {
  for (CDrawingObject* component : sheet.PlacedComponents()) {
    if (component->GetSimAllow() == 0) continue;
    component->PrepareForRun();
    const std::wstring name = component->GetModelFile();
    if (name.empty()) continue;
    const std::wstring reference = ReferenceOf(component);
    const std::optional<std::filesystem::path> file = ResolveModelFile(modelFolder_, name);
    LoadedModel entry;
    CDSIMMODEL* model = nullptr;
    if (file && entry.library.Load(*file)) {
      auto create = reinterpret_cast<CREATEDSIMMODEL_PROC>(entry.library.FindSymbol("CreatedSimModel"));
      if (create != nullptr) model = create();
    }
    if (model == nullptr) {
      // A refused name is shown as the folder followed by the name as given.
      Report(kLoadFailedLine, reference, file ? file->wstring() : (modelFolder_ / L"").wstring() + name);
      continue;
    }
    int32_t interval = 0;
    try {
      model->Initialize(component, 4);
      interval = model->GetInterval(0);
    } catch (const std::exception&) {
      DeleteModel(entry.library, model);
      component->ReleaseHostTexts();
      continue;
    }
    const int32_t bucket = PeriodBucket(interval);
    if (bucket > 0 && bucket < sheet.GetSimParameters().SimPeriodInterval) {
      sheet.SetSimPeriodInterval(bucket);
    }
    entry.model = model;
    models_.push_back(std::move(entry));
    Report(kLoadedLine, reference, file->wstring());
    ReportHostNotices(*component);
  }
  std::lock_guard lock(sheet.SimLock());
  for (LoadedModel& entry : models_) {
    // A model that fails its set-up still runs, as a thread's failed call
    // does not end a run either.
    try {
      entry.model->Setup(0);
    } catch (const std::exception&) {
    }
  }
}

void CSimModelList::UnloadSimModels() {
  for (LoadedModel& entry : models_) {
    const std::wstring reference = ReferenceOf(entry.model->GetComponent());
    auto deleted = reinterpret_cast<DELETEDSIMMODEL_PROC>(entry.library.FindSymbol("DeletedSimModel"));
    if (deleted == nullptr) {
      Report(kUnloadFailedLine, reference, {});
      retained_.push_back(std::move(entry.library));
      continue;
    }
    ICOMPONENT* component = entry.model->GetComponent();
    deleted(entry.model);
    entry.library.Unload();
    // The strings the run handed to the model go with it.
    if (auto* object = dynamic_cast<CDrawingObject*>(component)) object->ReleaseHostTexts();
    Report(kUnloadedLine, reference, {});
  }
  models_.clear();
}
