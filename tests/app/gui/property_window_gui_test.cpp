// The property window in a real main frame: selecting objects in a design
// window shows their panes, grid edits change the objects and undo takes
// them back, and the window follows the frame.
#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/stream_memory.h"
#include "document/xml_writer.h"
#include "editor/panes/gui/edit_toolbar.h"
#include "editor/panes/gui/label_pane_window.h"
#include "editor/panes/gui/pane_window.h"
#include "editor/panes/property_panes.h"
#include "editor/view_window.h"
#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/draw_method.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_pin.h"
#include "schematic/draw_power.h"
#include "schematic/draw_text.h"
#include "schematic/list_of_styles.h"
#include "schematic/object_kinds.h"
#include "tests/app/gui/colour_row_driver.h"
#include "tests/app/gui/design_window_fixture.h"
#include "tests/app/gui/number_row_driver.h"
#include "tests/app/gui/quick_keys.h"

namespace {

using testing_support::PumpUntil;
using testing_support::Settle;
using Rows = std::vector<std::pair<std::wstring, std::wstring>>;

class PropertyWindow : public testing_support::DesignWindow {
 protected:
  void TearDown() override {
    DiscardEdits();
    DesignWindow::TearDown();
  }
  CPropertyPanes& Panes() { return PropertyPaneSet(); }
  CEditToolbar& Toolbar() { return frame_->PropertyWindow(); }
  wxPropertyGrid& Grid() { return *Toolbar().Shown()->Grid(); }

  CDrawingObject* FirstOfType(CKestrolinView* view, int32_t type) {
    for (const auto& object : view->ActiveSheet()->objects)
      if (object->GetType() == type) return object.get();
    return nullptr;
  }
  // Clicks `at` on the sheet, as the user picks an object.
  void ClickOn(CKestrolinView* view, Point at) {
    const ViewTransform& t = view->ActiveSheet()->viewTransform;
    testing_support::ClickAt(*view->Window(),
                             wxPoint(static_cast<int>((at.x - t.originX) * t.zoom),
                                     static_cast<int>((at.y - t.originY) * t.zoom)));
  }
  static Point Middle(const CDrawingObject& object) {
    return {(object.point1.x + object.point2.x) / 2, (object.point1.y + object.point2.y) / 2};
  }
  // A point a quarter along the first wire, away from its junction.
  static Point OnWire(const CDrawingObject& wire) {
    return {wire.point1.x + (wire.point2.x - wire.point1.x) / 4,
            wire.point1.y + (wire.point2.y - wire.point1.y) / 4};
  }
  // Picks `object` and waits for its pane.
  bool Pick(CKestrolinView* view, CDrawingObject& object, Point at) {
    ClickOn(view, at);
    return PumpUntil([&] { return Panes().Current()->Object() == &object && Toolbar().IsShown(); });
  }
  // Opens the test model's design and picks its component; null when that
  // fails.
  CDrawMethod* PickTestComponent() {
    CKestrolinView* view = Open("simulate/test_model.dsn");
    if (view == nullptr) return nullptr;
    auto* component = static_cast<CDrawMethod*>(FirstOfType(view, object_kinds::kMethod.typeCode));
    return component != nullptr && Pick(view, *component, Middle(*component)) ? component : nullptr;
  }
  // Opens the test sheet into `view` and picks its first wire; null when
  // that fails.
  CDrawingObject* PickFirstWire(CKestrolinView*& view) {
    view = Open("editor/view_sheet.dsn");
    if (view == nullptr) return nullptr;
    CDrawingObject* wire = FirstOfType(view, object_kinds::kWire.typeCode);
    return wire != nullptr && Pick(view, *wire, OnWire(*wire)) ? wire : nullptr;
  }
  // The shown grid's rows as label and shown value.
  Rows GridRows() {
    Rows rows;
    for (wxPropertyGridIterator it = Grid().GetIterator(wxPG_ITERATE_NORMAL); !it.AtEnd(); ++it) {
      wxPGProperty* property = *it;
      if (property->IsCategory() || property->GetParent()->GetClientData() != nullptr) continue;
      rows.emplace_back(property->GetLabel().ToStdWstring(),
                        property->GetValueAsString().ToStdWstring());
    }
    return rows;
  }
  // Changes row `key` in the grid as the user would.
  void Change(int32_t key, const wxVariant& value) {
    wxPGProperty* property = Toolbar().Shown()->Property(key);
    ASSERT_NE(property, nullptr) << key;
    Grid().ChangePropertyValue(property, value);
    Settle();
  }
  // The text the description box below the grid shows.
  wxString Description() {
    wxString text;
    for (wxWindow* child : Grid().GetParent()->GetChildren())
      if (auto* label = dynamic_cast<wxStaticText*>(child)) text += label->GetLabel();
    return text;
  }
  // The pane shows its edit box above its grid, clear of it, and both in
  // the pane.
  static void ExpectBoxAboveTheGrid(CPaneWindow& pane) {
    ASSERT_NE(pane.TextBox(), nullptr);
    ASSERT_TRUE(testing_support::WaitUntilDrawn(pane));
    const wxRect shown(pane.GetClientSize());
    const wxRect box = pane.TextBox()->GetRect();
    const wxRect grid = pane.Grid()->GetParent()->GetRect();
    EXPECT_TRUE(pane.TextBox()->IsShownOnScreen());
    EXPECT_GT(box.height, 10);
    EXPECT_TRUE(shown.Contains(box));
    EXPECT_LT(box.GetBottom(), grid.GetTop());
    EXPECT_TRUE(shown.Contains(grid));
  }
  // Puts on the sheet an output pin CLK numbered 7, 30 long, pointing right
  // from `at`.
  static CDrawPin* AddPin(CKestrolinDoc& sheet, Point at) {
    auto made = std::make_unique<CDrawPin>(&sheet);
    made->point1 = at;
    made->direction = 3;
    made->length = 30;
    made->thickness = 1;
    made->name = L"CLK";
    made->number = L"7";
    made->elec = 1;
    made->UpdateEndPoint();
    CDrawPin* pin = made.get();
    std::unique_ptr<CDrawingObject> owned = std::move(made);
    sheet.AddObject(owned);
    return pin;
  }
  static std::string Xml(const CDrawingObject& object) {
    CStreamMemory stream;
    {
      CXMLWriter writer(stream);
      object.WriteXml(writer);
    }
    return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
  }
};

TEST_F(PropertyWindow, StartsHiddenAndTitledTool) {
  EXPECT_FALSE(Toolbar().IsShown());
  EXPECT_EQ(Toolbar().GetTitle(), "Tool");
  EXPECT_EQ(Panes().Current(), &Panes().noTool);
}

TEST_F(PropertyWindow, ComponentRowsEditsAndUndo) {
  CKestrolinView* view = Open("simulate/test_model.dsn");
  ASSERT_NE(view, nullptr);
  auto* component = static_cast<CDrawMethod*>(FirstOfType(view, object_kinds::kMethod.typeCode));
  ASSERT_NE(component, nullptr);
  ASSERT_TRUE(Pick(view, *component, Middle(*component)));
  EXPECT_EQ(Toolbar().GetTitle(), L"元件 选项");
  const Rows rows = GridRows();
  ASSERT_GE(rows.size(), 17u);
  const Rows fixed(rows.begin(), rows.begin() + 17);
  EXPECT_EQ(fixed, (Rows{{L"元件名称", L"TESTMODEL"}, {L"参考编号", L"U1"}, {L"值", L""}, {L"方向", L"上"},
                         {L"镜像", L"False"}, {L"允许缩放", L"False"}, {L"参与", L"True"},
                         {L"运行信息", L"True"}, {L"允许修改", L"False"},
                         {L"类型", L"动态链接库"}, {L"文件名", L"TestModel.dll"},
                         {L"附加参数", L""}, {L"名称", L"True"},
                         {L"参考编号", L"True"}, {L"值", L"False"}, {L"引脚名", L"True"},
                         {L"引脚号", L"True"}}));
  const std::string before = Xml(*component);
  Change(CEditDlgMethodEdit::kReference, wxVariant(L"U42"));
  CKestrolinDoc* sheet = view->ActiveSheet();
  ASSERT_EQ(Panes().methodEdit.Object(), component);
  EXPECT_NE(Xml(*component).find("U42"), std::string::npos);
  EXPECT_TRUE(view->GetDocument()->IsModified());
  Command(ID_VIEW_UNDO);
  Settle();
  auto* restored = static_cast<CDrawMethod*>(FirstOfType(view, object_kinds::kMethod.typeCode));
  EXPECT_EQ(Xml(*restored), before);
  // The undo ended the edit: the window is hidden again.
  EXPECT_FALSE(Toolbar().IsShown());
  EXPECT_EQ(Toolbar().GetTitle(), "Tool");
  EXPECT_EQ(sheet, view->ActiveSheet());
}

// Keys typed at machine speed into the component pane: Tab opens the
// selected row's edit, Return ends it, Down selects the next row. The rows
// are shown again once the first change has been handled, after the keys
// that opened the next row's edit and typed into it: that text stays, and
// Return hands it to the row. (It was lost when the rows were shown.)
TEST_F(PropertyWindow, KeysTypedAtMachineSpeedLandInTheirOwnRows) {
  using testing_support::Pressed;
  using testing_support::Typed;
  CDrawMethod* component = PickTestComponent();
  ASSERT_NE(component, nullptr);
  CPaneWindow& pane = *Toolbar().Shown();
  Grid().SelectProperty(pane.Property(CEditDlgMethodEdit::kReference), false);
  Grid().SetFocus();
  ASSERT_TRUE(PumpUntil([this] { return Grid().HasFocus(); }));
  // Without a window manager the keys go to the window under the pointer.
  wxUIActionSimulator().MouseMove(Grid().GetScreenRect().GetPosition() + wxPoint(4, 4));
  Settle();
  const testing_support::Stroke all = Pressed('A', wxMOD_CONTROL);
  testing_support::SendAtOnce({Pressed(WXK_TAB), all, Typed("U7"), Pressed(WXK_RETURN), Pressed(WXK_DOWN),
                               Pressed(WXK_TAB), all, Typed("V9")});
  ASSERT_TRUE(PumpUntil([this, component] { return Xml(*component).find("U7") != std::string::npos; }));
  Settle();
  EXPECT_EQ(testing_support::RowEditorText(Grid()), "V9");
  testing_support::SendAtOnce({Pressed(WXK_RETURN)});
  EXPECT_TRUE(PumpUntil([this, component] { return Xml(*component).find("'V9'") != std::string::npos; }))
      << Xml(*component);
  EXPECT_EQ(pane.Property(CEditDlgMethodEdit::kReference)->GetValueAsString(), "U7");
  EXPECT_EQ(pane.Property(CEditDlgMethodEdit::kValue)->GetValueAsString(), "V9");
}

// Tab and Shift+Tab in the component pane end the row's edit and open the
// next or previous row for typing, also when the keys come at machine
// speed: "R5", Tab, "V5", Tab, "X" puts R5 in 参考编号 and V5 in 值, and the
// X reaches the list row after them, which takes no typed text. Escape
// then cancels only the open row's edit. Shift+Tab on the first row the
// user can change goes round to the last, Tab on the last to the first.
// (The keys went on into 参考编号, which took "R5V5X".)
TEST_F(PropertyWindow, TabEndsTheRowsEditAndOpensTheNextRow) {
  using testing_support::Pressed;
  using testing_support::Typed;
  CDrawMethod* component = PickTestComponent();
  ASSERT_NE(component, nullptr);
  CPaneWindow& pane = *Toolbar().Shown();
  wxPGProperty* reference = pane.Property(CEditDlgMethodEdit::kReference);
  wxPGProperty* value = pane.Property(CEditDlgMethodEdit::kValue);
  wxPGProperty* direction = pane.Property(CEditDlgMethodEdit::kDirection);
  const auto open = [this](wxPGProperty* row) {
    return PumpUntil([this, row] { return Grid().GetSelection() == row && Grid().IsEditorFocused(); });
  };
  const auto field = [component](size_t index) { return component->fields[index].value; };
  // The user clicks 参考编号's value and types over it.
  testing_support::TypeOverRow(Grid(), *reference, "R5");
  testing_support::SendAtOnce({Pressed(WXK_TAB), Typed("V5"), Pressed(WXK_TAB), Typed("X")});
  ASSERT_TRUE(PumpUntil([&] { return field(5) == L"V5"; })) << "值 holds " << field(5);
  EXPECT_TRUE(open(direction));
  Settle();
  EXPECT_EQ(field(1), L"R5");
  EXPECT_EQ(field(5), L"V5");
  EXPECT_EQ(reference->GetValueAsString(), L"R5");
  EXPECT_EQ(value->GetValueAsString(), L"V5");
  EXPECT_EQ(direction->GetValueAsString(), L"上");
  EXPECT_TRUE(Description().Contains(L"元件的方向")) << "the description box shows " << Description();
  // Shift+Tab back to 值, typed over, then Escape: only that edit goes.
  testing_support::SendAtOnce({Pressed(WXK_TAB, wxMOD_SHIFT), Typed("W")});
  ASSERT_TRUE(PumpUntil([this] { return testing_support::RowEditorText(Grid()) == "W"; }));
  EXPECT_EQ(Grid().GetSelection(), value);
  testing_support::SendAtOnce({Pressed(WXK_ESCAPE)});
  EXPECT_TRUE(PumpUntil([this] { return !Grid().IsEditorFocused(); }));
  Settle();
  EXPECT_EQ(value->GetValueAsString(), L"V5");
  EXPECT_EQ(field(5), L"V5");
  EXPECT_TRUE(Toolbar().IsShown());
  // Tab with the row selected and no edit open opens it; Shift+Tab on the
  // first row the user can change (元件名称 is read-only) goes to the last.
  Grid().SelectProperty(reference, false);
  testing_support::SendAtOnce({Pressed(WXK_TAB)});
  ASSERT_TRUE(open(reference));
  testing_support::SendAtOnce({Pressed(WXK_TAB, wxMOD_SHIFT)});
  wxPGProperty* last = nullptr;
  for (wxPropertyGridIterator it = Grid().GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it)
    if (!(*it)->IsCategory() && (*it)->IsEnabled() && !(*it)->HasFlag(wxPG_PROP_READONLY)) last = *it;
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(open(last)) << "Shift+Tab on the first row";
  testing_support::SendAtOnce({Pressed(WXK_TAB), Typed("R6"), Pressed(WXK_RETURN)});
  EXPECT_TRUE(PumpUntil([&] { return field(1) == L"R6"; })) << "Tab on the last row; 参考编号 holds " << field(1);
  EXPECT_EQ(Xml(*component).find('X'), std::string::npos) << Xml(*component);
}

// The text pane's rows and its edit box in one round of Tab: the box, 旋转
// (a list), 颜色 (a list with a button), 字体 (a text with a button), and
// back to the box; Shift+Tab goes round the other way. Keys typed after
// each Tab are the open row's; rows left by Tab without a change keep the
// text as it was, unmarked.
TEST_F(PropertyWindow, TabGoesRoundTheTextPanesBoxAndRows) {
  using testing_support::Pressed;
  using testing_support::Typed;
  CKestrolinView* view = Open("editor/view_sheet.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc* sheet = view->ActiveSheet();
  auto made = std::make_unique<CDrawText>(sheet, CDrawText::kText);
  made->point1 = {90, 60};
  made->text = L"T1";
  made->RecalcExtent();
  CDrawText* text = made.get();
  std::unique_ptr<CDrawingObject> owned = std::move(made);
  sheet->AddObject(owned);
  view->GetDocument()->Modify(false);
  ASSERT_TRUE(Pick(view, *text, Middle(*text)));
  CPaneWindow& pane = *Toolbar().Shown();
  ASSERT_NE(pane.TextBox(), nullptr);
  const std::string before = Xml(*text);
  const auto at = [this, &pane](int32_t key) {
    return PumpUntil([this, &pane, key] {
      return Grid().GetSelection() == pane.Property(key) && Grid().IsEditorFocused();
    });
  };
  testing_support::Click(*pane.TextBox());
  ASSERT_TRUE(PumpUntil([&pane] { return pane.TextBox()->HasFocus(); }));
  for (const int32_t key : {CEditDlgTextEdit::kRotation, CEditDlgTextEdit::kColour, CEditDlgTextEdit::kFont}) {
    testing_support::SendAtOnce({Pressed(WXK_TAB)});
    EXPECT_TRUE(at(key)) << "Tab to row " << key;
  }
  testing_support::SendAtOnce({Pressed(WXK_TAB)});
  EXPECT_TRUE(PumpUntil([&pane] { return pane.TextBox()->HasFocus(); })) << "Tab on the last row";
  for (const int32_t key : {CEditDlgTextEdit::kFont, CEditDlgTextEdit::kColour, CEditDlgTextEdit::kRotation}) {
    testing_support::SendAtOnce({Pressed(WXK_TAB, wxMOD_SHIFT)});
    EXPECT_TRUE(at(key)) << "Shift+Tab to row " << key;
  }
  testing_support::SendAtOnce({Pressed(WXK_TAB, wxMOD_SHIFT), Typed("2")});
  EXPECT_TRUE(PumpUntil([text] { return text->text == L"2"; })) << "Shift+Tab on the first row: the box holds "
                                                                 << pane.TextBox()->GetValue();
  EXPECT_TRUE(view->GetDocument()->IsModified());
  Command(ID_VIEW_UNDO);
  Settle();
  EXPECT_EQ(Xml(*static_cast<CDrawText*>(FirstOfType(view, object_kinds::kText.typeCode))), before);
  EXPECT_FALSE(view->GetDocument()->IsModified()) << "a row left by Tab without a change";
}

// The description box shows the text of the row picked in the grid, and
// nothing of a row of the component picked before.
TEST_F(PropertyWindow, DescriptionBoxForgetsTheRowsOfTheComponentBefore) {
  CKestrolinView* view = Open("../../examples/more_bus_masters.dsn");
  ASSERT_NE(view, nullptr);
  CDrawMethod* first = nullptr;
  CDrawMethod* other = nullptr;
  for (const auto& object : view->ActiveSheet()->objects) {
    if (object->GetType() != object_kinds::kMethod.typeCode) continue;
    auto* component = static_cast<CDrawMethod*>(object.get());
    if (component->ReferenceText() == L"U1") first = component;
    if (component->ReferenceText() == L"U3") other = component;
  }
  ASSERT_NE(first, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(Pick(view, *first, Middle(*first)));
  wxPGProperty* check = Grid().GetPropertyByLabel(L"Check");
  ASSERT_NE(check, nullptr);
  Grid().EnsureVisible(check);
  Settle();
  const wxRect row = Grid().GetPropertyRect(check, check);
  // The click goes on the row's name, right of the grid's margin. The first
  // click may only bring the window to the front: the row is clicked until
  // it is picked.
  bool described = false;
  for (int click = 0; click < 4 && !described; ++click) {
    testing_support::ClickAt(Grid(), Grid().CalcScrolledPosition(row.GetPosition()) +
                                          wxPoint(Grid().GetMarginWidth() + 10, row.height / 2));
    described = PumpUntil([this] { return Description().Contains(L"Read the busy flag"); },
                          testing_support::kDeadlineMs / 4);
  }
  ASSERT_TRUE(described) << Description();
  ASSERT_TRUE(Pick(view, *other, Middle(*other)));
  EXPECT_EQ(Description(), L"");
}

// Ctrl+L and Ctrl+R turn a component by the orientation codes of the
// design files: a quarter turn anticlockwise from code 0 is code 6 (mirror,
// then swap the axes), which the pane shows as 左 with 镜像 on; turned back
// it is code 0 again, and two quarter turns clockwise make code 5 (下 with
// 镜像 on), a half turn.
TEST_F(PropertyWindow, RotationShowsTheOrientationCodesDirectionAndMirrorBit) {
  CKestrolinView* view = Open("simulate/test_model.dsn");
  ASSERT_NE(view, nullptr);
  auto* component = static_cast<CDrawMethod*>(FirstOfType(view, object_kinds::kMethod.typeCode));
  ASSERT_NE(component, nullptr);
  ASSERT_EQ(component->rotate, 0);
  const auto turned = [&](int command, int rotate, const wchar_t* direction, const wchar_t* mirror) {
    Command(command);
    ASSERT_TRUE(PumpUntil([&] { return component->rotate == rotate; })) << int(component->rotate);
    ASSERT_TRUE(Pick(view, *component, Middle(*component)));
    const Rows rows = GridRows();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[3], (std::pair<std::wstring, std::wstring>{L"方向", direction})) << rotate;
    EXPECT_EQ(rows[4], (std::pair<std::wstring, std::wstring>{L"镜像", mirror})) << rotate;
  };
  ASSERT_TRUE(Pick(view, *component, Middle(*component)));
  turned(ID_ROTATE_LEFT, 6, L"左", L"True");
  turned(ID_ROTATE_RIGHT, 0, L"上", L"False");
  turned(ID_ROTATE_RIGHT, 3, L"右", L"False");
  turned(ID_ROTATE_RIGHT, 5, L"下", L"True");
}

TEST_F(PropertyWindow, ChangedModelFileIsLoadedByTheNextRun) {
  CKestrolinView* view = Open("simulate/test_model.dsn");
  ASSERT_NE(view, nullptr);
  auto* component = static_cast<CDrawMethod*>(FirstOfType(view, object_kinds::kMethod.typeCode));
  ASSERT_TRUE(Pick(view, *component, Middle(*component)));
  EXPECT_TRUE(Toolbar().Shown()->Property(CEditDlgMethodEdit::kSimFile)->HasFlag(wxPG_PROP_READONLY));
  Change(CEditDlgMethodEdit::kUnlock, wxVariant(true));
  Change(CEditDlgMethodEdit::kSimFile, wxVariant(L"NoSuchModel"));
  EXPECT_EQ(component->fields[3].value, L"NoSuchModel");
  Command(ID_SIM_START);
  const auto hasLine = [this](const wxString& part) {
    for (const wxString& line : Lines(OutputTab::Status))
      if (line.Contains(part)) return true;
    return false;
  };
  EXPECT_TRUE(hasLine(L"NoSuchModel")) << Lines(OutputTab::Status).back();
  // While running the rows are read-only, and an edit that reaches the pane
  // is refused and the component shown again.
  EXPECT_TRUE(PumpUntil([&] {
    return Toolbar().Shown()->Property(CEditDlgMethodEdit::kReference)->HasFlag(wxPG_PROP_READONLY);
  }));
  Change(CEditDlgMethodEdit::kSimFile, wxVariant(L"Other"));
  EXPECT_EQ(component->fields[3].value, L"NoSuchModel");
  Command(ID_SIM_STOP);
  EXPECT_TRUE(PumpUntil([&] {
    return !Toolbar().Shown()->Property(CEditDlgMethodEdit::kReference)->HasFlag(wxPG_PROP_READONLY);
  }));
  Change(CEditDlgMethodEdit::kSimFile, wxVariant(L"TestModel"));
  Command(ID_SIM_START);
  EXPECT_TRUE(hasLine(L"/model/TestModel.so)"));
  Command(ID_SIM_STOP);
  Change(CEditDlgMethodEdit::kUnlock, wxVariant(false));
}

TEST_F(PropertyWindow, WireWidthIsHeldAndEmptySpaceHidesTheWindow) {
  CKestrolinView* view = nullptr;
  CDrawingObject* wire = PickFirstWire(view);
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(Toolbar().GetTitle(), wxString(wire->GetDisplayName()) + L" 选项");
  Change(CEditDlgLine::kNormalStyle, wxVariant(false));
  for (const auto& [entered, held] : {std::pair{150L, 99L}, {0L, 1L}, {3L, 3L}}) {
    Change(CEditDlgLine::kWidth, wxVariant(entered));
    EXPECT_EQ(Toolbar().Shown()->Property(CEditDlgLine::kWidth)->GetValue().GetLong(), held);
  }
  const auto& line = static_cast<const CDrawLine&>(*wire);
  EXPECT_EQ(ResolveEntry(view->ActiveSheet()->options.styles, line.styleIndex).thickness, 3);
  // The spin buttons step within 1 to 10.
  Change(CEditDlgLine::kWidth, wxVariant(10L));
  EXPECT_EQ(testing_support::SpinRow(Grid(), *Toolbar().Shown()->Property(CEditDlgLine::kWidth), true), 10);
  Change(CEditDlgLine::kWidth, wxVariant(3L));
  EXPECT_NE(Xml(*wire).find("style="), std::string::npos);
  // Empty space far from every object.
  const wxSize client = view->Window()->GetClientSize();
  testing_support::ClickAt(*view->Window(), wxPoint(40, client.y - 40));
  EXPECT_TRUE(PumpUntil([&] { return !Toolbar().IsShown(); }));
  EXPECT_EQ(Toolbar().GetTitle(), "Tool");
}

TEST_F(PropertyWindow, WireColourRowTakesThePickedColour) {
  CKestrolinView* view = nullptr;
  CDrawingObject* wire = PickFirstWire(view);
  ASSERT_NE(wire, nullptr);
  Change(CEditDlgLine::kNormalStyle, wxVariant(false));
  struct Case {
    const wchar_t* entry;
    wxColour answer;  // of the colour chooser
    COLORREF pen;
  };
  const auto& line = static_cast<const CDrawLine&>(*wire);
  for (const Case& c : {Case{L"Red", wxColour(), 0x0000FF}, Case{L"更多颜色", wxColour(0x12, 0x34, 0x56), 0x563412}}) {
    testing_support::ColourChooserAnswer chooser(c.answer);
    testing_support::ChooseColourEntry(Grid(), *Toolbar().Shown()->Property(CEditDlgLine::kColour), c.entry);
    Settle();
    EXPECT_EQ(ResolveEntry(view->ActiveSheet()->options.styles, line.styleIndex).color, c.pen) << c.entry;
  }
}

TEST_F(PropertyWindow, EnterAndEscapeLeaveThePaneAsItIs) {
  CKestrolinView* view = nullptr;
  CDrawingObject* wire = PickFirstWire(view);
  ASSERT_NE(wire, nullptr);
  CPaneWindow* shown = Toolbar().Shown();
  Grid().SetFocus();
  wxUIActionSimulator keys;
  keys.Char(WXK_RETURN);
  keys.Char(WXK_ESCAPE);
  Settle();
  EXPECT_TRUE(Toolbar().IsShown());
  EXPECT_EQ(Toolbar().Shown(), shown);
  EXPECT_EQ(Panes().line.Object(), wire);
}

TEST_F(PropertyWindow, NoteAndPowerPanes) {
  CKestrolinView* view = Open("editor/view_sheet.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc* sheet = view->ActiveSheet();
  auto made = std::make_unique<CDrawNoteText>(sheet, CDrawNoteText::kNote);
  made->point1 = {90, 60};
  made->point2 = {150, 90};
  made->text = L"note";
  CDrawingObject* note = made.get();
  std::unique_ptr<CDrawingObject> owned = std::move(made);
  sheet->AddObject(owned);
  ASSERT_TRUE(Pick(view, *note, {120, 75}));
  EXPECT_EQ(Toolbar().GetTitle(), L"多行文本 选项");
  ExpectBoxAboveTheGrid(*Toolbar().Shown());
  EXPECT_EQ(Toolbar().Shown()->TextBox()->GetValue(), L"note");
  Toolbar().Shown()->TextBox()->SetValue(L"changed");
  EXPECT_EQ(static_cast<CDrawNoteText*>(note)->text, L"changed");
  Change(CEditDlgNoteText::kLineWidth, wxVariant(150L));
  EXPECT_EQ(Toolbar().Shown()->Property(CEditDlgNoteText::kLineWidth)->GetValue().GetLong(), 99L);
  EXPECT_EQ(GridRows().front(), (std::pair<std::wstring, std::wstring>{L"样式", L"圆角矩形"}));
}

// A click in a pane's text field gives it the keys, also while the keys
// are with the main window (no window manager, or one that leaves the
// property window inactive when clicked): what is typed reaches the
// object, and Ctrl+A and Delete act on the field's text, not on the sheet,
// as Delete does once a row's edit is taken.
TEST_F(PropertyWindow, APanesTextFieldTakesTheKeysWhenClicked) {
  CKestrolinView* view = Open("editor/view_sheet.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc* sheet = view->ActiveSheet();
  const auto add = [sheet](std::unique_ptr<CDrawingObject> made) {
    CDrawingObject* object = made.get();
    sheet->AddObject(made);
    return object;
  };
  auto note = std::make_unique<CDrawNoteText>(sheet, CDrawNoteText::kNote);
  note->point1 = {90, 60};
  note->point2 = {150, 90};
  note->text = L"note";
  auto* noteText = &note->text;
  CDrawingObject* noteObject = add(std::move(note));
  auto text = std::make_unique<CDrawText>(sheet, CDrawText::kText);
  text->point1 = {40, 130};
  text->text = L"TXT";
  text->RecalcExtent();
  auto* textText = &text->text;
  CDrawingObject* textObject = add(std::move(text));
  auto label = std::make_unique<CDrawLabel>(sheet);
  label->text = L"NET1";
  label->connection = {100, 115};
  label->Layout();
  auto* labelText = &label->text;
  CDrawingObject* labelObject = add(std::move(label));
  auto power = std::make_unique<CDrawPower>(sheet);
  power->point1 = power->point2 = {170, 120};
  power->text = L"VCC";
  power->LayoutText();
  auto* powerText = &power->text;
  CDrawingObject* powerObject = add(std::move(power));
  CDrawPin* pin = AddPin(*sheet, {180, 70});
  auto* pinName = &pin->name;
  CDrawingObject* pinObject = pin;
  const auto* powerBox = &static_cast<CDrawPower*>(powerObject)->textBox;
  struct Case {
    const char* pane;
    CDrawingObject* object;
    Point at;          // where it is picked
    int32_t row;       // the grid row clicked, or 0: the edit box
    std::wstring* value;
  };
  const Case cases[] = {
      {"note", noteObject, {120, 75}, 0, noteText},
      {"text", textObject, Middle(*textObject), 0, textText},
      {"label", labelObject, Middle(*labelObject), 0, labelText},
      {"power", powerObject, {(powerBox->x1 + powerBox->x2) / 2, (powerBox->y1 + powerBox->y2) / 2}, 1, powerText},
      {"pin", pinObject, {195, 70}, 1, pinName},
  };
  const size_t objects = sheet->objects.size();
  wxUIActionSimulator keys;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pane);
    // The keys are with the main window, the property window hidden.
    testing_support::ClickAt(*view->Window(), wxPoint(40, view->Window()->GetClientSize().y - 40));
    ASSERT_TRUE(PumpUntil([&] { return !Toolbar().IsShown(); }));
    frame_->Raise();
    ASSERT_TRUE(PumpUntil([&] { return frame_->IsActive(); }));
    ASSERT_TRUE(Pick(view, *c.object, c.at));
    wxWindow* field = nullptr;
    if (c.row == 0) {
      field = Toolbar().Shown()->TextBox();
      testing_support::Click(*field);
    } else {
      wxPGProperty& row = *Toolbar().Shown()->Property(c.row);
      const wxRect rect = Grid().GetPropertyRect(&row, &row);
      testing_support::ClickAt(Grid(), Grid().CalcScrolledPosition(rect.GetPosition()) +
                                           wxPoint(Grid().GetSplitterPosition() + 20, rect.height / 2));
      ASSERT_TRUE(PumpUntil([this] { return Grid().GetEditorControl() != nullptr; }));
      field = Grid().GetEditorControl();
    }
    ASSERT_TRUE(PumpUntil([field] { return field->HasFocus(); }));
    auto& entry = dynamic_cast<wxTextEntry&>(*field);
    keys.Text("Q7");
    ASSERT_TRUE(PumpUntil([&entry] { return entry.GetValue().Contains("Q7"); })) << entry.GetValue();
    keys.Char('A', wxMOD_CONTROL);
    keys.Char(WXK_DELETE);
    ASSERT_TRUE(PumpUntil([&entry] { return entry.GetValue().empty(); })) << entry.GetValue();
    keys.Text("R5");
    if (c.row != 0) keys.Char(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&c] { return *c.value == L"R5"; }));
    // A row's edit taken, Delete stays in the window: the sheet's objects
    // are not edited from there.
    keys.Char(WXK_DELETE);
    Settle();
    ASSERT_EQ(sheet->objects.size(), objects);
    EXPECT_EQ(*c.value, L"R5");
  }
}

// The text tool by mouse and keyboard: a click on the sheet with the box
// empty places nothing and puts the caret in the box; the text typed there
// is placed by the next click, and the box offers the next number.
TEST_F(PropertyWindow, TextToolPlacesTheTypedText) {
  CKestrolinView* view = Open("editor/view_sheet.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  const size_t objects = sheet.objects.size();
  Command(object_kinds::kText.placeCommand);
  ASSERT_TRUE(PumpUntil([&] { return Toolbar().IsShown() && Panes().Current() == &Panes().textEdit; }));
  EXPECT_EQ(Toolbar().GetTitle(), L"文本 选项");
  ExpectBoxAboveTheGrid(*Toolbar().Shown());
  wxTextCtrl& box = *Toolbar().Shown()->TextBox();
  ClickOn(view, {150, 120});
  EXPECT_TRUE(PumpUntil([&box] { return box.HasFocus(); }));
  EXPECT_EQ(sheet.objects.size(), objects);
  wxUIActionSimulator keys;
  keys.Text("D7");
  ASSERT_TRUE(PumpUntil([&box] { return box.GetValue() == "D7"; }));
  ClickOn(view, {150, 120});
  ASSERT_TRUE(PumpUntil([&] { return sheet.objects.size() == objects + 1; }));
  const auto* placed = dynamic_cast<const CDrawText*>(sheet.objects.back().get());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->text, L"D7");
  EXPECT_DOUBLE_EQ(placed->point1.x, 150);
  EXPECT_DOUBLE_EQ(placed->point1.y, 120);
  EXPECT_TRUE(PumpUntil([&box] { return box.GetValue() == "D8"; }));
}

// Right after a text is placed, with the text tool still placing and the
// keys in its pane's box, Ctrl+S saves the design as it does from the sheet.
TEST_F(PropertyWindow, CtrlSSavesWhileTheTextToolsBoxHasTheKeys) {
  CKestrolinView* view = OpenCopy("editor/view_sheet.dsn", "texts.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc& sheet = *view->ActiveSheet();
  const size_t objects = sheet.objects.size();
  Command(object_kinds::kText.placeCommand);
  ASSERT_TRUE(PumpUntil([&] { return Toolbar().IsShown() && Panes().Current() == &Panes().textEdit; }));
  wxTextCtrl& box = *Toolbar().Shown()->TextBox();
  ClickOn(view, {150, 120});
  ASSERT_TRUE(PumpUntil([&box] { return box.HasFocus(); }));
  wxUIActionSimulator keys;
  keys.Text("D7");
  ASSERT_TRUE(PumpUntil([&box] { return box.GetValue() == "D7"; }));
  ClickOn(view, {150, 120});
  ASSERT_TRUE(PumpUntil([&] { return sheet.objects.size() == objects + 1; }));
  ASSERT_TRUE(PumpUntil([&box] { return box.GetValue() == "D8"; }));
  ASSERT_TRUE(view->GetDocument()->IsModified());
  keys.Char('S', wxMOD_CONTROL);
  ASSERT_TRUE(PumpUntil([view] { return !view->GetDocument()->IsModified(); }));
  std::ifstream saved(CopyPath("texts.dsn"), std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
  EXPECT_NE(file.find(">D7<"), std::string::npos);
  // The box kept its text: the key was a shortcut, not typing.
  EXPECT_EQ(box.GetValue(), "D8");
}

TEST_F(PropertyWindow, RectangleRowsShowItsLineAndFill) {
  CKestrolinView* view = Open("editor/view_sheet.dsn");
  ASSERT_NE(view, nullptr);
  CDrawingObject* box = FirstOfType(view, object_kinds::kRectangle.typeCode);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Pick(view, *box, box->point1));
  EXPECT_EQ(Toolbar().GetTitle(), L"多边形 选项");
  Rows rows;
  for (const auto& row : GridRows())
    if (row.first != L"颜色") rows.push_back(row);
  EXPECT_EQ(rows, (Rows{{L"透明", L"False"}, {L"宽度", L"3"}, {L"样式", L"实线"},
                        {L"闭合", L"False"}, {L"填充", L"True"}, {L"样式", L"实心"}}));
  EXPECT_FALSE(Toolbar().Shown()->Property(CEditDlgPolygon::kClosed)->IsEnabled());
}

TEST_F(PropertyWindow, LabelPaneTakesTextAndDirection) {
  CKestrolinView* view = Open("editor/view_sheet.dsn");
  ASSERT_NE(view, nullptr);
  CKestrolinDoc* sheet = view->ActiveSheet();
  auto made = std::make_unique<CDrawLabel>(sheet);
  made->text = L"NET1";
  made->connection = {100, 80};
  made->Layout();
  CDrawLabel* label = made.get();
  std::unique_ptr<CDrawingObject> owned = std::move(made);
  sheet->AddObject(owned);
  ASSERT_TRUE(Pick(view, *label, Middle(*label)));
  auto& window = static_cast<CLabelPaneWindow&>(*Toolbar().Shown());
  EXPECT_EQ(window.TextBox()->GetValue(), L"NET1");
  // The window is as large as the pane it shows.
  EXPECT_EQ(Toolbar().GetClientSize(), window.GetSize());
  wxRadioButton& left = window.DirectionButton(2);
  left.SetValue(true);
  wxCommandEvent chosen(wxEVT_RADIOBUTTON, left.GetId());
  chosen.SetEventObject(&left);
  left.ProcessWindowEvent(chosen);
  window.TextBox()->SetValue(L"NET2");
  EXPECT_EQ(label->direction, 2);
  EXPECT_EQ(label->text, L"NET2");
}

TEST_F(PropertyWindow, PinRowsAndHeldLength) {
  CKestrolinView* view = Open("editor/view_sheet.dsn");
  ASSERT_NE(view, nullptr);
  CDrawPin* pin = AddPin(*view->ActiveSheet(), {100, 70});
  ASSERT_TRUE(Pick(view, *pin, {115, 70}));
  EXPECT_EQ(Toolbar().GetTitle(), L"引脚 选项");
  EXPECT_EQ(GridRows(), (Rows{{L"名称", L"CLK"}, {L"编号", L"7"}, {L"编号位移X", L"0"},
                              {L"编号位移Y", L"0"}, {L"长度", L"30"}, {L"宽度", L"1"},
                              {L"方向", L"右"}, {L"形状", L"普通"}, {L"电气类型", L"输出"},
                              {L"默认电平", L"高"}, {L"触发类型", L"无"}, {L"控制器", L"无"},
                              {L"引脚类型", L"无"}, {L"显示名称", L"True"},
                              {L"显示编号", L"True"}, {L"名称居中", L"False"}}));
  for (const auto& [entered, stored] : {std::pair{3L, 5}, {0L, 0}, {40L, 40}}) {
    Change(CEditDlgPinEdit::kLength, wxVariant(entered));
    EXPECT_EQ(pin->length, stored) << entered;
  }
  Change(CEditDlgPinEdit::kWidth, wxVariant(50L));
  EXPECT_EQ(pin->thickness, 10);
  EXPECT_EQ(Toolbar().Shown()->Property(CEditDlgPinEdit::kWidth)->GetValue().GetLong(), 50L);
}

TEST_F(PropertyWindow, ChoosingThePowerToolShowsItsPane) {
  ASSERT_NE(Open("editor/view_sheet.dsn"), nullptr);
  Command(ID_ADD_POWER);
  EXPECT_TRUE(PumpUntil([&] { return Toolbar().IsShown(); }));
  EXPECT_EQ(Toolbar().GetTitle(), L"电源 选项");
  EXPECT_EQ(Panes().Current(), &Panes().powerEdit);
}

// Without a window manager the keys follow the pointer until a window is
// given them. A click on a component under the place where the window shows
// leaves the keys with the design window: the window appears under the
// pointer, and the next key still rotates the component, as a key typed
// after the pointer has passed over the window does. (The window took the
// keys, so that 仿真 › 预置数据... was disabled and keys went to its rows.)
TEST_F(PropertyWindow, ShowingUnderThePointerLeavesTheKeysWithTheView) {
  CKestrolinView* view = Open("simulate/test_model.dsn");
  ASSERT_NE(view, nullptr);
  auto* component = static_cast<CDrawMethod*>(FirstOfType(view, object_kinds::kMethod.typeCode));
  ASSERT_NE(component, nullptr);
  // Away from the component and clear of the scroll bars.
  const wxPoint empty(10, view->Window()->GetClientSize().y / 2);
  // The window has shown once; the user has put it over the component.
  ASSERT_TRUE(Pick(view, *component, Middle(*component)));
  testing_support::ClickAt(*view->Window(), empty);
  ASSERT_TRUE(PumpUntil([&] { return !Toolbar().IsShown(); }));
  const ViewTransform& t = view->ActiveSheet()->viewTransform;
  const Point middle = Middle(*component);
  const wxPoint at = view->Window()->ClientToScreen(wxPoint(
      static_cast<int>((middle.x - t.originX) * t.zoom), static_cast<int>((middle.y - t.originY) * t.zoom)));
  Toolbar().Move(at - wxPoint(Toolbar().GetSize().x / 2, 20));
  ASSERT_TRUE(PumpUntil([&] { return Toolbar().GetScreenRect().Contains(at); }));

  // The keys follow the pointer, which rests on the design window.
  testing_support::LetTheKeysFollowThePointer();
  wxUIActionSimulator mouse;
  mouse.MouseMove(view->Window()->ClientToScreen(empty));
  ASSERT_TRUE(PumpUntil([&] { return frame_->IsActive() && wxWindow::FindFocus() == view->Window(); }));

  ClickOn(view, middle);
  ASSERT_TRUE(PumpUntil([&] { return Panes().Current()->Object() == component && Toolbar().IsShown(); }));
  ASSERT_TRUE(testing_support::WaitUntilDrawn(Toolbar()));
  ASSERT_TRUE(Toolbar().GetScreenRect().Contains(wxGetMousePosition()));
  EXPECT_EQ(wxWindow::FindFocus(), view->Window());
  const uint8_t turned = component->rotate;
  wxUIActionSimulator keys;
  keys.Char('R');
  EXPECT_TRUE(PumpUntil([&] { return component->rotate != turned; })) << "the key R did not turn it";
  EXPECT_EQ(wxWindow::FindFocus(), view->Window());
  // The pointer passing over the window leaves the keys where they are.
  mouse.MouseMove(Toolbar().GetScreenRect().GetBottomRight() - wxPoint(5, 5));
  Settle();
  mouse.MouseMove(view->Window()->ClientToScreen(empty));
  Settle();
  EXPECT_EQ(wxWindow::FindFocus(), view->Window());
  // Where no window has the keys any more (the window the user clicked
  // into has gone), they are given to the window the pointer brings them
  // to, and stay there: the window showing again under the pointer leaves
  // them with the design window.
  testing_support::Click(*Toolbar().Shown()->Grid());
  ASSERT_TRUE(PumpUntil([&] { return Toolbar().IsActive(); }));
  testing_support::ClickAt(*view->Window(), empty);
  ASSERT_TRUE(PumpUntil([&] { return !Toolbar().IsShown() && frame_->IsActive(); }));
  ClickOn(view, middle);
  ASSERT_TRUE(PumpUntil([&] { return Toolbar().IsShown(); }));
  ASSERT_TRUE(testing_support::WaitUntilDrawn(Toolbar()));
  EXPECT_EQ(wxWindow::FindFocus(), view->Window());
}

// The property window and a floating finder follow the frame only while
// the property window shows.
TEST_F(PropertyWindow, FollowsTheFrameOnlyWhileShown) {
  CKestrolinView* view = Open("editor/view_sheet.dsn");
  ASSERT_NE(view, nullptr);
  Command(ID_VIEW_FINDER);
  wxAuiPaneInfo& finder = frame_->Pane(ID_VIEW_FINDERWND);
  finder.Float().FloatingPosition(wxPoint(1050, 700));
  frame_->DockManager().Update();
  ASSERT_TRUE(PumpUntil([&finder] { return finder.frame != nullptr && finder.frame->IsShownOnScreen(); }));
  const wxPoint finderAt = finder.frame->GetPosition();
  const wxPoint hidden = Toolbar().GetPosition();
  const auto moved = std::make_shared<bool>(false);
  frame_->Bind(wxEVT_MOVE, [moved](wxMoveEvent& event) {
    *moved = true;
    event.Skip();
  });
  frame_->Move(frame_->GetPosition() + wxPoint(30, 20));
  ASSERT_TRUE(PumpUntil([moved] { return *moved; }));
  EXPECT_EQ(Toolbar().GetPosition(), hidden);
  EXPECT_EQ(finder.frame->GetPosition(), finderAt);
  CDrawingObject* wire = FirstOfType(view, object_kinds::kWire.typeCode);
  ASSERT_TRUE(Pick(view, *wire, OnWire(*wire)));
  const wxPoint shown = Toolbar().GetPosition();
  frame_->Move(frame_->GetPosition() + wxPoint(-40, 10));
  // The first move while shown carries both windows by the frame's whole
  // displacement since the last followed one.
  EXPECT_TRUE(PumpUntil([&] { return Toolbar().GetPosition() == shown + wxPoint(-10, 30); }))
      << Toolbar().GetPosition().x << "," << Toolbar().GetPosition().y;
  EXPECT_TRUE(PumpUntil([&] { return finder.frame->GetPosition() == finderAt + wxPoint(-10, 30); }))
      << finder.frame->GetPosition().x << "," << finder.frame->GetPosition().y;
}

}  // namespace
