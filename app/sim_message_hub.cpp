/*
 * Routes the simulation's messages to the panes, the output lists and the status bar. Send picks
 * the handler and runs it at once on the calling thread, while Post, InvalidateView and PostStatus
 * queue their work on the frame for the user-interface thread. A component-list message rebuilds
 * the label maps and hands them to the panes, and listedSheet_ remembers whose components these
 * show. Output messages note in loggedSheets_ which sheets wrote lines, which ForgetDesign needs
 * when a design closes.
 */
#include "app/sim_message_hub.h"

#include <wx/gauge.h>
#include <wx/propgrid/propgrid.h>

#include <algorithm>
#include <vector>

#include "app/file_view.h"
#include "app/main_status_bar.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/kestrolin_view.h"
#include "platform/format.h"
#include "remote/remote_messages.h"
#include "schematic/drawing_object.h"
#include "simulation/gui/class_view.h"
#include "simulation/gui/model_table_wnd.h"
#include "simulation/gui/output_list.h"
#include "simulation/gui/output_wnd.h"
#include "simulation/model_log_lines.h"
#include "simulation/sim_messages.h"
#include "simulation/sim_sheet.h"

namespace {

constexpr int32_t kStopped = 1;
constexpr int32_t kComponentType = 50;

// ResetOutputList takes the value of OutputTab as the index, so the order here must follow that
// enumeration.
constexpr const wchar_t* kHeaderLines[] = {L"用户操作状态", L"交互状态",
                                           L"对输入接口数据的解析信息"};

}  // namespace

CSimMessageHub::CSimMessageHub(wxEvtHandler& frame, COutputWnd& output, CFileView& fileView,
                               CMainStatusBar& status,
                               std::function<CKestrolinView*()> activeView, SimPanes panes)
    : frame_(frame),
      output_(output),
      fileView_(fileView),
      status_(status),
      activeView_(std::move(activeView)),
      panes_(panes) {
  // The panes get a direct way into Send, so their messages are handled at once and not queued.
  // The function keeps a pointer to the hub, which must therefore live as long as the panes may
  // send.
  const SimMessageSender send = [this](uint32_t message, uintptr_t wParam, intptr_t lParam) {
    Send(message, wParam, lParam);
  };
  for (CModelTableWnd* pane : {panes_.registers, panes_.memory, panes_.instructions})
    if (pane != nullptr) pane->SetSender(send);
  if (panes_.preset != nullptr) panes_.preset->SetSender(send);
}

void CSimMessageHub::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // The handler's result is lost on this way; a caller that needs it must use Send. Whatever the
  // two parameters refer to must still be valid when the queue is worked off.
  frame_.CallAfter([this, message, wParam, lParam] { Send(message, wParam, lParam); });
}

void CSimMessageHub::BeginRunProgress(int total) {
  // Kept besides the gauge's own range, because OnProgressMessage sets the gauge's range to 1 on a
  // reset while the steps are still counted against this total. The gauge is touched directly
  // here, so the call belongs on the user-interface thread.
  progressRange_ = total;
  progressPosition_ = 0;
  status_.Progress().SetRange(total);
  status_.Progress().SetValue(0);
}

void CSimMessageHub::InvalidateView() {
  frame_.CallAfter([this] {
    // The active view is looked up when the queued call runs, not when it is queued: the window
    // may have closed or changed in between.
    if (CKestrolinView* view = activeView_()) view->InvalidateAll();
  });
}

void CSimMessageHub::PostStatus(std::wstring line) {
  // The text moves into the queued call, so it does not depend on the caller's string.
  frame_.CallAfter([this, line = std::move(line)] { output_.AppendStatus(line); });
}

intptr_t CSimMessageHub::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case WM_SIM_REGISTER_PANE:
    case WM_SIM_MEMORY_PANE:
    case WM_SIM_INSTRUCTION_PANE:
      return OnPaneMessage(message, lParam);
    case WM_SIM_COMPONENT_LIST:
      return OnComponentListMessage(lParam);
    case WM_SIM_PRESET_TREE:
      return OnPresetTreeMessage(lParam);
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
// simulation is stopped. lParam 1 refreshes the values (not of the
// instruction-set pane), 2 rebuilds the grid, 3 repaints it (register and
// memory panes).
intptr_t CSimMessageHub::OnPaneMessage(uint32_t message, intptr_t lParam) {
  CKestrolinView* view = activeView_();
  if (view == nullptr) return 0;
  // -1 tells the sender that the simulation is stopped; 0 covers no view, no pane, a dropped
  // message and a handled one alike.
  if (view->RunState() == kStopped) return -1;
  const int index = message == WM_SIM_REGISTER_PANE ? 0 : message == WM_SIM_MEMORY_PANE ? 1 : 2;
  CModelTableWnd* pane = index == 0 ? panes_.registers : index == 1 ? panes_.memory
                                                                    : panes_.instructions;
  // The flags are separate, so a message for another pane still gets through while this one is
  // busy.
  if (pane == nullptr || paneBusy_[index]) return 0;
  paneBusy_[index] = true;
  if (lParam == 2) {
    pane->RebuildGrid(view->ActiveSheet());
  } else if (index < 2 && lParam == 1) {
    pane->RefreshValues(view->ActiveSheet());
  } else if (index < 2 && lParam == 3) {
    pane->Grid().Refresh();
  }
  paneBusy_[index] = false;
  return 0;
}

intptr_t CSimMessageHub::OnComponentListMessage(intptr_t lParam) {
  // Emptied before any early return, so that no pointers to the objects of an earlier sheet stay
  // behind when there is no active one.
  simulated_.clear();
  all_.clear();
  // 1 only empties the device lists of the three table panes and does not look at the active view.
  if (lParam == 1) {
    for (CModelTableWnd* pane : {panes_.registers, panes_.memory, panes_.instructions})
      if (pane != nullptr) pane->EmptyDeviceList();
    return 0;
  }
  CKestrolinView* view = activeView_();
  CKestrolinDoc* sheet = view != nullptr ? view->ActiveSheet() : nullptr;
  // The panes never keep the components, tables or records of a design that
  // is gone or is not the active one.
  if (sheet != listedSheet_) ForgetListedSheet();
  if (sheet == nullptr) return 0;
  // A running design's components are not listed anew, unless the panes
  // list none: the design became the active one while it ran.
  const bool stopped = view->RunState() == kStopped;
  // Example: the panes list sheet A and the running sheet B becomes active. ForgetListedSheet has
  // just set listedSheet_ to null, so B is listed once, and the answer is still -1. The next
  // message for B ends here.
  if (!stopped && listedSheet_ == sheet) return -1;
  int counter = 0;
  for (const auto& object : sheet->objects) {
    if (object->GetType() != kComponentType) continue;
    // Only components are counted, from 0: the third one with the reference "R3" gets "[02] - R3".
    // Both maps share the numbering, so the simulated ones may show gaps such as [00], [02].
    const std::wstring label =
        platform::FormatW(L"[%02d] - ", counter++) + object->ReferenceText();
    all_[object.get()] = label;
    if (IsSimulatedComponent(*object)) simulated_[object.get()] = label;
  }
  // Only 0 fills the panes and records the sheet; other values that get this far renew the maps
  // alone.
  if (lParam == 0) {
    if (panes_.registers != nullptr) panes_.registers->FillComponentCombo(simulated_);
    if (panes_.memory != nullptr) panes_.memory->FillComponentCombo(simulated_);
    fileView_.FillComponents(all_);
    if (panes_.preset != nullptr) panes_.preset->FillCombo(simulated_, sheet, view->ExecutedSteps());
    if (panes_.instructions != nullptr) panes_.instructions->FillComponentCombo(simulated_);
    listedSheet_ = sheet;
  }
  return stopped ? 0 : -1;
}

// Runs before the check for a missing sheet in OnComponentListMessage, so the panes are also
// emptied when no design is left. Resetting listedSheet_ is what allows a running design to be
// listed afterwards.
void CSimMessageHub::ForgetListedSheet() {
  for (CModelTableWnd* pane : {panes_.registers, panes_.memory, panes_.instructions})
    if (pane != nullptr) pane->Clear();
  if (panes_.preset != nullptr) panes_.preset->Clear();
  fileView_.FillComponents({});
  listedSheet_ = nullptr;
}

// lParam 2 moves the tree's mark to the record that comes next after a
// single step; 3 rebuilds the tree.
intptr_t CSimMessageHub::OnPresetTreeMessage(intptr_t lParam) {
  CKestrolinView* view = activeView_();
  CKestrolinDoc* sheet = view != nullptr ? view->ActiveSheet() : nullptr;
  if (sheet == nullptr || panes_.preset == nullptr) return 0;
  // Both calls take the number of executed steps from the view, so the tree keeps no count of its
  // own through this hub.
  if (lParam == 2) panes_.preset->AdvanceMark(view->ExecutedSteps());
  if (lParam == 3) panes_.preset->Rebuild(sheet, view->ExecutedSteps());
  return 0;
}

intptr_t CSimMessageHub::OnOutputLogMessage(intptr_t lParam) {
  CKestrolinView* view = activeView_();
  CKestrolinDoc* sheet = view != nullptr ? view->ActiveSheet() : nullptr;
  if (sheet == nullptr) return 0;
  // 0 starts all three lists afresh; with their lines gone, no sheet counts as logged any more.
  if (lParam == 0) {
    for (OutputTab tab : {OutputTab::Status, OutputTab::Run, OutputTab::Info}) ResetOutputList(tab);
    loggedSheets_.clear();
    return 0;
  }
  if (lParam != kOutputRunList && lParam != kOutputInfoList) return 0;
  COutputList& list = output_.List(lParam == kOutputRunList ? OutputTab::Run : OutputTab::Info);
  // A copy of the object list: appending a line lets the window system run.
  std::vector<CDrawingObject*> objects;
  for (const auto& object : sheet->objects) objects.push_back(object.get());
  for (CDrawingObject* object : objects) {
    if (object->GetType() != kComponentType || object->GetSimAllow() == 0) continue;
    // The sheet is noted only when a line really arrives, so closing a design whose models wrote
    // nothing leaves the lists alone.
    MoveModelLogLines(*object, lParam, [&](const std::wstring& line) {
      list.AppendLine(line);
      loggedSheets_.insert(sheet);
    });
  }
  return 0;
}

void CSimMessageHub::ResetOutputList(OutputTab tab) {
  COutputList& list = output_.List(tab);
  list.Clear();
  list.AppendLine(kHeaderLines[static_cast<int>(tab)]);
}

void CSimMessageHub::ForgetDesign(const CKestrolinMultiDoc& design) {
  bool logged = false;
  // Sheets are matched by address, so this must be called while the design still holds them. One
  // logged sheet is enough.
  for (int i = 0; i < design.GetSheetCount(); ++i) logged |= loggedSheets_.contains(design.GetSheet(i));
  if (!logged) return;
  // The lines of all the designs that ran are in one list: they go together.
  ResetOutputList(OutputTab::Run);
  ResetOutputList(OutputTab::Info);
  loggedSheets_.clear();
}

intptr_t CSimMessageHub::OnProgressMessage(uintptr_t step, intptr_t lParam) {
  if (lParam == 0) {
    // A range of 1 with the value 0 shows an empty bar.
    status_.Progress().SetRange(1);
    progressPosition_ = 0;
    status_.Progress().SetValue(0);
  } else if (lParam == 2) {
    // The step is added to the position, and passing the total starts again at 0: with a total of
    // 10, position 8 and step 3 give 11 and so 0, while exactly 10 stays and shows a full bar.
    progressPosition_ += static_cast<int>(step);
    if (progressPosition_ > progressRange_) progressPosition_ = 0;
    // After a reset the gauge's range is 1 although the total is unchanged, so position 3 is shown
    // as 1; a wxGauge takes no value above its range.
    status_.Progress().SetValue(std::min(progressPosition_, status_.Progress().GetRange()));
    // Painted at once, as the event loop may not get a turn soon during a run.
    status_.Progress().Update();
  }
  return 0;
}

intptr_t CSimMessageHub::OnConnectionMessage(intptr_t lParam) {
  if (lParam != 0 && lParam != 1) return 0;
  // The gauge serves as a lamp: 100 of 100 fills it when connected, 0 of 1 leaves it empty.
  status_.RemoteConnection().SetRange(lParam == 1 ? 100 : 1);
  status_.RemoteConnection().SetValue(lParam == 1 ? 100 : 0);
  status_.Refresh();
  return 0;
}
