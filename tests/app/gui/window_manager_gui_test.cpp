// The Window menu on two design windows: its list of the open windows, and
// the window-manager dialog of command 131 activating one window and
// closing another, in a real window.
#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/menu.h>

#include <vector>

#include "app/dlg_window_manager.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/gui_test_support.h"

namespace {

using testing_support::Button;
using testing_support::Click;
using testing_support::ClickAt;
using testing_support::PumpUntil;
using testing_support::Settle;

class WindowManager : public testing_support::DesignWindow {
 protected:
  void SetUp() override {
    DesignWindow::SetUp();
    ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
    ASSERT_NE(Open("sheets/boxes.dsn"), nullptr);
  }

  // The Window menu's items: "label" or "label [x]" when checked, "-" for a
  // separator.
  std::vector<wxString> WindowMenuItems() {
    wxMenuBar* bar = frame_->GetMenuBar();
    wxMenu* menu = bar->GetMenu(static_cast<size_t>(bar->FindMenu(L"窗口(&W)")));
    std::vector<wxString> items;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator()) {
        items.push_back(L"-");
        continue;
      }
      items.push_back(item->GetItemLabel() + (item->IsCheckable() && item->IsChecked() ? L" [x]" : L""));
    }
    return items;
  }

  // Whether the Window menu comes to hold `expected` before it opens, and
  // keeps it as it opens: a menu whose items change while it opens shows
  // them clipped.
  ::testing::AssertionResult WindowMenuShows(const std::vector<wxString>& expected) {
    if (!PumpUntil([&] { return WindowMenuItems() == expected; }))
      return ::testing::AssertionFailure() << "the menu does not list the windows";
    wxMenuBar* bar = frame_->GetMenuBar();
    wxMenu* menu = bar->GetMenu(static_cast<size_t>(bar->FindMenu(L"窗口(&W)")));
    const wxMenuItemList& list = menu->GetMenuItems();
    const std::vector<wxMenuItem*> before(list.begin(), list.end());
    wxMenuEvent opened(wxEVT_MENU_OPEN, 0, menu);
    frame_->GetEventHandler()->ProcessEvent(opened);
    Settle();
    const std::vector<wxMenuItem*> open(list.begin(), list.end());
    const std::vector<wxString> shown = WindowMenuItems();
    wxMenuEvent closed(wxEVT_MENU_CLOSE, 0, menu);
    frame_->GetEventHandler()->ProcessEvent(closed);
    Settle();
    if (open != before || shown != expected)
      return ::testing::AssertionFailure() << "opening changed the menu";
    return ::testing::AssertionSuccess();
  }

  wxString ActiveTitle() { return frame_->GetActiveChild()->GetTitle(); }
};

TEST_F(WindowManager, WindowMenuListsTheOpenWindowsAndActivatesOne) {
  EXPECT_TRUE(WindowMenuShows({L"新建窗口(&N)", L"-", L"&1 view_sheet.dsn", L"&2 boxes.dsn [x]",
                               L"窗口(&W)..."}));
  Command(ID_WINDOW_FIRST_CHILD);
  EXPECT_TRUE(PumpUntil([this] { return ActiveTitle() == L"view_sheet.dsn"; }));
  // The menu shows the list once, with the new active window.
  EXPECT_TRUE(WindowMenuShows({L"新建窗口(&N)", L"-", L"&1 view_sheet.dsn [x]", L"&2 boxes.dsn",
                               L"窗口(&W)..."}));
}

TEST_F(WindowManager, DialogActivatesTheChosenWindowAndClosesAnother) {
  EXPECT_TRUE(Run<CDlgWindowManager>(ID_WINDOW_MANAGER, [](CDlgWindowManager& dialog) {
    wxListBox& list = dialog.List();
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetString(0), L"view_sheet.dsn");
    EXPECT_EQ(list.GetString(1), L"boxes.dsn");
    EXPECT_EQ(dialog.Model().Selection(), std::vector<size_t>{1});
    // The first row, clicked: only it is selected.
    ClickAt(list, wxPoint(40, list.GetCharHeight() / 2 + 2));
    EXPECT_EQ(dialog.Model().Selection(), std::vector<size_t>{0});
    EXPECT_TRUE(list.IsSelected(0) && !list.IsSelected(1));
    Click(Button(dialog, CDlgWindowManager::kActivateId));
  }));
  EXPECT_EQ(ActiveTitle(), L"view_sheet.dsn");

  EXPECT_TRUE(Run<CDlgWindowManager>(ID_WINDOW_MANAGER, [this](CDlgWindowManager& dialog) {
    EXPECT_EQ(dialog.Model().Selection(), std::vector<size_t>{0});
    Click(Button(dialog, CDlgWindowManager::kCloseWindowsId));
    EXPECT_TRUE(PumpUntil([this] { return DesignTabs().GetPageCount() == 1u; }));
    // The list shows the window left, which is now active and selected.
    ASSERT_EQ(dialog.List().GetCount(), 1u);
    EXPECT_EQ(dialog.List().GetString(0), L"boxes.dsn");
    EXPECT_TRUE(dialog.List().IsSelected(0));
    EXPECT_TRUE(Button(dialog, CDlgWindowManager::kActivateId).IsEnabled());
    Click(Button(dialog, wxID_CANCEL));
  }));
  EXPECT_EQ(ActiveTitle(), L"boxes.dsn");
}

}  // namespace
