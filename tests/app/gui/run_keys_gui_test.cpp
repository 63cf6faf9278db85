// The run keys of the 仿真 menu (Ctrl+Enter 开始, Ctrl+Up 暂停, Ctrl+Right 单步,
// Ctrl+Left 停止) work wherever the keys are in the main window: in the
// design window, in each pane and in each of its controls (the output
// pane's lists and its tabs, the panes' device lists, trees and tables, the
// finder), in a pane floated off the frame and in the property window. A
// stop empties the panes' device lists, which takes the keys away from a
// list that had them; the next key still runs its command. A text box (the
// finder's search box, a property being typed) keeps Ctrl+Left and
// Ctrl+Right for moving by words.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/aui/auibook.h>

#include <functional>
#include <string>

#include "editor/panes/gui/edit_toolbar.h"
#include "editor/panes/gui/pane_window.h"
#include "editor/view_window.h"
#include "library/gui/get_find_wnd.h"
#include "schematic/drawing_object.h"
#include "simulation/gui/class_view.h"
#include "simulation/gui/model_table_wnd.h"
#include "tests/app/gui/design_window_fixture.h"

namespace {

using testing_support::Click;
using testing_support::PumpUntil;
using testing_support::Settle;

constexpr int kRunning = 0;
constexpr int kStopped = 1;
constexpr int kPaused = 2;

// The first window of type `Control` among `window`'s descendants.
template <typename Control>
Control* FindControl(wxWindow& window) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* control = dynamic_cast<Control*>(child)) return control;
    if (Control* control = FindControl<Control>(*child)) return control;
  }
  return nullptr;
}

class RunKeys : public testing_support::DesignWindow {
 protected:
  void SetUp() override {
    DesignWindow::SetUp();
    view_ = Open("simulate/test_model.dsn");
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    if (view_ != nullptr && view_->RunState() != kStopped) Command(ID_SIM_STOP);
    PumpUntil([this] { return view_ == nullptr || view_->RunState() == kStopped; });
    DesignWindow::TearDown();
  }

  // Presses Ctrl with `key` as the user does, and waits for the run state
  // `state` with `steps` step cycles done.
  bool Press(int key, int state, uint64_t steps) {
    keys_.Char(key, wxMOD_CONTROL);
    return PumpUntil([&] { return view_->RunState() == state && view_->ExecutedSteps() == steps; });
  }

  // Gives the keys to a control as `focus` does, then runs each run key from
  // there: 单步 from a stop and from a pause (the test model takes a record
  // a step), 开始 from a pause, 暂停, 停止, 开始 from a stop and 停止 again.
  void WalkRunKeys(const char* where, const std::function<void()>& focus) {
    SCOPED_TRACE(where);
    focus();
    Settle();
    EXPECT_TRUE(Press(WXK_RIGHT, kPaused, 1)) << "单步 from a stop";
    EXPECT_TRUE(Press(WXK_RIGHT, kPaused, 2)) << "单步 from a pause";
    EXPECT_TRUE(Press(WXK_RETURN, kRunning, 3)) << "开始 from a pause";
    EXPECT_TRUE(Press(WXK_UP, kPaused, 3)) << "暂停";
    EXPECT_TRUE(Press(WXK_LEFT, kStopped, 0)) << "停止";
    EXPECT_TRUE(Press(WXK_RETURN, kRunning, 3)) << "开始 from a stop";
    EXPECT_TRUE(Press(WXK_LEFT, kStopped, 0)) << "停止 again";
  }

  // Clicks a device list and closes its list with Escape: the list keeps
  // the keys.
  void ClickList(wxChoice& list) {
    Click(list);
    Settle();
    keys_.Char(WXK_ESCAPE);
  }

  void ClickTabAndList(wxAuiNotebook& tabs, size_t page) {
    ClickTab(tabs, page);
    WalkRunKeys("an output tab", [] {});
    WalkRunKeys("an output list", [&] { Click(*tabs.GetPage(page)); });
  }

  CKestrolinView* view_ = nullptr;
  wxUIActionSimulator keys_;
};

TEST_F(RunKeys, WorkInTheDesignWindowAndEveryDockedPane) {
  WalkRunKeys("the design window", [this] { Click(*view_->Window()); });

  wxAuiNotebook& tabs = frame_->OutputPane().Tabs();
  for (size_t page = 0; page < tabs.GetPageCount(); ++page) ClickTabAndList(tabs, page);

  CClassView& preset = frame_->PresetPane();
  WalkRunKeys("the pre-set data pane's list", [&] { ClickList(preset.Combo()); });
  WalkRunKeys("the pre-set data tree", [&] { Click(preset.Tree()); });
  WalkRunKeys("the project tree", [&] { Click(frame_->FileView().Tree()); });
  for (ModelTableKind kind : {ModelTableKind::Registers, ModelTableKind::Memory, ModelTableKind::Instructions}) {
    CModelTableWnd& pane = frame_->TablePane(kind);
    WalkRunKeys("a table pane's list", [&] { ClickList(*FindControl<wxChoice>(pane)); });
    WalkRunKeys("a table pane's table", [&] { Click(pane.Grid()); });
  }
}

TEST_F(RunKeys, WorkInTheFinderExceptWordMovesInItsSearchBox) {
  Command(ID_VIEW_FINDER);
  CGetFindWnd& finder = frame_->Finder();
  ASSERT_TRUE(PumpUntil([&] { return finder.IsShownOnScreen(); }));
  WalkRunKeys("the finder's library list", [&] { ClickList(*FindControl<wxChoice>(finder)); });
  WalkRunKeys("the finder's switch", [&] { Click(*FindControl<wxCheckBox>(finder)); });
  WalkRunKeys("the finder's result list", [&] { Click(finder.ResultList()); });

  wxTextCtrl& search = finder.SearchBox();
  Click(search);
  search.ChangeValue(L"LCD 1602");
  search.SetInsertionPointEnd();
  Settle();
  EXPECT_TRUE(Press(WXK_RETURN, kRunning, 3)) << "开始";
  EXPECT_TRUE(Press(WXK_UP, kPaused, 3)) << "暂停";
  keys_.Char(WXK_LEFT, wxMOD_CONTROL);
  EXPECT_TRUE(PumpUntil([&] { return search.GetInsertionPoint() == 4; })) << "a word left";
  EXPECT_EQ(view_->RunState(), kPaused);
}

TEST_F(RunKeys, WorkInAFloatingPaneAndInThePropertyWindow) {
  wxAuiPaneInfo& output = frame_->Pane(ID_VIEW_OUTPUTWND);
  output.Float();
  frame_->DockManager().Update();
  ASSERT_TRUE(PumpUntil([&] { return frame_->OutputPane().IsShownOnScreen(); }));
  WalkRunKeys("a floating pane's list", [&] { Click(frame_->OutputPane().List(OutputTab::Status)); });

  // The component, picked in the design window, shows in the property
  // window.
  CKestrolinDoc& sheet = *view_->ActiveSheet();
  const CDrawingObject& component = *sheet.objects.front();
  const ViewTransform& t = sheet.viewTransform;
  const auto middle = [&](double a, double b, double origin) { return static_cast<int>(((a + b) / 2 - origin) * t.zoom); };
  testing_support::ClickAt(*view_->Window(), wxPoint(middle(component.point1.x, component.point2.x, t.originX),
                                                     middle(component.point1.y, component.point2.y, t.originY)));
  CEditToolbar& properties = frame_->PropertyWindow();
  ASSERT_TRUE(PumpUntil([&] { return properties.IsShown() && properties.Shown() != nullptr; }));
  // A click on a row's name selects the row and opens no text box.
  WalkRunKeys("the property window", [&] {
    wxPropertyGrid& grid = *properties.Shown()->Grid();
    testing_support::ClickAt(grid, wxPoint(grid.GetSplitterPosition() / 2, grid.GetClientSize().y / 2));
  });
}

}  // namespace
