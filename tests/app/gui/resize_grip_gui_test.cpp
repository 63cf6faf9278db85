/*
 * Drives a CResizeWnd on a panel in a real frame with simulated mouse input, and checks the drag
 * distance and the hover state it reports. The panel counts the ID_HORZ_RESIZE commands that reach
 * it. Each drag test waits for that count to rise before it reads DragDistance, so the value read
 * belongs to the drag just made.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "platform/command_ids.h"
#include "simulation/gui/resize_wnd.h"
#include "tests/app/gui/gui_test_support.h"

namespace {

using testing_support::PumpUntil;
using testing_support::Settle;
using testing_support::WaitUntilDrawn;

class ResizeGrip : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "grip", wxPoint(50, 50), wxSize(300, 300));
    owner_ = new wxPanel(frame_);
    grip_ = new CResizeWnd(owner_);
    grip_->SetSize(0, 120, 300, 6);
    owner_->Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ++resize_commands_; }, ToWxId(ID_HORZ_RESIZE));
    frame_->Show();
    WaitUntilDrawn(*frame_);
  }
  void TearDown() override {
    // Destroying a frame is put off until the program is idle, so Settle must follow. The panel
    // and the grip are its children and go with it.
    frame_->Destroy();
    Settle();
  }

  // Presses the left button on the grip, moves by `dy` and releases. Each
  // drag starts 20 pixels right of the last: two presses at one place make
  // a double click, however far apart in time the test sends them.
  void Drag(int dy) {
    const wxPoint start = grip_->ClientToScreen(wxPoint(60 + 20 * drags_++, 3));
    wxUIActionSimulator mouse;
    mouse.MouseMove(start);
    Settle();
    mouse.MouseDown();
    Settle();
    // A drag of -20 moves to -10 and then to -20; a drag of 0 sends no move at all.
    if (dy != 0) {
      mouse.MouseMove(start + wxPoint(0, dy / 2));
      Settle();
      mouse.MouseMove(start + wxPoint(0, dy));
      Settle();
    }
    mouse.MouseUp();
    Settle();
  }

  wxFrame* frame_ = nullptr;
  wxPanel* owner_ = nullptr;
  CResizeWnd* grip_ = nullptr;
  int resize_commands_ = 0;
  int drags_ = 0;
};

TEST_F(ResizeGrip, DragTellsTheOwnerHowFarTheBoundaryMoves) {
  Drag(30);
  ASSERT_TRUE(PumpUntil([this] { return resize_commands_ == 1; }));
  EXPECT_EQ(grip_->DragDistance(), 30);
  Drag(-20);
  ASSERT_TRUE(PumpUntil([this] { return resize_commands_ == 2; }));
  EXPECT_EQ(grip_->DragDistance(), -20);
}

TEST_F(ResizeGrip, PressAndReleaseWithoutMovingGivesZero) {
  // Leaves a distance of 30 behind, so the 0 read below must come from the second press.
  Drag(30);
  ASSERT_TRUE(PumpUntil([this] { return resize_commands_ == 1; }));
  Drag(0);
  ASSERT_TRUE(PumpUntil([this] { return resize_commands_ == 2; }));
  EXPECT_EQ(grip_->DragDistance(), 0);
}

TEST_F(ResizeGrip, HighlightsWhileThePointerIsOverIt) {
  wxUIActionSimulator mouse;
  mouse.MouseMove(grip_->ClientToScreen(wxPoint(100, 3)));
  EXPECT_TRUE(PumpUntil([this] { return grip_->IsHovered(); }));
  // The grip is 6 pixels high, so y = 60 lies well below it.
  mouse.MouseMove(grip_->ClientToScreen(wxPoint(100, 60)));
  EXPECT_TRUE(PumpUntil([this] { return !grip_->IsHovered(); }));
}

}  // namespace
