/*
 * Drives a real main frame through two GUI checks: a floating finder pane keeps its screen
 * position when the frame moves, and recent files replace the menu placeholder and reappear in a
 * newly created frame. The fixture builds and shows a fresh frame for each test, and TearDown
 * destroys whichever frame is current, since a test may swap it.
 */
#include <gtest/gtest.h>
#include <wx/aui/aui.h>

#include <memory>

#include "app/app_profile.h"
#include "app/main_frame.h"
#include "app/ui_report.h"
#include "library/gui/get_find_wnd.h"
#include "platform/command_ids.h"
#include "platform/registry.h"
#include "platform/user_messages.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::PumpUntil;
using testing_support::Settle;
using testing_support::WaitUntilDrawn;

// The main frame's finder pane and recent-file list.
class ShellFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new CMainFrame(profile_, messages_);
    ASSERT_TRUE(frame_->Create(&manager_));
    frame_->SetPosition(wxPoint(100, 100));
    frame_->Show();
    WaitUntilDrawn(*frame_);
  }
  void TearDown() override {
    // Destroy only schedules a top-level window for deletion, so events are settled next, while
    // the profile and messages the frame was given still exist.
    frame_->Destroy();
    Settle();
    CRegistry::Close();
  }

  testing_support::ConfigDir config_;
  CKestrolinRegistry registry_;
  platform::RecordingUserMessages messages_;
  // Takes the address of messages_, so it must stay declared after it.
  CAppProfile profile_{&messages_};
  wxDocManager manager_;
  CMainFrame* frame_ = nullptr;
};

// The finder follows the frame only while the property window shows (see
// PropertyWindow.FollowsTheFrameOnlyWhileShown); here it is hidden.
TEST_F(ShellFrame, AFloatingFinderStaysWhileThePropertyWindowIsHidden) {
  wxCommandEvent show(wxEVT_MENU, ToWxId(ID_VIEW_FINDER));
  frame_->GetEventHandler()->ProcessEvent(show);
  wxAuiPaneInfo& pane = frame_->Pane(ID_VIEW_FINDERWND);
  ASSERT_TRUE(pane.IsShown());
  EXPECT_TRUE(DescribeMainFrame(*frame_).Contains("finder library: 所有库\n"));
  pane.Float().FloatingPosition(wxPoint(700, 200));
  frame_->DockManager().Update();
  // pane.frame can still be null here, so it is tested before use.
  ASSERT_TRUE(PumpUntil([&pane] { return pane.frame != nullptr && pane.frame->IsShownOnScreen(); }));
  ASSERT_TRUE(WaitUntilDrawn(*pane.frame));
  const wxPoint before = pane.frame->GetPosition();
  // Shared because the handler stays bound to the frame after the test body returns; a captured
  // local would dangle.
  const auto moved = std::make_shared<bool>(false);
  frame_->Bind(wxEVT_MOVE, [moved](wxMoveEvent& event) {
    *moved = true;
    // Lets other move handlers run too; otherwise the position check could pass without them.
    event.Skip();
  });
  frame_->Move(frame_->GetPosition() + wxPoint(40, 30));
  ASSERT_TRUE(PumpUntil([moved] { return *moved; }));
  EXPECT_EQ(pane.frame->GetPosition(), before);
}

TEST_F(ShellFrame, RecentFilesTakeThePlaceOfThePlaceholder) {
  const auto fileMenu = [this] { return frame_->GetMenuBar()->GetMenu(0); };
  wxMenuItem* placeholder = fileMenu()->FindItem(ToWxId(ID_FILE_MRU_FILE1));
  ASSERT_NE(placeholder, nullptr);
  // Taken before the placeholder is replaced, and reused as the index in the second frame's menu.
  const int position = fileMenu()->GetMenuItems().IndexOf(placeholder);
  frame_->AddRecentFile(L"/d/a.dsn");
  frame_->AddRecentFile(L"/d/b.dsn");
  // Newest comes first: b, added last, is &1 and pushes a to &2.
  EXPECT_EQ(fileMenu()->FindItemByPosition(position)->GetItemLabel(), L"&1 /d/b.dsn");
  EXPECT_EQ(fileMenu()->FindItemByPosition(position + 1)->GetItemLabel(), L"&2 /d/a.dsn");
  EXPECT_TRUE(DescribeMainFrame(*frame_).Contains(L"  item 57617 enabled &2 /d/a.dsn\n"))
      << DescribeMainFrame(*frame_);

  // The next start shows the same list, in place before the menu opens.
  wxWindow* closed = frame_;
  frame_->Destroy();
  // The old pointer is only compared as an address, not dereferenced.
  ASSERT_TRUE(PumpUntil([closed] { return !wxTheApp->IsScheduledForDestruction(closed); }));
  frame_ = new CMainFrame(profile_, messages_);
  ASSERT_TRUE(frame_->Create(&manager_));
  EXPECT_EQ(fileMenu()->FindItemByPosition(position)->GetItemLabel(), L"&1 /d/b.dsn");
}

}  // namespace
