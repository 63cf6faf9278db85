#include "app/sim_message_hub.h"

#include <wx/gauge.h>

#include <algorithm>
#include <vector>

#include "app/file_view.h"
#include "app/main_status_bar.h"
#include "document/kestrolin_doc.h"
#include "editor/kestrolin_view.h"
#include "platform/format.h"
#include "schematic/drawing_object.h"
#include "simulation/gui/output_list.h"
#include "simulation/gui/output_wnd.h"
#include "simulation/model_log_lines.h"
#include "simulation/sim_messages.h"
#include "simulation/sim_sheet.h"

namespace {

constexpr int32_t kStopped = 1;
constexpr int32_t kComponentType = 50;

constexpr const wchar_t* kHeaderLines[] = {L"用户操作状态", L"交互状态",
                                           L"对输入接口数据的解析信息"};

}  // namespace

CSimMessageHub::CSimMessageHub(wxEvtHandler& frame, COutputWnd& output, CFileView& fileView,
                               CMainStatusBar& status,
                               std::function<CKestrolinView*()> activeView)
    : frame_(frame),
      output_(output),
      fileView_(fileView),
      status_(status),
      activeView_(std::move(activeView)) {}

void CSimMessageHub::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  frame_.CallAfter([this, message, wParam, lParam] { Send(message, wParam, lParam); });
}

void CSimMessageHub::BeginRunProgress(int total) {
  progressRange_ = total;
  progressPosition_ = 0;
  status_.Progress().SetRange(total);
  status_.Progress().SetValue(0);
}

void CSimMessageHub::InvalidateView() {
  frame_.CallAfter([this] {
    if (CKestrolinView* view = activeView_()) view->InvalidateAll();
  });
}

intptr_t CSimMessageHub::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case WM_SIM_REGISTER_PANE:
    case WM_SIM_MEMORY_PANE:
    case WM_SIM_INSTRUCTION_PANE:
      return OnPaneMessage(lParam);
    case WM_SIM_COMPONENT_LIST:
      return OnComponentListMessage(lParam);
    case WM_SIM_OUTPUT_LOG:
      return OnOutputLogMessage(lParam);
    case WM_SIM_PROGRESS:
      return OnProgressMessage(wParam, lParam);
    case WM_REMOTE_CONNECTION:
      return OnConnectionMessage(lParam);
    default:
      return 0;
  }
}

// The register, memory and instruction-set panes are told nothing while the
// simulation is stopped.
intptr_t CSimMessageHub::OnPaneMessage(intptr_t) {
  CKestrolinView* view = activeView_();
  if (view == nullptr) return 0;
  return view->RunState() == kStopped ? -1 : 0;
}

intptr_t CSimMessageHub::OnComponentListMessage(intptr_t lParam) {
  simulated_.clear();
  all_.clear();
  if (lParam == 1) return 0;
  CKestrolinView* view = activeView_();
  CKestrolinDoc* sheet = view != nullptr ? view->ActiveSheet() : nullptr;
  // The file view never keeps the components of a design that is gone or
  // not the active one; those of a running design are not listed anew.
  const bool refill = lParam == 0;
  if (sheet == nullptr || view->RunState() != kStopped) {
    if (refill && listedSheet_ != nullptr && listedSheet_ != sheet) {
      fileView_.FillComponents({});
      listedSheet_ = nullptr;
    }
    return sheet == nullptr ? 0 : -1;
  }
  int counter = 0;
  for (const auto& object : sheet->objects) {
    if (object->GetType() != kComponentType) continue;
    const std::wstring label =
        platform::FormatW(L"[%02d] - ", counter++) + object->ReferenceText();
    all_[object.get()] = label;
    if (IsSimulatedComponent(*object)) simulated_[object.get()] = label;
  }
  if (refill) {
    fileView_.FillComponents(all_);
    listedSheet_ = sheet;
  }
  return 0;
}

intptr_t CSimMessageHub::OnOutputLogMessage(intptr_t lParam) {
  CKestrolinView* view = activeView_();
  CKestrolinDoc* sheet = view != nullptr ? view->ActiveSheet() : nullptr;
  if (sheet == nullptr) return 0;
  if (lParam == 0) {
    for (OutputTab tab : {OutputTab::Status, OutputTab::Run, OutputTab::Info}) {
      COutputList& list = output_.List(tab);
      list.Clear();
      list.AppendLine(kHeaderLines[static_cast<int>(tab)]);
    }
    return 0;
  }
  if (lParam != kOutputRunList && lParam != kOutputInfoList) return 0;
  COutputList& list = output_.List(lParam == kOutputRunList ? OutputTab::Run : OutputTab::Info);
  // A copy of the object list: appending a line lets the window system run.
  std::vector<CDrawingObject*> objects;
  for (const auto& object : sheet->objects) objects.push_back(object.get());
  for (CDrawingObject* object : objects) {
    if (object->GetType() != kComponentType || object->GetSimAllow() == 0) continue;
    MoveModelLogLines(*object, lParam,
                      [&list](const std::wstring& line) { list.AppendLine(line); });
  }
  return 0;
}

intptr_t CSimMessageHub::OnProgressMessage(uintptr_t step, intptr_t lParam) {
  if (lParam == 0) {
    status_.Progress().SetRange(1);
    progressPosition_ = 0;
    status_.Progress().SetValue(0);
  } else if (lParam == 2) {
    progressPosition_ += static_cast<int>(step);
    if (progressPosition_ > progressRange_) progressPosition_ = 0;
    status_.Progress().SetValue(std::min(progressPosition_, status_.Progress().GetRange()));
    status_.Progress().Update();
  }
  return 0;
}

intptr_t CSimMessageHub::OnConnectionMessage(intptr_t lParam) {
  if (lParam != 0 && lParam != 1) return 0;
  status_.RemoteConnection().SetRange(lParam == 1 ? 100 : 1);
  status_.RemoteConnection().SetValue(lParam == 1 ? 100 : 0);
  status_.Refresh();
  return 0;
}
