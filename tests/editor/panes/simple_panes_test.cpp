/*
 * Covers the panes with few rows of their own: power symbols, wires, rectangles and polygons,
 * texts and labels. Each test puts an object on the sheet, shows it, changes rows or calls the
 * pane's own choosers, and then checks the object. Where an edit has wider effects, it also checks
 * the sheet's options, the saved settings or the shared line styles. Values that the pane limits
 * are read back from the row as well, because the user must see what was really stored.
 */
#include <gtest/gtest.h>

#include "editor/panes/property_panes.h"
#include "platform/registry.h"
#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/draw_polygon.h"
#include "schematic/draw_power.h"
#include "schematic/draw_square.h"
#include "schematic/draw_text.h"
#include "schematic/list_of_styles.h"
#include "schematic/object_kinds.h"
#include "tests/editor/panes/pane_test_support.h"

namespace {

// A host is set but no toolbar window, so the panes load and edit objects with nothing to show
// them in.
class SimplePanes : public testing_support::PaneSheet {
 protected:
  void SetUp() override {
    PaneSheet::SetUp();
    SetPropertyPanes(&panes);
    panes.SetHost(&host);
  }
  void TearDown() override {
    SetPropertyPanes(nullptr);
    // These options are static and outlive the fixture. Without the reset, a net choice made in
    // one test would be the starting state of the next.
    CDrawLine::paneOptions = {};
  }
  void Set(CEditDlg& pane, int32_t key, auto&& change) {
    change(pane.Rows()[key]);
    pane.RowChanged(key);
  }

  CPropertyPanes panes;
};

TEST_F(SimplePanes, PowerWidthBecomesTheDefaultOfNewSymbols) {
  CDrawPower& power = Put(std::make_unique<CDrawPower>(&sheet));
  power.text = L"VCC";
  power.ShowProperties(1);
  CEditDlgPowerEdit& pane = panes.powerEdit;
  EXPECT_EQ(pane.Rows()[CEditDlgPowerEdit::kName].text, L"VCC");
  Set(pane, CEditDlgPowerEdit::kWidth, [](PaneRow& row) { row.number = 7; });
  // A second edit on the same pane. The checks come after both, so they also show that choosing
  // the earth style leaves the width of 7 in place.
  Set(pane, CEditDlgPowerEdit::kStyle, [](PaneRow& row) { row.text = L"大地"; });
  EXPECT_EQ(power.thickness, 7);
  EXPECT_EQ(power.which, CDrawPower::kEarth);
  EXPECT_EQ(sheet.options.PowerThickness, 7);
  EXPECT_EQ(CRegistry::GetInt(L"PowerThickness", 0), 7);
}

// A width typed outside 1 to 100 is held to that range, and the row shows
// what the symbol took.
TEST_F(SimplePanes, PowerWidthIsHeldAndShownAsHeld) {
  CDrawPower& power = Put(std::make_unique<CDrawPower>(&sheet));
  power.ShowProperties(1);
  CEditDlgPowerEdit& pane = panes.powerEdit;
  // The limit applies to the full number entered: 256 must give 100, whereas cutting it to a byte
  // first would give 0 and then 1. The saved default follows the held width and not the entry, so
  // new symbols start within the range too.
  for (const auto& [entered, held] : {std::pair{300, 100}, {256, 100}, {0, 1}, {-1, 1}, {100, 100}, {42, 42}}) {
    Set(pane, CEditDlgPowerEdit::kWidth, [&](PaneRow& row) { row.number = entered; });
    EXPECT_EQ(power.thickness, held) << entered;
    EXPECT_EQ(pane.Rows()[CEditDlgPowerEdit::kWidth].number, held) << entered;
    EXPECT_EQ(CRegistry::GetInt(L"PowerThickness", 0), held) << entered;
  }
}

TEST_F(SimplePanes, WirePenRowsFollowTheNormalStyleAndWidthIsHeld) {
  CDrawLine& wire = Put(std::make_unique<CDrawLine>(&sheet, object_kinds::kWire.typeCode));
  wire.point2 = {100, 0};
  // A wire that takes its look from the colour table has no pen to edit, so the pen rows start
  // greyed.
  wire.useColourTable = 1;
  wire.ShowProperties(1);
  CEditDlgLine& pane = panes.line;
  EXPECT_FALSE(pane.Rows()[CEditDlgLine::kWidth].enabled);
  // Switching the normal style off clears the flag on the wire and opens the pen rows, which the
  // width edits below depend on.
  Set(pane, CEditDlgLine::kNormalStyle, [](PaneRow& row) { row.yes = false; });
  EXPECT_TRUE(pane.Rows()[CEditDlgLine::kColour].enabled);
  EXPECT_EQ(wire.useColourTable, 0);
  // Wire widths stop at 99, not at 100 as for power symbols: 150 becomes 99 and 0 becomes 1. The
  // style index is resolved in each round because a new width can move the wire to another entry.
  for (const auto& [entered, shown] : {std::pair{150, 99}, {0, 1}, {4, 4}}) {
    Set(pane, CEditDlgLine::kWidth, [&](PaneRow& row) { row.number = entered; });
    EXPECT_EQ(pane.Rows()[CEditDlgLine::kWidth].number, shown);
    EXPECT_EQ(ResolveEntry(sheet.options.styles, wire.styleIndex).thickness, shown);
  }
}

TEST_F(SimplePanes, TheNetChoiceStaysAcrossWires) {
  CDrawLine& first = Put(std::make_unique<CDrawLine>(&sheet, object_kinds::kWire.typeCode));
  CDrawLine& second = Put(std::make_unique<CDrawLine>(&sheet, object_kinds::kWire.typeCode));
  first.ShowProperties(1);
  // The choice is kept in the options shared by all wires and not in the first wire. Showing the
  // second wire must read it from there and must not set it back.
  Set(panes.line, CEditDlgLine::kApplyToNet, [](PaneRow& row) { row.yes = false; });
  EXPECT_EQ(CDrawLine::paneOptions.applyToNet, 0);
  second.ShowProperties(1);
  EXPECT_FALSE(panes.line.Rows()[CEditDlgLine::kApplyToNet].yes);
  EXPECT_EQ(CDrawLine::paneOptions.applyToNet, 0);
}

TEST_F(SimplePanes, RectangleCannotCloseAndTransparentDropsTheOutline) {
  CDrawSquare& box = Put(std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kRectangle));
  // Turns the closed default on, so the unticked, greyed row below shows that a rectangle ignores
  // it.
  sheet.options.polygonClosed = 1;
  box.ShowProperties(1);
  CEditDlgPolygon& pane = panes.polygon;
  EXPECT_EQ(panes.Current(), &pane);
  EXPECT_FALSE(pane.Rows()[CEditDlgPolygon::kClosed].enabled);
  EXPECT_FALSE(pane.Rows()[CEditDlgPolygon::kClosed].yes);
  // Gives the outline a colour and a width first, so the transparent switch has a visible pen to
  // replace.
  Set(pane, CEditDlgPolygon::kLineColour, [](PaneRow& row) { row.colour = 0xFF0000; });
  Set(pane, CEditDlgPolygon::kWidth, [](PaneRow& row) { row.number = 3; });
  Set(pane, CEditDlgPolygon::kTransparent, [](PaneRow& row) { row.yes = true; });
  EXPECT_FALSE(pane.Rows()[CEditDlgPolygon::kWidth].enabled);
  EXPECT_FALSE(pane.Rows()[CEditDlgPolygon::kLineStyle].enabled);
  // A transparent box still has a line entry, one whose style is no line, so its index must be
  // resolved like that of any other pen.
  const ListOfStyles& none = ResolveEntry(sheet.options.styles, box.lineStyleIndex);
  EXPECT_EQ(none.style, CEditDlgPolygon::kNoLine);
  // The rows show the pen the box took, which the outline has again when
  // it shows again.
  EXPECT_EQ(pane.Rows()[CEditDlgPolygon::kLineColour].colour, none.color);
  EXPECT_EQ(pane.Rows()[CEditDlgPolygon::kWidth].number, none.thickness);
  // Switching back gives the box a drawn pen again. The entry is looked up afresh because the
  // index may have changed, and the three rows must agree with it, the style reading as solid.
  Set(pane, CEditDlgPolygon::kTransparent, [](PaneRow& row) { row.yes = false; });
  const ListOfStyles& shown = ResolveEntry(sheet.options.styles, box.lineStyleIndex);
  EXPECT_EQ(pane.Rows()[CEditDlgPolygon::kLineColour].colour, shown.color);
  EXPECT_EQ(pane.Rows()[CEditDlgPolygon::kWidth].number, shown.thickness);
  EXPECT_EQ(pane.Rows()[CEditDlgPolygon::kLineStyle].text, L"实线");
}

TEST_F(SimplePanes, PolygonShowsItsPaneAndHidesIt) {
  CDrawPolygon& polygon = Put(std::make_unique<CDrawPolygon>(&sheet, 43));
  polygon.ShowProperties(1);
  EXPECT_EQ(panes.Current(), &panes.polygon);
  // Unlike a rectangle, a polygon may be open or closed, so the same pane leaves this row enabled
  // here.
  EXPECT_TRUE(panes.polygon.Rows()[CEditDlgPolygon::kClosed].enabled);
  Set(panes.polygon, CEditDlgPolygon::kFilled, [](PaneRow& row) { row.yes = true; });
  EXPECT_NE(polygon.fill, 0);
  polygon.RefreshProperties();
  // Without a window nothing is hidden; with one the empty pane shows.
  EXPECT_EQ(panes.Current(), &panes.polygon);
}

TEST_F(SimplePanes, TextRotationAndTyping) {
  CDrawText& text = Put(std::make_unique<CDrawText>(&sheet, CDrawText::kText));
  text.text = L"abc";
  text.ShowProperties(1);
  CEditDlgTextEdit& pane = panes.textEdit;
  EXPECT_EQ(pane.BoxText(), L"abc");
  EXPECT_EQ(pane.Rows()[CEditDlgTextEdit::kRotation].text, L"0");
  // The row holds degrees as text while the object's field does not: with 90 chosen, the direction
  // is expected to be 0.
  Set(pane, CEditDlgTextEdit::kRotation, [](PaneRow& row) { row.text = L"90"; });
  EXPECT_EQ(text.direction, 0);
  // The text goes through the box and not through a row, so it is reported by its own call and
  // needs no key.
  pane.BoxTextChanged(L"abcd");
  EXPECT_EQ(text.text, L"abcd");
}

TEST_F(SimplePanes, LabelTakesTextDirectionAndStyle) {
  CDrawLabel& label = Put(std::make_unique<CDrawLabel>(&sheet));
  label.text = L"NET";
  label.ShowProperties(1);
  CEditDlgLabelEdit& pane = panes.labelEdit;
  EXPECT_EQ(pane.BoxText(), L"NET");
  // Direction and style have calls of their own here instead of keyed rows. All three edits are
  // made before any check, so an edit that wrote back stale values over an earlier one would show
  // up.
  pane.ChooseDirection(2);
  pane.ChooseStyle(3);
  pane.BoxTextChanged(L"NET2");
  EXPECT_EQ(label.direction, 2);
  EXPECT_EQ(label.style, 3);
  EXPECT_EQ(label.text, L"NET2");
  // Made after the first checks as a separate edit; the colour goes straight to the label.
  pane.ChooseColour(0x00AA00);
  EXPECT_EQ(label.color, 0x00AA00u);
}

}  // namespace
