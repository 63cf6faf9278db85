#include "app/ready_report.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include <memory>

#include "app/main_frame.h"
#include "app/main_status_bar.h"
#include "app/ui_report.h"
#include "editor/kestrolin_view.h"

namespace {

// How often the shown report looks for changes.
constexpr int kFollowMilliseconds = 100;

struct ReportState {
  explicit ReportState(CMainFrame& shown) : frame(shown) {}

  CMainFrame& frame;
  wxString path;
  bool painted = false;
  // Set on the first idle time after the paint: the toolbars ask for their
  // buttons' states at idle time after the frame, so the report waits for
  // the next one.
  bool armed = false;
  bool written = false;
  bool describing = false;
  // The menu of the menu bar that is open, or null.
  wxMenu* openMenu = nullptr;
  wxString last;
  wxTimer follow;

  wxString Describe() {
    wxString text = DescribeMainFrame(frame);
    wxMenuBar* bar = frame.GetMenuBar();
    for (size_t i = 0; openMenu != nullptr && bar != nullptr && i < bar->GetMenuCount(); ++i) {
      if (bar->GetMenu(i) == openMenu) text << "menu shown " << bar->GetMenuLabel(i) << "\n";
    }
    return text;
  }

  void Write() {
    // Describing asks the commands for their states, and the paste command
    // asks the clipboard, which waits for its answer in a loop of its own:
    // a timer that fires in there waits for the next turn.
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (describing || (loop != nullptr && loop->IsYielding())) return;
    describing = true;
    wxString text = Describe();
    describing = false;
    if (written && text == last) return;
    const wxString aside = path + ".part";
    {
      wxFFile file(aside, "wb");
      if (!file.IsOpened() || !file.Write(text, wxConvUTF8)) return;
    }
    if (!wxRenameFile(aside, path, true)) return;
    last = std::move(text);
    written = true;
  }
};

}  // namespace

void WriteReportWhenShown(CMainFrame& frame, const wxString& path) {
  auto state = std::make_shared<ReportState>(frame);
  state->path = path;
  // The status bar is the last part of the frame to be laid out; once it is
  // painted, the frame is on screen.
  frame.MainStatusBar().Bind(wxEVT_PAINT, [state](wxPaintEvent& event) {
    state->painted = true;
    event.Skip();
  });
  frame.Bind(wxEVT_IDLE, [state, &frame](wxIdleEvent& event) {
    // A design window shows once its view has painted the sheet.
    CKestrolinView* view = frame.ActiveView();
    const bool view_painted = view == nullptr || view->PaintCount() > 0;
    if (state->painted && view_painted && !state->armed) {
      state->armed = true;
      event.RequestMore();
    } else if (state->armed && !state->written) {
      state->Write();
      if (state->written) state->follow.Start(kFollowMilliseconds);
    }
    event.Skip();
  });
  // The timer is the state's own: it goes with it. A closed window keeps the
  // report written as it closed.
  state->follow.Bind(wxEVT_TIMER, [raw = state.get()](wxTimerEvent&) {
    if (!wxTheApp->IsScheduledForDestruction(&raw->frame)) raw->Write();
  });
  frame.Bind(wxEVT_MENU_OPEN, [state](wxMenuEvent& event) {
    if (event.GetMenu() != nullptr && !event.IsPopup()) state->openMenu = event.GetMenu();
    event.Skip();
  });
  frame.Bind(wxEVT_MENU_CLOSE, [state](wxMenuEvent& event) {
    if (event.GetMenu() == state->openMenu) state->openMenu = nullptr;
    event.Skip();
  });
  // Written again as the window closes, with what happened meanwhile.
  frame.Bind(wxEVT_CLOSE_WINDOW, [state](wxCloseEvent& event) {
    if (state->written) state->Write();
    event.Skip();
  });
}
