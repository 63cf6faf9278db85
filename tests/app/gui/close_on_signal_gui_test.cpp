// A termination signal closes the top window on the event loop's next turn,
// never inside the call that took the signal.
#include "app/close_on_signal.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <csignal>

#include "tests/app/gui/gui_test_support.h"

namespace {

// A shown top window that sets `closed` when it is asked to close, and
// closes.
wxFrame* ShowTopWindowNotingItsClose(bool& closed) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, L"signal");
  frame->Bind(wxEVT_CLOSE_WINDOW, [&closed](wxCloseEvent& event) {
    closed = true;
    event.Skip();
  });
  wxTheApp->SetTopWindow(frame);
  frame->Show();
  return frame;
}

TEST(CloseOnSignal, ClosesTheTopWindowOnceTheLoopTurns) {
  bool closed = false;
  ShowTopWindowNotingItsClose(closed);
  CloseOnSignal(SIGTERM);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(testing_support::PumpUntil([&closed] { return closed; }));
  wxTheApp->SetTopWindow(nullptr);
  testing_support::Settle();
}

// A window on its way before the request (a notice of a help document
// whose opener has failed since) that would show over a question the
// request's close asks is cancelled as it would show, as if it had come
// before: the user answers the questions of the end alone.
TEST(CloseOnSignal, AWindowComingOverTheQuestionsOfTheEndIsCancelled) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, L"signal");
  const CEndMakesWay watch(*frame);
  int notice_answer = wxID_NONE;
  int question_answer = wxID_NONE;
  frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    wxDialog question(frame, wxID_ANY, L"Kestrolin");
    question.Bind(wxEVT_INIT_DIALOG, [&](wxInitDialogEvent& shown) {
      shown.Skip();
      // The notice comes while the question shows.
      question.CallAfter([&] {
        wxDialog notice(frame, wxID_ANY, L"提示");
        notice.Bind(wxEVT_INIT_DIALOG, [&notice](wxInitDialogEvent& opened) {
          opened.Skip();
          notice.CallAfter([&notice] { notice.EndModal(wxID_OK); });
        });
        notice_answer = notice.ShowModal();
        question.EndModal(wxID_NO);
      });
    });
    question_answer = question.ShowModal();
    event.Skip();
  });
  wxTheApp->SetTopWindow(frame);
  frame->Show();
  testing_support::Settle();
  // The request taken in the main loop's turn, as the program takes it.
  g_idle_add(
      [](gpointer) -> gboolean {
        CloseOnSignal(SIGTERM);
        wxTheApp->ProcessPendingEvents();
        return G_SOURCE_REMOVE;
      },
      nullptr);
  EXPECT_TRUE(testing_support::PumpUntil([&] { return question_answer != wxID_NONE; }));
  EXPECT_EQ(question_answer, wxID_NO);
  EXPECT_EQ(notice_answer, wxID_CANCEL);
  wxTheApp->SetTopWindow(nullptr);
  testing_support::Settle();
}

// A signal that comes while a dialog is being made (before it is asked to
// show, with no turn of the loop between) cancels the dialog before it
// shows, as a request taken before it would; the request then closes the
// main window.
TEST(CloseOnSignal, ADialogBeingMadeAsTheSignalComesNeverShows) {
  bool closed = false;
  wxFrame* frame = ShowTopWindowNotingItsClose(closed);
  const CEndMakesWay watch(*frame);
  testing_support::Settle();
  TakeSignalAsEndRequest(SIGUSR2);
  {
    wxDialog dialog(frame, wxID_ANY, L"打开");
    bool shown = false;
    dialog.Bind(wxEVT_SHOW, [&shown](wxShowEvent& event) {
      shown = shown || event.IsShown();
      event.Skip();
    });
    ASSERT_EQ(raise(SIGUSR2), 0);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(shown);
  }
  EXPECT_TRUE(testing_support::PumpUntil([&closed] { return closed; }));
  wxTheApp->SetTopWindow(nullptr);
  testing_support::Settle();
}

}  // namespace
