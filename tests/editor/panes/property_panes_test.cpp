/*
 * Follows the set of panes as a whole: which pane becomes current for which object, what title it
 * gets, and what the toolbar window is told along the way. Objects ask for their pane through the
 * registered set, which loads the pane and passes the change on to the window. The tests read the
 * result from the set itself and from the window's recorded calls. Text typed for a tool that is
 * not yet placed is followed through to the click that places it.
 */
#include "editor/panes/property_panes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/draw_method.h"
#include "schematic/draw_pin.h"
#include "schematic/draw_power.h"
#include "schematic/draw_text.h"
#include "tests/editor/panes/pane_test_support.h"

namespace {

// Writes every call into one list of strings, so a test can compare the order of different calls
// at once. Panes are named by resource number: showing the power pane gives "376 电源 选项 shown".
class RecordingToolbar : public IEditToolbar {
 public:
  void ShowPane(CEditDlg& pane, const std::wstring& title, bool shown) override {
    calls.push_back(std::to_wstring(pane.Resource()) + L" " + title + (shown ? L" shown" : L" hidden"));
  }
  void PaneChanged(CEditDlg& pane) override { calls.push_back(L"rows " + std::to_wstring(pane.Resource())); }
  void FocusText(CEditDlg& pane) override { calls.push_back(L"focus " + std::to_wstring(pane.Resource())); }
  void AskForText(CEditDlg& pane) override { calls.push_back(L"ask " + std::to_wstring(pane.Resource())); }
  std::vector<std::wstring> calls;
};

class PropertyPanes : public testing_support::PaneSheet {
 protected:
  void SetUp() override {
    PaneSheet::SetUp();
    SetPropertyPanes(&panes);
    panes.SetWindow(&toolbar);
  }
  // The registered pointer refers to a member of this fixture, so it must be cleared before the
  // member is destroyed.
  void TearDown() override { SetPropertyPanes(nullptr); }

  CPropertyPanes panes;
  RecordingToolbar toolbar;
};

TEST_F(PropertyPanes, TenPanesInCreationOrder) {
  std::vector<int32_t> resources;
  for (const CEditDlg* pane : panes.Panes()) resources.push_back(pane->Resource());
  // Code that walks Panes() sees this order, with the empty pane, 333, first. Before any object is
  // shown the title is "Tool" and the window is hidden.
  EXPECT_EQ(resources, (std::vector<int32_t>{333, 328, 354, 376, 336, 356, 345, 360, 330, 352}));
  EXPECT_EQ(panes.Title(), L"Tool");
  EXPECT_EQ(panes.WindowShown(), 0);
}

TEST_F(PropertyPanes, AnObjectShowsItsPaneTitledWithItsNameAndLeavingHidesIt) {
  CDrawPower& power = Put(std::make_unique<CDrawPower>(&sheet));
  power.ShowProperties(1);
  EXPECT_EQ(panes.Title(), L"电源 选项");
  EXPECT_EQ(panes.WindowShown(), 1);
  // On the object being shown, this call takes its pane away: the empty pane becomes current and
  // the power pane drops its object, so no pointer to it stays behind. The window hears of this as
  // one hidden call for 333.
  power.RefreshProperties();
  EXPECT_EQ(panes.Current(), &panes.noTool);
  EXPECT_EQ(panes.WindowShown(), 0);
  EXPECT_EQ(panes.powerEdit.Object(), nullptr);
  EXPECT_EQ(toolbar.calls, (std::vector<std::wstring>{L"376 电源 选项 shown", L"rows 376",
                                                      L"333 Tool hidden"}));
}

TEST_F(PropertyPanes, ComponentsAndPinsHaveTheirPanes) {
  CDrawMethod& component = Put(std::make_unique<CDrawMethod>(&sheet));
  component.ShowProperties(1);
  EXPECT_EQ(panes.Current(), &panes.methodEdit);
  EXPECT_EQ(panes.Title(), L"元件 选项");
  component.RefreshProperties();
  EXPECT_EQ(panes.Current(), &panes.noTool);
  CDrawPin& pin = Put(std::make_unique<CDrawPin>(&sheet));
  pin.ShowProperties(1);
  EXPECT_EQ(panes.Current(), &panes.pinEdit);
  EXPECT_EQ(panes.Title(), L"引脚 选项");
}

TEST_F(PropertyPanes, PlacingAPinShowsTheNextNumber) {
  // This pin is a tool and not an object of the sheet, and is shown with 0 instead of 1. After the
  // click places number 4, the pane must already offer 5 for the next pin.
  CDrawPin pin(&sheet);
  pin.number = L"4";
  pin.ShowProperties(0);
  pin.PlaceClick({10, 10}, {10, 10});
  EXPECT_EQ(panes.pinEdit.Rows()[CEditDlgPinEdit::kNumber].text, L"5");
}

TEST_F(PropertyPanes, PlacingTextFocusesTheTextBox) {
  CDrawText& text = Put(std::make_unique<CDrawText>(&sheet, CDrawText::kText));
  text.ShowProperties(1);
  // Drops the calls made by showing the text, so the list below holds only what LoadText causes:
  // the rows are refreshed first, and then the window is asked for the text.
  toolbar.calls.clear();
  panes.LoadText(CDrawText::kText, L"typed");
  EXPECT_EQ(panes.textEdit.BoxText(), L"typed");
  EXPECT_EQ(toolbar.calls, (std::vector<std::wstring>{L"rows 328", L"ask 328"}));
}

// A text typed for the text tool shows on the sheet until a click places
// it; the tool's next text, given once it is placed, and a text typed for an
// object already on the sheet are not held.
TEST_F(PropertyPanes, TextTypedForTheTextToolIsHeldUntilAClickPlacesIt) {
  auto made = std::make_unique<CDrawText>(&sheet, CDrawText::kText);
  CDrawText& tool = *made;
  // The sheet takes ownership and `tool` stays as a reference to look through. Making it the
  // current tool is enough to load the text pane, since the typing below reaches it without a
  // ShowProperties call.
  sheet.SetCurrentTool(std::move(made));
  EXPECT_FALSE(panes.HoldsTypedText(tool));
  panes.textEdit.BoxTextChanged(L"abc");
  EXPECT_EQ(tool.text, L"abc");
  EXPECT_TRUE(panes.HoldsTypedText(tool));
  tool.PlaceClick({100, 100}, {100, 100});
  ASSERT_EQ(sheet.objects.size(), 1u);
  // The click has put the text on the sheet, so nothing typed is waiting any more, although the
  // tool itself lives on for the next text.
  EXPECT_FALSE(panes.HoldsTypedText(tool));
  auto& placed = static_cast<CDrawText&>(*sheet.objects.front());
  // Points the pane at the placed object. Typing now changes that object directly, so neither it
  // nor the tool counts as holding typed text.
  placed.ShowProperties(1);
  panes.textEdit.BoxTextChanged(L"abcd");
  EXPECT_EQ(placed.text, L"abcd");
  EXPECT_FALSE(panes.HoldsTypedText(placed));
  EXPECT_FALSE(panes.HoldsTypedText(tool));
}

}  // namespace
