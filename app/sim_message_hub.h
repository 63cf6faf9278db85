// The main frame as hub of the simulation's messages: run control, the
// worker threads and the views post or send WM_SIM_* messages, and the
// handlers here update the output lists and the status bar's progress and
// connection panes on the user-interface thread. Posting works from any
// thread: the message is handled once the user-interface thread is idle.
#pragma once

#include <wx/event.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "simulation/sim_frame.h"

class CDrawingObject;
class CFileView;
class CKestrolinDoc;
class CKestrolinMultiDoc;
class CKestrolinView;
class CClassView;
class CMainStatusBar;
class CModelTableWnd;
class COutputWnd;
enum class OutputTab;

// The panes the hub drives besides the output pane and the file view.
struct SimPanes {
  CModelTableWnd* registers = nullptr;
  CModelTableWnd* memory = nullptr;
  CModelTableWnd* instructions = nullptr;
  CClassView* preset = nullptr;
};

class CSimMessageHub : public ISimFrame {
 public:
  // `activeView` answers the view of the active design window, or null.
  CSimMessageHub(wxEvtHandler& frame, COutputWnd& output, CFileView& fileView,
                 CMainStatusBar& status, std::function<CKestrolinView*()> activeView,
                 SimPanes panes = {});

  void Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void BeginRunProgress(int total) override;
  void InvalidateView() override;
  void PostStatus(std::wstring line) override;

  // Handles one message now; answers the handler's result (0 for a message
  // without a handler).
  intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam);

  // The components of the active sheet by their labels "[NN] - reference",
  // as the last component-list message made them.
  const std::map<CDrawingObject*, std::wstring>& AllComponents() const { return all_; }
  const std::map<CDrawingObject*, std::wstring>& SimulatedComponents() const {
    return simulated_;
  }
  int ProgressPosition() const { return progressPosition_; }

  // A design is closing: the 运行 and 信息 lists are emptied down to their
  // header lines when they hold lines of its models, as the panes that list
  // its components are emptied.
  void ForgetDesign(const CKestrolinMultiDoc& design);

 private:
  intptr_t OnPaneMessage(uint32_t message, intptr_t lParam);
  intptr_t OnComponentListMessage(intptr_t lParam);
  // Empties the panes that list the components of a sheet.
  void ForgetListedSheet();
  intptr_t OnPresetTreeMessage(intptr_t lParam);
  intptr_t OnOutputLogMessage(intptr_t lParam);
  // Empties an output list down to its header line.
  void ResetOutputList(OutputTab tab);
  intptr_t OnProgressMessage(uintptr_t step, intptr_t lParam);
  intptr_t OnConnectionMessage(intptr_t lParam);

  wxEvtHandler& frame_;
  COutputWnd& output_;
  CFileView& fileView_;
  CMainStatusBar& status_;
  std::function<CKestrolinView*()> activeView_;
  SimPanes panes_;
  // Set while a pane message of that pane is handled (register, memory,
  // instruction set): a message of the same pane that arrives meanwhile is
  // dropped.
  bool paneBusy_[3] = {false, false, false};
  std::map<CDrawingObject*, std::wstring> simulated_;
  std::map<CDrawingObject*, std::wstring> all_;
  // The sheet whose components the panes list; null when they list none.
  const CKestrolinDoc* listedSheet_ = nullptr;
  // The sheets whose models' lines the 运行 and 信息 lists hold.
  std::set<const CKestrolinDoc*> loggedSheets_;
  int progressRange_ = 10;
  int progressPosition_ = 0;
};
