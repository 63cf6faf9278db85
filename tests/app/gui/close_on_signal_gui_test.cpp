// A termination signal closes the top window on the event loop's next turn,
// never inside the call that took the signal.
#include "app/close_on_signal.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <csignal>

#include "tests/app/gui/gui_test_support.h"

namespace {

TEST(CloseOnSignal, ClosesTheTopWindowOnceTheLoopTurns) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, L"signal");
  bool closed = false;
  frame->Bind(wxEVT_CLOSE_WINDOW, [&closed](wxCloseEvent& event) {
    closed = true;
    event.Skip();
  });
  wxTheApp->SetTopWindow(frame);
  frame->Show();
  CloseOnSignal(SIGTERM);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(testing_support::PumpUntil([&closed] { return closed; }));
  wxTheApp->SetTopWindow(nullptr);
  testing_support::Settle();
}

}  // namespace
