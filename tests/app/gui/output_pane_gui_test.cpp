/*
 * Docks the output pane at the bottom of a real frame and checks its three lists, the status lines
 * it takes and the commands its lists answer. Each test gets a new frame, dock manager and pane.
 * Commands go straight to a list as menu events, so no menu has to be opened. Messages land in a
 * recorder that the copy test reads back.
 */
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "app/menu_builder.h"
#include "platform/command_ids.h"
#include "platform/user_messages.h"
#include "simulation/gui/output_list.h"
#include "simulation/gui/output_wnd.h"
#include "tests/app/gui/gui_test_support.h"

namespace {

using testing_support::Settle;
using testing_support::WaitUntilDrawn;

class OutputPane : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "output", wxDefaultPosition, wxSize(600, 300));
    docks_.SetManagedWindow(frame_);
    // The pane is given a function rather than a menu: each call builds a new menu, which the
    // caller owns.
    pane_ = new COutputWnd(frame_, messages_, [] {
      return std::unique_ptr<wxMenu>(BuildMenu(OutputContextMenu().items));
    });
    docks_.AddPane(pane_, wxAuiPaneInfo().Name("output").Caption(L"输出").Bottom());
    docks_.AddPane(new wxPanel(frame_), wxAuiPaneInfo().CenterPane());
    docks_.Update();
    frame_->Show();
    WaitUntilDrawn(*frame_);
  }
  void TearDown() override {
    // The manager has to let go of the frame while it still exists. Destroy only queues a
    // top-level frame for deletion, so pending events are given a chance to run after it.
    docks_.UnInit();
    frame_->Destroy();
    Settle();
  }

  static std::vector<wxString> Lines(COutputList& list) {
    std::vector<wxString> lines;
    for (unsigned i = 0; i < list.GetCount(); ++i) lines.push_back(list.GetString(i));
    return lines;
  }

  void SendCommand(wxWindow& target, int command) {
    wxCommandEvent event(wxEVT_MENU, ToWxId(command));
    event.SetEventObject(&target);
    // The event is handled before this returns, so a test can check the result at once. A command
    // event that the list leaves unhandled goes on to its parent windows.
    target.GetEventHandler()->ProcessEvent(event);
  }

  platform::RecordingUserMessages messages_;
  wxFrame* frame_ = nullptr;
  wxAuiManager docks_;
  COutputWnd* pane_ = nullptr;
};

TEST_F(OutputPane, ThreeTabsStartWithTheirPlaceholderLines) {
  wxAuiNotebook& tabs = pane_->Tabs();
  ASSERT_EQ(tabs.GetPageCount(), 3u);
  EXPECT_EQ(tabs.GetPageText(0), L"状态");
  EXPECT_EQ(tabs.GetPageText(1), L"运行");
  EXPECT_EQ(tabs.GetPageText(2), L"信息");
  EXPECT_EQ(tabs.GetPage(0), &pane_->List(OutputTab::Status));
  EXPECT_EQ(Lines(pane_->List(OutputTab::Status)), (std::vector<wxString>{L"操作状态显示在此处"}));
  EXPECT_EQ(Lines(pane_->List(OutputTab::Run)), (std::vector<wxString>{L"交互状态显示在此处"}));
  EXPECT_EQ(Lines(pane_->List(OutputTab::Info)), (std::vector<wxString>{L"其他信息显示在此处"}));
}

TEST_F(OutputPane, AppendStatusAddsNonEmptyLinesAndSelectsTheLast) {
  IStatusOutput& status = *pane_;
  status.AppendStatus(L"");
  status.AppendStatus(L"打开新的文件:/tmp/a.dsn");
  status.AppendStatus(L"打开新的文件:/tmp/a.dsn");
  COutputList& list = pane_->List(OutputTab::Status);
  // The empty text adds no line, while the repeated one is kept twice: with the placeholder that
  // makes three lines, so the last has index 2.
  EXPECT_EQ(Lines(list), (std::vector<wxString>{L"操作状态显示在此处", L"打开新的文件:/tmp/a.dsn",
                                                L"打开新的文件:/tmp/a.dsn"}));
  EXPECT_EQ(list.GetSelection(), 2);
  EXPECT_EQ(Lines(pane_->List(OutputTab::Run)).size(), 1u);
}

TEST_F(OutputPane, ClearEmptiesOnlyTheListItIsGivenTo) {
  SendCommand(pane_->List(OutputTab::Run), ID_EDIT_CLEAR);
  // The placeholder line is cleared too, while the other two lists keep theirs.
  EXPECT_TRUE(Lines(pane_->List(OutputTab::Run)).empty());
  EXPECT_EQ(Lines(pane_->List(OutputTab::Status)).size(), 1u);
  EXPECT_EQ(Lines(pane_->List(OutputTab::Info)).size(), 1u);
}

TEST_F(OutputPane, CopyOnlySaysSo) {
  SendCommand(pane_->List(OutputTab::Info), ID_EDIT_COPY);
  const auto shown = messages_.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, L"复制输出");
  EXPECT_EQ(shown[0].caption, L"Kestrolin");
  EXPECT_EQ(shown[0].style, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(OutputPane, OutputCommandHidesThePane) {
  ASSERT_TRUE(docks_.GetPane("output").IsShown());
  SendCommand(pane_->List(OutputTab::Status), ID_VIEW_OUTPUTWND);
  EXPECT_FALSE(docks_.GetPane("output").IsShown());
}

}  // namespace
