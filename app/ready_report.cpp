#include "app/ready_report.h"

#include <wx/ffile.h>
#include <wx/filefn.h>

#include <memory>

#include "app/main_frame.h"
#include "app/main_status_bar.h"
#include "app/ui_report.h"
#include "editor/kestrolin_view.h"

namespace {

struct ReportState {
  wxString path;
  bool painted = false;
  // Set on the first idle time after the paint: the toolbars ask for their
  // buttons' states at idle time after the frame, so the report waits for
  // the next one.
  bool armed = false;
  bool written = false;
};

void WriteReport(CMainFrame& frame, const wxString& path) {
  const wxString aside = path + ".part";
  {
    wxFFile file(aside, "wb");
    if (!file.IsOpened() || !file.Write(DescribeMainFrame(frame), wxConvUTF8)) return;
  }
  wxRenameFile(aside, path, true);
}

}  // namespace

void WriteReportWhenShown(CMainFrame& frame, const wxString& path) {
  auto state = std::make_shared<ReportState>();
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
      state->written = true;
      WriteReport(frame, state->path);
    }
    event.Skip();
  });
  // Written again as the window closes, with what happened meanwhile.
  frame.Bind(wxEVT_CLOSE_WINDOW, [state, &frame](wxCloseEvent& event) {
    if (state->written) WriteReport(frame, state->path);
    event.Skip();
  });
}
