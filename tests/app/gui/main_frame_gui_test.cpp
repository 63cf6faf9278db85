/*
 * Runs a real main frame on the display and works it by menu events, control events, key presses
 * and mouse moves. Results are read from the text that DescribeMainFrame makes, from the widgets
 * themselves and from the stored settings. The fixture makes a new frame for every test, and
 * CloseFrame followed by OpenFrame stands for a restart: the profile and registry objects outlive
 * the frame, so the second frame starts from what the first one stored. Much of the toolkit's work
 * happens at idle time, so checks that depend on it wait through PumpUntil.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/app_profile.h"
#include "app/dlg_customize.h"
#include "app/main_frame.h"
#include "app/main_status_bar.h"
#include "app/status_panes.h"
#include "app/ui_report.h"
#include "platform/command_ids.h"
#include "platform/registry.h"
#include "platform/user_messages.h"
#include "simulation/gui/output_list.h"
#include "simulation/gui/output_wnd.h"
#include "tests/app/gui/gui_test_support.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::Click;
using testing_support::ConfigDir;
using testing_support::PumpUntil;
using testing_support::Settle;
using testing_support::WaitUntilDrawn;

class MainFrame : public ::testing::Test {
 protected:
  void SetUp() override { OpenFrame(); }
  // frame_ is null when a test ended between CloseFrame and OpenFrame. Destroy only queues a
  // top-level window for deletion, so events are run before the registry is closed.
  void TearDown() override {
    if (frame_) frame_->Destroy();
    Settle();
    CRegistry::Close();
  }

  // May be called again after CloseFrame. A failed ASSERT here leaves this function only, not the
  // test that called it.
  void OpenFrame() {
    frame_ = new CMainFrame(profile_, messages_);
    ASSERT_TRUE(frame_->Create(&manager_));
    frame_->Show();
    WaitUntilDrawn(*frame_);
  }

  // Close(true) cannot be refused by a handler. frame_ is cleared before the wait, so TearDown
  // does not destroy the same frame twice if the wait fails. The old pointer is then just looked
  // up in the list of windows awaiting deletion and is not followed.
  void CloseFrame() {
    wxWindow* closing = frame_;
    frame_->Close(true);
    frame_ = nullptr;
    ASSERT_TRUE(PumpUntil([closing] { return !wxTheApp->IsScheduledForDestruction(closing); }));
  }

  // Sends the command as a menu choice would. ProcessEvent returns after the handlers have run, so
  // a test can check their direct effects on the next line.
  void Command(int command) {
    wxCommandEvent event(wxEVT_MENU, ToWxId(command));
    event.SetEventObject(frame_);
    frame_->GetEventHandler()->ProcessEvent(event);
  }

  // Waits for the line: the toolbars' buttons take their states at idle time.
  bool Has(const wxString& line) {
    // The report is made anew on each try. The added line end fixes where the match stops but not
    // where it starts, so a line with fewer leading spaces also matches a deeper item. The text
    // must be unbroken: "item 149 enabled 输出" does not match while the report says "enabled
    // checked 输出".
    return PumpUntil([&] { return DescribeMainFrame(*frame_).Contains(line + "\n"); });
  }

  // Members are built in this order and destroyed in reverse, so the configuration directory and
  // the registry are there before the profile and outlast it.
  ConfigDir config_;
  CKestrolinRegistry registry_;
  platform::RecordingUserMessages messages_;
  CAppProfile profile_{&messages_};
  wxDocManager manager_;
  CMainFrame* frame_ = nullptr;
};

TEST_F(MainFrame, MenuBarIsTheMainMenuWithItsStates) {
  wxMenuBar* bar = frame_->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 3u);
  EXPECT_EQ(bar->GetMenuLabel(0), L"文件(&F)");
  EXPECT_EQ(bar->GetMenuLabel(1), L"视图(&V)");
  EXPECT_EQ(bar->GetMenuLabel(2), L"帮助(&H)");
  // The report spells the tab before a shortcut as a backslash and a t, hence the doubled
  // backslash.
  EXPECT_TRUE(Has(L"  item 57601 enabled 打开(&O)...\\tCtrl+O"));
  EXPECT_TRUE(Has(L"  item 57616 disabled 最近的文件"));
  EXPECT_TRUE(Has(L"  item 57665 enabled 退出(&X)"));
  EXPECT_TRUE(Has(L"  item 59393 enabled checked 状态栏(&S)"));
  EXPECT_TRUE(Has(L"    item 210 enabled checked Visual Studio 2008(&8)"));
  EXPECT_TRUE(Has(L"  item 57664 enabled 关于 Kestrolin(&A)..."));
  // Without a document template there is nothing to make or close.
  EXPECT_TRUE(Has(L"  item 57600 disabled 新建(&N)\\tCtrl+N"));
  EXPECT_TRUE(Has(L"  item 57602 disabled 关闭(&C)"));
  EXPECT_EQ(bar->GetMenu(0)->FindItem(ToWxId(ID_FILE_NEW))->GetHelp(), L"创建新文档");
}

TEST_F(MainFrame, ToolbarAndPaneListReplacesThePlaceholder) {
  // The placeholder command must have no item of its own; the toolbars and panes are listed
  // instead, as the lines below check.
  EXPECT_EQ(frame_->GetMenuBar()->FindItem(ToWxId(ID_VIEW_TOOLBAR)), nullptr);
  const wxString report = DescribeMainFrame(*frame_);
  for (const wxString line : {L" enabled checked 标准", L" enabled checked 仿真",
                              L" enabled checked 绘图", L"    item 149 enabled checked 输出",
                              L"    item 324 enabled 选择元件", L"    item 126 enabled 自定义..."})
    EXPECT_TRUE(report.Contains(line)) << line;
}

TEST_F(MainFrame, ToolbarsOfferEveryButtonAndDisableTheUnhandledOnes) {
  // After each id, + stands for an enabled button and - for a disabled one, and | for a separator.
  // In the 标准 toolbar 57600- and 57601+ agree with the File menu, where 新建 is disabled and 打开
  // enabled.
  EXPECT_TRUE(Has(L"toolbar 仿真: 32782- 32783- 32784- 32918- 32785-"));
  EXPECT_TRUE(
      Has(L"toolbar 绘图: 32787- 32776+ 32853- 32916- 32858- 32886- 33019- | 32795- 32801- "
          L"32796- 32799- 32800- | 32789- 32791- 32794-"));
  EXPECT_TRUE(
      Has(L"toolbar 标准: 57600- 57601+ 57603- | 32836- 32837- 32838- | 57607- 57664+ 126+"));
}

// Sends a control's event as the control does.
void Fire(wxWindow& control, wxEventType type) {
  wxCommandEvent event(type, control.GetId());
  event.SetEventObject(&control);
  // Selecting an item from code sends no event, so the tests select first and then fire the event
  // with that selection. For a button the cast gives null and the event's number stays 0.
  if (auto* list = dynamic_cast<wxControlWithItems*>(&control)) event.SetInt(list->GetSelection());
  control.GetEventHandler()->ProcessEvent(event);
}

TEST_F(MainFrame, CustomiseMakesAUserToolbarThatComesBackAtTheNextStart) {
  Command(ID_VIEW_CUSTOMIZE);
  wxDialog* dialog = frame_->CustomizeDialog();
  ASSERT_NE(dialog, nullptr);
  // Since the dialog is not modal, Command has already returned and the test works the dialog from
  // its own code.
  EXPECT_FALSE(dialog->IsModal());
  ASSERT_TRUE(PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
  Command(ID_VIEW_CUSTOMIZE);  // one dialog at a time
  EXPECT_EQ(frame_->CustomizeDialog(), dialog);

  auto* toolbars = static_cast<wxCheckListBox*>(dialog->FindWindow(CDlgCustomize::kToolbarsId));
  ASSERT_EQ(toolbars->GetCount(), 3u);
  EXPECT_EQ(toolbars->GetString(0), L"标准");
  EXPECT_TRUE(toolbars->IsChecked(1));
  static_cast<wxTextCtrl*>(dialog->FindWindow(CDlgCustomize::kTitleId))->SetValue(L"我的");
  Fire(*dialog->FindWindow(CDlgCustomize::kNewToolbarId), wxEVT_BUTTON);
  ASSERT_EQ(toolbars->GetCount(), 4u);

  auto* categories = static_cast<wxListBox*>(dialog->FindWindow(CDlgCustomize::kCategoriesId));
  // The category comes first, because its event has to bring up the commands from which 开始 is then
  // chosen.
  categories->SetStringSelection(L"仿真");
  Fire(*categories, wxEVT_LISTBOX);
  auto* commands = static_cast<wxListBox*>(dialog->FindWindow(CDlgCustomize::kCommandsId));
  ASSERT_TRUE(commands->SetStringSelection(L"开始"));
  Fire(*dialog->FindWindow(CDlgCustomize::kAddCommandId), wxEVT_BUTTON);
  // The test added 32783 alone, yet the toolbar also ends with 126, the customise command. The new
  // toolbar takes the command without being selected by the test.
  EXPECT_TRUE(Has(L"user toolbar 59432 shown 我的: 32783- 126+"));
  wxAuiToolBar* toolbar = frame_->UserToolbarWindow(59432);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_TRUE(PumpUntil([toolbar] { return toolbar->IsShownOnScreen(); }));
  EXPECT_EQ(toolbar->GetToolShortHelp(ToWxId(ID_SIM_START)), L"全步仿真");

  // Unchecking a toolbar hides it.
  toolbars->Check(1, false);
  toolbars->SetSelection(1);
  // Check changes the mark without sending an event, so the test sends the one a click would, with
  // the item's index as its number. Item 1 of the list is the toolbar with id 310.
  wxCommandEvent uncheck(wxEVT_CHECKLISTBOX, toolbars->GetId());
  uncheck.SetInt(1);
  uncheck.SetEventObject(toolbars);
  toolbars->GetEventHandler()->ProcessEvent(uncheck);
  EXPECT_FALSE(frame_->IsToolbarShown(310));

  dialog->Close();
  EXPECT_TRUE(PumpUntil([this] { return frame_->CustomizeDialog() == nullptr; }));
  CloseFrame();
  OpenFrame();
  EXPECT_TRUE(Has(L"user toolbar 59432 shown 我的: 32783- 126+"));
}

// Presses keys on the display, in the window under the mouse.
void PressKeys(const std::string& keys) {
  // The keys are real ones and go to whatever has the focus, so callers click a window first.
  // Names parted by a space are pressed one after another: "k ctrl+shift+k" is a plain K and then
  // the combination. The call blocks until xdotool ends, and a nonzero result fails the test.
  ASSERT_EQ(std::system(("xdotool key " + keys).c_str()), 0) << keys;
  Settle();
}

TEST_F(MainFrame, KeyboardPageGivesAKeyThatRunsItsCommandAfterARestartToo) {
  Command(ID_VIEW_CUSTOMIZE);
  wxDialog* dialog = frame_->CustomizeDialog();
  ASSERT_NE(dialog, nullptr);
  // Relies on the notebook being the dialog's first child; with another child in front the cast
  // gives null and the test stops here.
  auto* book = dynamic_cast<wxNotebook*>(dialog->GetChildren().GetFirst()->GetData());
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->GetPageText(2), L"键盘");
  // The page has to be in front before its key field can be clicked.
  book->SetSelection(2);
  ASSERT_TRUE(PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));

  auto* categories = static_cast<wxChoice*>(dialog->FindWindow(CDlgCustomize::kKeyCategoryId));
  ASSERT_TRUE(categories->SetStringSelection(L"视图"));
  Fire(*categories, wxEVT_CHOICE);
  auto* commands = static_cast<wxListBox*>(dialog->FindWindow(CDlgCustomize::kKeyCommandsId));
  ASSERT_TRUE(commands->SetStringSelection(L"状态栏"));
  Fire(*commands, wxEVT_LISTBOX);
  auto* field = static_cast<wxTextCtrl*>(dialog->FindWindow(CDlgCustomize::kNewKeyId));
  auto* assigned = static_cast<wxStaticText*>(dialog->FindWindow(CDlgCustomize::kAssignedToId));
  Click(*field);
  PressKeys("ctrl+n");
  EXPECT_TRUE(PumpUntil([field] { return field->GetValue() == L"Ctrl+N"; }));
  // Ctrl+N already belongs to 新建, and the label names that owner as soon as the key is typed,
  // before anything is assigned.
  EXPECT_EQ(assigned->GetLabel(), L"当前指定到: 新建");
  PressKeys("k ctrl+shift+k");  // a plain key is not taken
  EXPECT_TRUE(PumpUntil([field] { return field->GetValue() == L"Ctrl+Shift+K"; }));
  EXPECT_EQ(assigned->GetLabel(), L"当前指定到: [未指定]");
  Fire(*dialog->FindWindow(CDlgCustomize::kAssignKeyId), wxEVT_BUTTON);
  auto* keys = static_cast<wxListBox*>(dialog->FindWindow(CDlgCustomize::kCurrentKeysId));
  // One entry means that 状态栏 had no key before this one.
  ASSERT_EQ(keys->GetCount(), 1u);
  EXPECT_EQ(keys->GetString(0), L"Ctrl+Shift+K");
  dialog->Close();
  ASSERT_TRUE(PumpUntil([this] { return frame_->CustomizeDialog() == nullptr; }));

  // Looks the item up on every call, because reopening the frame replaces the menu bar and its
  // items.
  const auto status_item = [this] {
    return frame_->GetMenuBar()->FindItem(ToWxId(ID_VIEW_STATUS_BAR))->GetItemLabel();
  };
  EXPECT_EQ(status_item(), L"状态栏(&S)\tCtrl+Shift+K");
  // Gives the main frame the keys again after the dialog has closed. The second run clicks the
  // frame itself, as the status bar is hidden by then.
  Click(frame_->MainStatusBar());
  PressKeys("ctrl+shift+k");
  EXPECT_TRUE(PumpUntil([this] { return !frame_->MainStatusBar().IsShown(); }));

  CloseFrame();
  OpenFrame();
  EXPECT_EQ(status_item(), L"状态栏(&S)\tCtrl+Shift+K");
  // The hidden state lasts over the restart as the key does, so the same key now has to show the
  // bar.
  EXPECT_FALSE(frame_->MainStatusBar().IsShown());
  Click(*frame_);
  PressKeys("ctrl+shift+k");
  EXPECT_TRUE(PumpUntil([this] { return frame_->MainStatusBar().IsShown(); }));
}

TEST_F(MainFrame, StatusBarPanesAndTheirSetters) {
  CMainStatusBar& status = frame_->MainStatusBar();
  ASSERT_EQ(status.GetFieldsCount(), 11);
  EXPECT_EQ(status.GetStatusText(3), L"否");
  EXPECT_EQ(status.GetStatusText(6), L"毫米");
  EXPECT_EQ(status.Progress().GetRange(), 10);
  EXPECT_EQ(status.RemoteConnection().GetRange(), 1);
  EXPECT_EQ(status.PaneTip(4), L"当前X坐标");
  EXPECT_EQ(status.PaneTip(7), L"远程模块连接状态");
  frame_->SetGridPane(10);
  EXPECT_EQ(status.GetStatusText(2), L"10.000000");
  frame_->SetSnapPane(3);
  // Any nonzero number would be expected to read as on; 3 is used here, and 0 reads as off.
  EXPECT_EQ(status.GetStatusText(3), L"是");
  frame_->SetSnapPane(0);
  EXPECT_EQ(status.GetStatusText(3), L"否");
  // The grid pane shows the widest value of the grid commands whole.
  frame_->SetGridPane(100);
  wxRect grid;
  ASSERT_TRUE(status.GetFieldRect(kStatusGridPane, grid));
  // The field must be at least 8 pixels wider than the text.
  EXPECT_GE(grid.width, status.GetTextExtent(L"100.000000").x + 8);
}

// A menu item's help shows in the message pane while its menu is open, as
// the toolkit tells the frame (open, highlight, close); once the menu closes
// the pane holds what it held before, an empty text as well, and the report
// says so in text (a NUL character made it a binary file). A text the
// program sets meanwhile stays.
TEST_F(MainFrame, AMenusHelpLeavesTheMessagePaneAsItWas) {
  CMainStatusBar& status = frame_->MainStatusBar();
  wxMenu* menu = frame_->GetMenuBar()->GetMenu(0);
  const auto send = [this, menu](wxEventType type, int id) {
    wxMenuEvent event(type, id, menu);
    event.SetEventObject(frame_);
    frame_->GetEventHandler()->ProcessEvent(event);
  };
  const int item = ToWxId(ID_FILE_OPEN);
  // With an empty help text the highlight below would prove nothing.
  ASSERT_FALSE(frame_->GetMenuBar()->GetHelpString(item).empty());
  for (const wxString& before : {wxString(), wxString(L"就绪")}) {
    status.SetStatusText(before, 0);
    send(wxEVT_MENU_OPEN, 0);
    send(wxEVT_MENU_HIGHLIGHT, item);
    EXPECT_EQ(status.GetStatusText(0), frame_->GetMenuBar()->GetHelpString(item));
    send(wxEVT_MENU_CLOSE, 0);
    EXPECT_EQ(status.GetStatusText(0), before);
    const wxString report = DescribeMainFrame(*frame_);
    EXPECT_TRUE(report.Contains("status 0 " + before + "\n")) << report;
    EXPECT_EQ(report.find(wxUniChar(0)), wxString::npos);
  }
  // The pane still holds 就绪 from the loop. If closing the menu put back the remembered text
  // regardless, 就绪 would replace the x.
  send(wxEVT_MENU_OPEN, 0);
  send(wxEVT_MENU_HIGHLIGHT, item);
  status.SetStatusText(L"x", 0);
  send(wxEVT_MENU_CLOSE, 0);
  EXPECT_EQ(status.GetStatusText(0), L"x");
}

TEST_F(MainFrame, DockingPanesWithTheirCaptionsAndSides) {
  EXPECT_TRUE(Has(L"pane 134 shown left 预置数据"));
  EXPECT_TRUE(Has(L"pane 133 shown left 项目管理"));
  EXPECT_TRUE(Has(L"pane 149 shown bottom 输出"));
  EXPECT_TRUE(Has(L"pane 146 shown right 寄存器窗口"));
  EXPECT_TRUE(Has(L"pane 148 shown right 内存窗口"));
  EXPECT_TRUE(Has(L"pane 163 shown right 指令集窗口"));
  EXPECT_TRUE(Has(L"pane 324 hidden right 选择元件"));
  EXPECT_TRUE(Has(L"output 状态: 操作状态显示在此处"));
}

// The table panes on the right reach down beside the output pane; the
// finder, shown, hidden and shown again, comes back to a column of its own
// and takes no height from them.
TEST_F(MainFrame, TheFinderHasAColumnOfItsOwnBesideTheTablePanes) {
  wxWindow* registers = frame_->Pane(ID_VIEW_REGISTERWND).window;
  wxWindow* instructions = frame_->Pane(ID_VIEW_COMMANDWND).window;
  wxWindow* output = frame_->Pane(ID_VIEW_OUTPUTWND).window;
  // The pane's bottom lies below the output pane's top, so the two stand side by side and not one
  // above the other.
  EXPECT_GT(instructions->GetScreenRect().GetBottom(), output->GetScreenRect().GetTop());
  // Measured before the finder is first shown, to compare with the height once it has its column.
  const int height = registers->GetSize().y;
  wxWindow* finder = frame_->Pane(ID_VIEW_FINDERWND).window;
  Command(ID_VIEW_FINDER);
  ASSERT_TRUE(PumpUntil([finder] { return finder->IsShownOnScreen(); }));
  const wxRect place = finder->GetScreenRect();
  EXPECT_EQ(registers->GetSize().y, height);
  EXPECT_GT(place.GetLeft(), registers->GetScreenRect().GetRight());
  Command(ID_VIEW_FINDER);
  ASSERT_TRUE(PumpUntil([finder] { return !finder->IsShownOnScreen(); }));
  Command(ID_VIEW_FINDER);
  ASSERT_TRUE(PumpUntil([finder] { return finder->IsShownOnScreen(); }));
  EXPECT_EQ(finder->GetScreenRect(), place);
}

// A pane dragged out of its dock floats at the size it had docked; hidden
// and shown again from the View menu by keyboard, it comes back floating
// where it was, at that size.
TEST_F(MainFrame, AFloatedPaneKeepsItsDockedSizeAndComesBackWhereItWas) {
  // A reference, so the checks below read the pane's state as the dock manager changes it.
  wxAuiPaneInfo& pane = frame_->Pane(ID_VIEW_REGISTERWND);
  wxWindow* registers = pane.window;
  const wxSize docked = registers->GetSize();
  ASSERT_FALSE(pane.rect.IsEmpty());
  // The caption, just above the pane's window.
  const wxPoint caption = registers->GetScreenPosition() + wxPoint(docked.x / 3, -6);
  const wxPoint away = frame_->GetScreenRect().GetPosition() + wxPoint(frame_->GetSize().x / 3, frame_->GetSize().y / 3);
  wxUIActionSimulator mouse;
  mouse.MouseMove(caption);
  Settle();
  mouse.MouseDown();
  Settle();
  // The drag goes in ten steps with events run between them, because docking follows the mouse's
  // movements and begins a drag after some distance. Multiplying before dividing makes step 5 the
  // halfway point and step 10 exactly the target.
  for (int step = 1; step <= 10; ++step) {
    mouse.MouseMove(caption + (away - caption) * step / 10);
    Settle();
  }
  mouse.MouseUp();
  ASSERT_TRUE(PumpUntil([&] { return pane.IsFloating() && pane.frame != nullptr && pane.frame->IsShownOnScreen(); }));
  EXPECT_EQ(registers->GetSize(), docked);
  const wxRect floating = pane.frame->GetScreenRect();

  // 视图 › 工具栏和停靠窗口 › 寄存器窗口, twice.
  for (bool shown : {false, true}) {
    // Moves the pointer off the menus, where it could take the highlight from the keys.
    mouse.MouseMove(frame_->GetScreenRect().GetBottomRight() - wxPoint(60, 60));
    Settle();
    // Alt+V opens 视图 and T its submenu. The first pass hides the pane and the second shows it.
    mouse.Char('v', wxMOD_ALT);
    mouse.Char('t');
    // The pane items follow the three toolbars' items.
    for (int i = 0; i < 6; ++i) mouse.Char(WXK_DOWN);
    mouse.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return pane.IsShown() == shown; })) << shown;
  }
  ASSERT_TRUE(PumpUntil([&] { return pane.frame != nullptr && pane.frame->IsShownOnScreen(); }));
  EXPECT_TRUE(pane.IsFloating());
  EXPECT_EQ(pane.frame->GetScreenRect(), floating);
  EXPECT_EQ(registers->GetSize(), docked);
}

TEST_F(MainFrame, AddComponentShowsAndHidesTheFinder) {
  Command(ID_VIEW_FINDER);
  EXPECT_TRUE(frame_->Pane(ID_VIEW_FINDERWND).IsShown());
  Command(ID_VIEW_FINDER);
  EXPECT_FALSE(frame_->Pane(ID_VIEW_FINDERWND).IsShown());
}

TEST_F(MainFrame, PaneItemsShowAndHideTheirPanes) {
  Command(ID_VIEW_OUTPUTWND);
  EXPECT_FALSE(frame_->Pane(ID_VIEW_OUTPUTWND).IsShown());
  // The line without "checked" shows that the item lost its mark with the pane.
  EXPECT_TRUE(Has(L"    item 149 enabled 输出"));
  Command(ID_VIEW_OUTPUTWND);
  EXPECT_TRUE(frame_->Pane(ID_VIEW_OUTPUTWND).IsShown());
  Command(ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(frame_->MainStatusBar().IsShown());
  EXPECT_TRUE(Has(L"  item 59393 enabled 状态栏(&S)"));
}

TEST_F(MainFrame, LookIsAppliedMarkedAndStored) {
  Command(216);
  EXPECT_EQ(frame_->ApplicationLook(), 216);
  EXPECT_EQ(profile_.GetInt(L"", kProfileApplicationLook, 0), 216);
  EXPECT_TRUE(Has(L"      item 216 enabled checked 黑色样式(&L)"));
  EXPECT_TRUE(Has(L"    item 210 enabled Visual Studio 2008(&8)"));
  wxAuiDockArt* art = frame_->DockManager().GetArtProvider();
  // The inactive caption's colour serves as the mark of a style: 216 sets it, 205 must change it,
  // and 212 must bring the colour of 216 back.
  const wxColour black_style = art->GetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR);
  // A look without a menu item of the Office 2007 family keeps the style
  // last set.
  Command(205);
  EXPECT_NE(art->GetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR), black_style);
  frame_->SetApplicationLook(212);
  EXPECT_EQ(art->GetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR), black_style);
}

TEST_F(MainFrame, OnlyTheLooksWithDockingGuidesChangeTheDockingHint) {
  wxAuiManager& docks = frame_->DockManager();
  // Starts from known flags, so that look 206 can be seen to leave them exactly alone and look 219
  // to swap the rectangle hint for the transparent one.
  docks.SetFlags(wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_RECTANGLE_HINT);
  frame_->SetApplicationLook(206);
  EXPECT_EQ(docks.GetFlags(), unsigned(wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_RECTANGLE_HINT));
  frame_->SetApplicationLook(219);
  EXPECT_TRUE(docks.GetFlags() & wxAUI_MGR_TRANSPARENT_HINT);
  EXPECT_FALSE(docks.GetFlags() & wxAUI_MGR_RECTANGLE_HINT);
}

TEST_F(MainFrame, LookAndPaneLayoutLastUntilTheNextStart) {
  Command(207);
  Command(ID_VIEW_REGISTERWND);
  CloseFrame();
  EXPECT_NE(profile_.GetString(kProfileWorkspace, L"Perspective", L""), L"");
  OpenFrame();
  EXPECT_EQ(frame_->ApplicationLook(), 207);
  EXPECT_FALSE(frame_->Pane(ID_VIEW_REGISTERWND).IsShown());
  // A pane that was not touched is still shown, so the registers pane is hidden by its own stored
  // state.
  EXPECT_TRUE(frame_->Pane(ID_VIEW_MEMORYWND).IsShown());
}

TEST_F(MainFrame, SizeChangesRecordWhetherTheFrameIsMaximised) {
  // With the value deleted, GetInt gives the default 7 until the size change writes a real 0.
  CRegistry::DeleteValue(kRegMaximize);
  frame_->SetSize(wxSize(900, 700));
  EXPECT_TRUE(PumpUntil([] { return CRegistry::GetInt(kRegMaximize, 7) == 0; }));
}

TEST_F(MainFrame, CommandsReachTheFocusedOutputListFirst) {
  COutputList& list = frame_->OutputPane().List(OutputTab::Status);
  list.SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &list; }));
  // The command is sent to the frame, yet the focused list answers it: its message is the one
  // recorded.
  Command(ID_EDIT_COPY);
  const auto shown = messages_.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, L"复制输出");
}

}  // namespace
