// The placed component's side of the host interface: properties from its
// fields, and a model's frames built from the symbol's graphic groups.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/symbol_record.h"
#include "schematic/context.h"
#include "schematic/draw_bus_slash.h"
#include "schematic/draw_junction.h"
#include "schematic/draw_label.h"
#include "schematic/draw_line.h"
#include "schematic/draw_meta_file.h"
#include "schematic/draw_method.h"
#include "schematic/draw_no_connect.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_polygon.h"
#include "schematic/draw_power.h"
#include "schematic/draw_square.h"
#include "schematic/draw_text.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_styles.h"
#include "schematic/recording_canvas.h"
#include "tests/schematic/component_sheets.h"

namespace {

// `kind` is what the typed getters match: 1 is decimal, 2 boolean and 3 hexadecimal. With the
// default 0 a field is plain text.
CComponentField Field(int32_t id, const wchar_t* name, const wchar_t* value, int32_t kind = 0) {
  CComponentField field;
  field.id = id;
  field.name = name;
  field.value = value;
  field.pt = kind;
  return field;
}

// A rectangle of the symbol drawing with its own pen and fill.
std::unique_ptr<CDrawSquare> Box(CKestrolinDoc& sheet, Point a, Point b, PENDATA pen,
                                 FILLDATA fill) {
  auto box = std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kRectangle);
  box->awaitingFirstClick = false;
  box->point1 = a;
  box->point2 = b;
  // The styles are given as values here, not as indices into the sheet's tables.
  box->ownAttributes.pen = pen;
  box->ownAttributes.fill = fill;
  return box;
}

// A component whose symbol has three graphic groups, ready for a run. Group 0 is the body, one box
// of 40 x 20; group 1 is a cell of two boxes; group 2 is a segment of one box of 10 x 10. The
// tests count on this: drawing group 1 adds two graphics and drawing group 2 adds one.
class HostComponent : public ::testing::Test {
 protected:
  HostComponent() {
    testing_support::PrepareSheet(sheet, window);
    OwnedObjectList body;
    body.push_back(Box(sheet, {0, 0}, {40, 20}, {0, 1, 0x000000}, {-1, 0}));
    auto symbol = testing_support::MakeSymbol(sheet, L"PANEL", std::move(body));
    OwnedObjectList cell;
    // The cell's boxes differ on purpose: the first has a coloured pen of width 2 and a green
    // fill, the second a thin black pen and no fill (style -1).
    cell.push_back(Box(sheet, {0, 0}, {5, 5}, {1, 2, 0x0000FF}, {0, 0x00FF00}));
    cell.push_back(Box(sheet, {1, 1}, {4, 4}, {0, 1, 0}, {-1, 0}));
    symbol->symbolSheets.push_back(std::move(cell));
    OwnedObjectList segment;
    segment.push_back(Box(sheet, {0, 0}, {10, 10}, {0, 1, 0}, {-1, 0}));
    symbol->symbolSheets.push_back(std::move(segment));
    // The body and the two parts added above: groups 0 to 2.
    symbol->partsPerPackage = 3;
    component = std::make_unique<CDrawMethod>(
        &sheet, testing_support::AddSymbol(sheet, std::move(symbol)), 0);
    // The lookups depend on the order as well as the ids: two fields are named Colour, at
    // positions 4 (hexadecimal) and 6 (decimal), and no field has the id 3.
    component->fields = {Field(1, L"Name", L"PANEL"),       Field(2, L"Ref", L"U7"),
                         Field(4, L"SimFile", L"Panel.dll"), Field(5, L"SimParam", L"8"),
                         Field(100, L"Colour", L"FF00", 3),  Field(101, L"Count", L" -12abc", 1),
                         Field(102, L"Colour", L"12", 1),    Field(103, L"On", L"0", 2),
                         Field(104, L"Blank", L"", 2),       Field(105, L"Twice", L"00", 2),
                         Field(106, L"Prefixed", L"0x10", 3), Field(107, L"Plain", L"80", 3),
                         Field(108, L"Huge", L" FFFFFFFFF", 3), Field(109, L"Tiny", L"-FFFFFFFFF", 3),
                         Field(110, L"Letters", L"zz", 3)};
    // Must follow the symbol and the fields, as it makes the group graphics from the symbol.
    component->PrepareForRun();
  }

  const ListOfStyles& StyleOf(const CDrawingObject& object) {
    // The index is unsigned in the object and signed for the lookup, so 0xFFFF becomes -1.
    return ResolveEntry(sheet.options.styles, static_cast<int16_t>(object.GetLineStyleIndex()));
  }
  const ListOfFillStyles& FillOf(const CDrawingObject& object) {
    return ResolveEntry(sheet.options.fills, static_cast<int16_t>(object.GetFillStyleIndex()));
  }
  // What the view draws for `graphic`.
  const CDrawingObject& Drawn(const FrameGraphic& graphic) {
    return component->Host().painter.ObjectOf(graphic);
  }

  // The sheet is prepared with the window and the component points to the sheet, so they are
  // declared in this order and destroyed in reverse.
  testing_support::FakeMeasuringWindow window;
  CKestrolinDoc sheet{nullptr};
  std::unique_ptr<CDrawMethod> component;
};

TEST_F(HostComponent, TypedPropertiesTakeTheFirstFieldOfTheirKind) {
  struct Case {
    const wchar_t* name;
    int32_t id;
    // Each case goes through both lookups, by name and by id, and expects the same answer from
    // them.
    BOOL (CDrawMethod::*byName)(LPCWSTR, INT*);
    BOOL (CDrawMethod::*byId)(INT, INT*);
    BOOL found;
    INT value;
  };
  const auto hex = &CDrawMethod::GetPropertyHex;
  const auto hexId = &CDrawMethod::GetPropertyHexById;
  const auto bool_ = &CDrawMethod::GetPropertyBool;
  const auto boolId = &CDrawMethod::GetPropertyBoolById;
  const auto dec = &CDrawMethod::GetPropertyDecimal;
  const auto decId = &CDrawMethod::GetPropertyDecimalById;
  // Names match without regard to case. Numbers skip leading blanks and end at the first character
  // that does not fit, so " -12abc" is -12, and "zz" is found with the value 0. Nine hexadecimal
  // digits overflow and are held at INT_MAX or INT_MIN. A boolean is not read as a number: "0" is
  // false but "00" is true.
  const Case cases[] = {
      {L"colour", 100, hex, hexId, TRUE, 0xFF00},
      {L"COLOUR", 102, dec, decId, TRUE, 12},  // the hexadecimal field is passed over
      {L"Count", 101, dec, decId, TRUE, -12},
      {L"On", 103, bool_, boolId, TRUE, 0},
      {L"Blank", 104, bool_, boolId, TRUE, 1},
      {L"Twice", 105, bool_, boolId, TRUE, 1},
      {L"Prefixed", 106, hex, hexId, TRUE, 16},
      {L"Plain", 107, hex, hexId, TRUE, 128},
      {L"Huge", 108, hex, hexId, TRUE, INT_MAX},
      {L"Tiny", 109, hex, hexId, TRUE, INT_MIN},
      {L"Letters", 110, hex, hexId, TRUE, 0},
      {L"On", 103, hex, hexId, FALSE, 77},  // a field of another kind
      {L"Absent", 999, dec, decId, FALSE, 77},
  };
  for (const Case& c : cases) {
    // No field holds 77, so finding it afterwards shows that a failed lookup leaves the caller's
    // variable alone.
    INT value = 77;
    EXPECT_EQ((component.get()->*c.byName)(c.name, &value), c.found) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
    value = 77;
    EXPECT_EQ((component.get()->*c.byId)(c.id, &value), c.found) << c.id;
    EXPECT_EQ(value, c.value) << c.id;
  }
}

TEST_F(HostComponent, TextPropertiesAreNewCopiesExceptTheMissingOnesConstant) {
  const LPWSTR first = component->GetPropertyString(L"simparam");
  const LPWSTR second = component->GetPropertyStringById(5);
  EXPECT_STREQ(first, L"8");
  // Compares the addresses: each request makes a new copy, even for the same field.
  EXPECT_NE(first, second);
  EXPECT_STREQ(component->GetReference(), L"U7");
  EXPECT_STREQ(component->GetComponentName(), L"PANEL");
  const LPWSTR missing = component->GetPropertyString(L"Absent");
  EXPECT_STREQ(missing, L"");
  // Again the addresses: a missing property gives the same constant by name and by id.
  EXPECT_EQ(component->GetPropertyStringById(999), missing);
  // The copies are the component's to free after the run; the constant is
  // not among them.
  EXPECT_EQ(component->Host().handedTexts.Count(), 4u);
  // Frees the copies, so `first` and `second` must not be read after this.
  component->ReleaseHostTexts();

  EXPECT_EQ(component->FindProperty(L"NAME"), 0);
  // The result is the position in the field list, not the id. The first of two equal names wins,
  // while the id 102 leads to the second, at position 6.
  EXPECT_EQ(component->FindProperty(L"Colour"), 4);
  EXPECT_EQ(component->FindProperty(L"Absent"), -1);
  EXPECT_EQ(component->FindPropertyById(102), 6);
  EXPECT_EQ(component->FindPropertyById(3), -1);
  EXPECT_EQ(component->GetPropertyCount(), 15);
}

TEST_F(HostComponent, DrawingAGroupClonesItsObjectsInTheGivenStyles) {
  const PENDATA pen{2, 3, 0x112233};
  const FILLDATA fill{4, 0x445566};
  const TEXTDATA text{L"8", 0x0000FF};
  component->DrawGroup(1, &pen, &fill, &text, 7, 9);
  // One graphic for each box of the cell.
  ASSERT_EQ(component->Host().dynamicGraphics.size(), 2u);
  for (const FrameGraphic& graphic : component->Host().dynamicGraphics) {
    const CDrawingObject& clone = Drawn(graphic);
    EXPECT_EQ(clone.offset.x, 7);
    EXPECT_EQ(clone.offset.y, 9);
    EXPECT_EQ(StyleOf(clone).style, 2);
    EXPECT_EQ(StyleOf(clone).thickness, 3);
    EXPECT_EQ(StyleOf(clone).color, 0x112233u);
    EXPECT_EQ(FillOf(clone).fillStyle, 4);
    EXPECT_EQ(FillOf(clone).color, 0x445566u);
  }
  EXPECT_EQ(component->Host().currentGroup, 1);

  // Without a pen and a fill the clones keep their own, entered into the
  // sheet's tables; a fill of a negative style changes nothing.
  component->Host().dynamicGraphics.front().fillStyle = 0;
  const FILLDATA none{-1, 0x999999};
  // Adds two more graphics, so the first box of this drawing is at position 2, and that of the
  // drawing after it at position 4.
  component->DrawGroupFilled(1, &none, 0, 0);
  const CDrawingObject& own = Drawn(*std::next(component->Host().dynamicGraphics.begin(), 2));
  EXPECT_EQ(StyleOf(own).style, 1);
  EXPECT_EQ(StyleOf(own).thickness, 2);
  EXPECT_EQ(StyleOf(own).color, 0x0000FFu);
  // With a fill of style -1 the box ends at index 0, although its source is filled green. The next
  // drawing passes no fill at all, and the green is there.
  EXPECT_EQ(own.GetFillStyleIndex(), 0);
  component->DrawGroupAt(1, 0, 0);
  const CDrawingObject& filled =
      Drawn(*std::next(component->Host().dynamicGraphics.begin(), 4));
  EXPECT_EQ(FillOf(filled).fillStyle, 0);
  EXPECT_EQ(FillOf(filled).color, 0x00FF00u);
}

TEST_F(HostComponent, AGroupTheSymbolLacksDrawsNothing) {
  // Group 2 is the last one the symbol has. The calls for 3 and -1 add no graphic and also leave
  // the current group at 2, so the size read below is still that of the segment.
  component->DrawGroupAt(2, 0, 0);
  component->DrawGroupAt(3, 0, 0);
  component->DrawGroupAt(-1, 0, 0);
  EXPECT_EQ(component->Host().dynamicGraphics.size(), 1u);
  EXPECT_EQ(component->Host().currentGroup, 2);
  double size[2];
  ASSERT_TRUE(component->GetCurrentGroupRect(size));
  EXPECT_EQ(size[0], 10);
}

TEST_F(HostComponent, EndFrameAppendsAnUndrawnMarkerInTheCurrentPen) {
  component->SetLineColor(0x0A0B0C);
  component->SetLineWidth(4);
  // Ended before any fill is set, so that the two markers can be compared: the first has fill
  // index 0, the second the fill set in between.
  component->EndFrame();
  component->SetFillStyle(2);
  component->SetFillColor(0x010203);
  void* node = component->EndFrame();
  // Nothing was drawn, so both graphics are markers: even an empty frame gets one, and the frame
  // count goes by ended frames.
  ASSERT_EQ(component->Host().dynamicGraphics.size(), 2u);
  EXPECT_EQ(component->GetFrameCount(), 2);
  const CDrawingObject& marker = *component->Host().dynamicGraphics.back().object;
  // What EndFrame returns is the marker itself, which stays in the component's list.
  EXPECT_EQ(node, &marker);
  EXPECT_EQ(marker.GetType(), 136);
  EXPECT_EQ(reinterpret_cast<intptr_t>(marker.GetUserData()), -1);
  EXPECT_EQ(marker.point2.x, 10);
  EXPECT_EQ(marker.point2.y, 10);
  EXPECT_EQ(StyleOf(marker).color, 0x0A0B0Cu);
  EXPECT_EQ(StyleOf(marker).thickness, 4);
  EXPECT_EQ(component->Host().dynamicGraphics.front().object->GetFillStyleIndex(), 0);
  EXPECT_EQ(FillOf(marker).fillStyle, 2);
  EXPECT_EQ(FillOf(marker).color, 0x010203u);
}

TEST_F(HostComponent, FramesNobodyPaintsAreDroppedOldestFirst) {
  for (int frame = 0; frame < 20; ++frame) {
    // The left edge carries the frame's number, so the front graphic tells which frame is the
    // oldest one left.
    component->AddRectangleAt(frame, 0, frame + 1, 1, 0, 0);
    component->EndFrame();
  }
  EXPECT_EQ(component->GetFrameCount(), CDrawMethod::kQueuedFrameLimit);
  // Each frame is a rectangle and its marker.
  EXPECT_EQ(component->Host().dynamicGraphics.size(), 2u * CDrawMethod::kQueuedFrameLimit);
  // With a limit of 5, for example, frames 0 to 14 would be gone and the front rectangle would
  // start at x = 15.
  EXPECT_EQ(component->Host().dynamicGraphics.front().object->point1.x,
            20 - CDrawMethod::kQueuedFrameLimit);
}

// Graphics of groups drawn again after frames were dropped look as the
// group holds them in the styles given now: nothing of the model's earlier
// pens, fills and texts stays with them.
TEST_F(HostComponent, GroupsDrawnAgainAfterDroppedFramesLookAsNew) {
  // Gives group 2 a text beside its box, since a text takes the model's wording and colour as
  // well. release() hands the object over to the group.
  auto label = std::make_unique<CDrawText>(&sheet, CDrawText::kText);
  label->text = L"OFF";
  label->color = 0x010101;
  component->Host().graphicGroups[2].push_back(label.release());
  const PENDATA pen{2, 3, 0x112233};
  const FILLDATA fill{4, 0x445566};
  const TEXTDATA text{L"ON", 0x0000FF};
  // Twice the limit fills the queue and has frames dropped already, so each further frame pushes
  // out exactly one.
  for (int frame = 0; frame < 2 * CDrawMethod::kQueuedFrameLimit; ++frame) {
    component->DrawGroup(1, &pen, &fill, &text, frame, 0);
    component->DrawGroup(2, &pen, &fill, &text, frame, 0);
    component->EndFrame();
  }
  // Taken when the queue is full, so the difference below belongs to the one frame that is
  // dropped.
  const uint64_t destroyed = CDrawingObject::DestroyedCount();
  component->DrawGroupAt(1, 3, 4);
  component->DrawGroupAt(2, 3, 4);
  component->EndFrame();
  // The oldest frame's marker and its label, which had the model's text.
  EXPECT_EQ(CDrawingObject::DestroyedCount(), destroyed + 2);

  // The last frame is five graphics long: the cell's two boxes, the segment's box, the label and
  // the marker.
  auto copy = std::prev(component->Host().dynamicGraphics.end(), 5);
  const CDrawingObject& filledBox = Drawn(*copy++);
  EXPECT_EQ(filledBox.offset.x, 3);
  EXPECT_EQ(filledBox.offset.y, 4);
  EXPECT_EQ(StyleOf(filledBox).color, 0x0000FFu);
  EXPECT_EQ(FillOf(filledBox).color, 0x00FF00u);
  // The unfilled box is back in its source's fill.
  const CDrawingObject& unfilledBox = Drawn(*copy++);
  EXPECT_EQ(StyleOf(unfilledBox).thickness, 1);
  // Compared with the source in the group, as the index itself depends on what the sheet's table
  // holds.
  EXPECT_EQ(unfilledBox.GetFillStyleIndex(),
            component->Host().graphicGroups[1].back()->GetFillStyleIndex());
  EXPECT_NE(FillOf(unfilledBox).fillStyle, 4);
  // The segment's own pen has width 1; 3 would be left over from the model's pen.
  EXPECT_EQ(StyleOf(Drawn(*copy)).thickness, 1);
  ++copy;
  const auto* copiedLabel = static_cast<const CDrawText*>(&Drawn(*copy));
  // The earlier frames drew this label as "ON" in the model's colour; the group's own text must
  // not have been changed by that.
  EXPECT_EQ(copiedLabel->text, L"OFF");
  EXPECT_EQ(copiedLabel->color, 0x010101u);
  EXPECT_EQ(copiedLabel->offset.x, 3);

  // The end of a run deletes the copies kept for drawing with the frames.
  component->DiscardCompleteFrames();
  EXPECT_EQ(component->GetFrameCount(), 0);
  EXPECT_TRUE(component->Host().dynamicGraphics.empty());
  EXPECT_EQ(component->Host().painter.KeptCopies(), 0u);
}

// A run that starts while a frame is unfinished replaces the group graphics
// that frame draws: the frame still draws as before.
TEST_F(HostComponent, AnUnfinishedFrameOutlivesTheGroupsItDraws) {
  const PENDATA pen{2, 3, 0x112233};
  const FILLDATA fill{4, 0x445566};
  // No EndFrame follows, so the frame is still open when the next run prepares its groups.
  component->DrawGroup(1, &pen, &fill, nullptr, 7, 9);
  // Makes the groups anew. The graphics above refer to the objects of the old ones, which must
  // therefore stay alive as long as the frame does.
  component->PrepareForRun();
  ASSERT_EQ(component->Host().dynamicGraphics.size(), 2u);
  const CDrawingObject& first = Drawn(component->Host().dynamicGraphics.front());
  // The cell's first box is 5 wide; the second, from 1 to 4, is 3 wide. Reading these sizes shows
  // that the old boxes can still be reached.
  EXPECT_EQ(first.point2.x - first.point1.x, 5);
  EXPECT_EQ(first.offset.x, 7);
  EXPECT_EQ(first.offset.y, 9);
  EXPECT_EQ(StyleOf(first).color, 0x112233u);
  EXPECT_EQ(FillOf(first).color, 0x445566u);
  const CDrawingObject& second = Drawn(component->Host().dynamicGraphics.back());
  EXPECT_EQ(second.point2.x - second.point1.x, 3);
}

// A dot matrix draws one group in runs of one pen and fill; a run may be
// broken by another style or by a shape the model added itself.
TEST_F(HostComponent, AFramePaintsAsItsGraphicsDrawnOneByOne) {
  const PENDATA red{0, 1, 0x0000FF};
  const FILLDATA redFill{0, 0x0000FF};
  const PENDATA green{0, 1, 0x00FF00};
  const FILLDATA greenFill{0, 0x00FF00};
  // Two drawings in equal styles form a run. What follows breaks it in turn by a shape of the
  // model's own, a change of colours, a missing fill and another group.
  component->DrawGroup(2, &red, &redFill, nullptr, 0, 0);
  component->DrawGroup(2, &red, &redFill, nullptr, 10, 0);
  component->SetLineColor(0xFF0000);
  component->SetFillStyle(0);
  component->SetFillColor(0xFF0000);
  component->AddRectangleAt(0, 0, 5, 5, 15, 0);
  component->DrawGroup(2, &red, &redFill, nullptr, 20, 0);
  component->DrawGroup(2, &green, &greenFill, nullptr, 30, 0);
  component->DrawGroup(2, &green, nullptr, nullptr, 40, 0);
  component->DrawGroup(1, &green, &greenFill, nullptr, 50, 0);
  component->EndFrame();
  // Belongs to the next, unfinished frame. Painting stops at the first marker, so this drawing
  // must not show up in the trace.
  component->DrawGroup(2, &red, &redFill, nullptr, 60, 0);

  RecordingCanvas painted(window.metrics);
  CContext paintedContext(&painted, ViewTransform{}, nullptr);
  component->Host().painter.Paint(component->Host().dynamicGraphics, paintedContext, 0);
  RecordingCanvas alone(window.metrics);
  CContext aloneContext(&alone, ViewTransform{}, nullptr);
  // The reference picture: each graphic up to the marker drawn separately, without joining any
  // into runs.
  for (const FrameGraphic& graphic : component->Host().dynamicGraphics) {
    if (graphic.IsMarker()) break;
    // A shape the model added has its own object. A graphic of a group has none, so one is made
    // from its source, offset and styles.
    if (graphic.object != nullptr) {
      graphic.object->Draw(aloneContext, 0, 0, 1);
    } else {
      graphic.MakeObject()->Draw(aloneContext, 0, 0, 1);
    }
  }
  EXPECT_EQ(painted.Trace(), alone.Trace());
  // Two empty traces would be equal as well, so this makes sure that something was painted.
  EXPECT_NE(painted.Trace().find("0000FF"), std::string::npos) << painted.Trace();
}

// The sheet's style indices a model's pens and fills take are kept by style:
// a style that changes between frames is drawn as the new style, one drawn
// again as the same entry, and a run started after the sheet's tables were
// made anew looks its styles up again.
TEST_F(HostComponent, GroupsTakeTheStyleOfEachFrameFromTheSheetsTables) {
  struct Case {
    PENDATA pen;
    FILLDATA fill;
  };
  // Each frame changes part of the one before: the colours are swapped, then width and fill style
  // change, then the pen style and the last bit of the fill colour. The fifth repeats the first.
  const Case frames[] = {{{0, 1, 0x0000FF}, {0, 0x00FF00}},
                         {{0, 1, 0x00FF00}, {0, 0x0000FF}},
                         {{0, 3, 0x00FF00}, {2, 0x0000FF}},
                         {{2, 3, 0x00FF00}, {2, 0x0000FE}},
                         {{0, 1, 0x0000FF}, {0, 0x00FF00}}};
  const auto drawAndCheck = [&](const Case& frame) {
    component->DrawGroup(1, &frame.pen, &frame.fill, nullptr, 0, 0);
    component->EndFrame();
    const FrameGraphics& frames = component->Host().dynamicGraphics;
    EXPECT_GE(frames.size(), 3u);
    // The ASSERT macros need a function without a result, so the lambda checks and returns by
    // hand. The cast keeps both returns of one type.
    if (frames.size() < 3) return uint16_t{0};
    // A frame here is two boxes and a marker, so the third graphic from the end is the first box
    // of the newest frame.
    const CDrawingObject& copy = Drawn(*std::prev(frames.end(), 3));
    EXPECT_EQ(StyleOf(copy).style, frame.pen.style);
    EXPECT_EQ(StyleOf(copy).thickness, frame.pen.width);
    EXPECT_EQ(StyleOf(copy).color, frame.pen.color);
    EXPECT_EQ(FillOf(copy).fillStyle, frame.fill.style);
    EXPECT_EQ(FillOf(copy).color, frame.fill.color);
    return copy.GetLineStyleIndex();
  };
  std::vector<uint16_t> indices;
  for (const Case& frame : frames) indices.push_back(drawAndCheck(frame));
  // The same pen gets the same table entry again, even with other styles drawn in between.
  EXPECT_EQ(indices.front(), indices.back());
  EXPECT_NE(indices[0], indices[1]);

  // The frames hold indices into the style tables, so they go before the tables are emptied.
  component->DiscardCompleteFrames();
  sheet.options.styles.RemoveEntries();
  sheet.options.fills.RemoveEntries();
  // Without this the component would go on using the indices it kept by style, which no longer
  // match the emptied tables.
  component->PrepareForRun();
  drawAndCheck(frames[2]);
}

TEST_F(HostComponent, DrawingAttributesKeepOnlyValidStyles) {
  component->SetLineStyle(3);
  // 7 is refused and leaves the 3 in place, just as the fill style -2 below leaves the 6.
  component->SetLineStyle(7);
  component->SetFillStyle(6);
  component->SetFillStyle(-2);
  EXPECT_EQ(component->Host().drawAttributes.pen.style, 3);
  EXPECT_EQ(component->Host().drawAttributes.fill.style, 6);
  component->SetLineColor(0x123456);
  // The line colour is the text colour too; there is no separate call for it here.
  EXPECT_EQ(component->Host().drawAttributes.textColor, 0x123456u);
  // Unlike -2, a fill style of -1 is accepted and means no fill: the ellipse gets fill index 0.
  component->SetFillStyle(-1);
  component->AddEllipseAt(0, 0, 8, 8, 1, 1);
  EXPECT_EQ(component->Host().dynamicGraphics.back().object->GetType(), 135);
  EXPECT_EQ(component->Host().dynamicGraphics.back().object->GetFillStyleIndex(), 0);

  struct FontCase {
    INT points;
    INT height;
  };
  // The height is 4/3 of the point size with the sign turned round: 10 points are 13.33, which
  // gives -13, and 9 points give exactly -12. A negative size comes out positive.
  for (const FontCase& c : {FontCase{10, -13}, FontCase{9, -12}, FontCase{-10, 13}, FontCase{0, 0}}) {
    component->SetFontSize(c.points);
    EXPECT_EQ(component->Host().drawAttributes.font.lfHeight, c.height) << c.points;
  }
  component->SetFontBold(TRUE);
  EXPECT_EQ(component->Host().drawAttributes.font.lfWeight, 700);
  component->SetFontBold(FALSE);
  EXPECT_EQ(component->Host().drawAttributes.font.lfWeight, 400);
  component->SetFontFace(L"A face name that is longer than thirty-one characters");
  // The font record has room for 32 characters with the terminating zero, so the name is cut after
  // 31.
  EXPECT_EQ(component->Host().drawAttributes.font.FaceName(), L"A face name that is longer than");
}

TEST_F(HostComponent, LinesPolygonsAndTextsTakeTheCurrentAttributes) {
  component->SetLineColor(0x0000FF);
  component->SetLineWidth(2);
  component->AddLineAt(10, 20, 30, 5, 1, 1);
  auto* line = static_cast<CDrawPolygon*>(component->Host().dynamicGraphics.back().object);
  // A line is kept as a polygon of two points.
  EXPECT_EQ(line->GetType(), 51);
  EXPECT_EQ(line->point1.x, 10);
  EXPECT_EQ(line->point2.y, 5);
  ASSERT_EQ(line->outline.size(), 2u);
  // The outline is relative to the first point: 30 - 10 = 20 across and 5 - 20 = -15 down.
  EXPECT_EQ(line->outline[1].x, 20);
  EXPECT_EQ(line->outline[1].y, -15);
  EXPECT_EQ(StyleOf(*line).color, 0x0000FFu);
  EXPECT_EQ(StyleOf(*line).thickness, 2);

  POINT2DVECTOR points{nullptr, nullptr, nullptr};
  for (POINT2D p : {POINT2D{0, 0}, POINT2D{8, 0}, POINT2D{4, 6}}) VectorPush(&points, p);
  const double position[2] = {50, 60};
  component->AddPolygon(points, position);  // the host releases the points
  auto* shape = static_cast<CDrawPolygon*>(component->Host().dynamicGraphics.back().object);
  EXPECT_EQ(shape->vertices.size(), 3u);
  // The position is added to the points and not kept as an offset: the x values 0 to 8 become 50
  // to 58, and the offset stays 0.
  EXPECT_EQ(shape->point1.x, 50);
  EXPECT_EQ(shape->point2.x, 58);
  EXPECT_EQ(shape->offset.x, 0);

  // Sets the font's height as it is, without the conversion from points that SetFontSize makes.
  component->SetFontHeight(-20);
  component->AddText(5, 6, 7, 8, L"读数", 3);
  // A null text is taken as an empty one and still adds a graphic. The last argument is the
  // direction: 3 is right and 2 is up.
  component->AddText(5, 6, 0, 0, nullptr, 2);
  auto* right = static_cast<CDrawText*>(std::prev(component->Host().dynamicGraphics.end(), 2)->object);
  auto* up = static_cast<CDrawText*>(component->Host().dynamicGraphics.back().object);
  EXPECT_EQ(right->text, L"读数");
  EXPECT_EQ(right->direction, DirectionRight);
  EXPECT_EQ(right->color, 0x0000FFu);
  EXPECT_EQ(right->offset.y, 8);
  EXPECT_EQ(ResolveEntry(sheet.options.fonts, right->font).font.lfHeight, -20);
  EXPECT_EQ(up->text, L"");
  EXPECT_EQ(up->direction, DirectionUp);
}

// Every kind a symbol part may hold lands where the model puts its group:
// drawn at an offset it looks as a copy moved by that offset, on the sheet
// and inside a turned, mirrored and zoomed component alike.
TEST_F(HostComponent, EveryKindOfAGroupIsDrawnAtTheModelsOffset) {
  struct Case {
    const char* kind;
    std::function<std::unique_ptr<CDrawingObject>()> make;
  };
  // Finishes an object as if it had been placed on the sheet, with its two points set.
  const auto placed = [](std::unique_ptr<CDrawingObject> object, Point a, Point b) {
    object->awaitingFirstClick = false;
    object->point1 = a;
    object->point2 = b;
    return object;
  };
  const std::vector<Case> cases = {
      {"line", [&] { return placed(std::make_unique<CDrawLine>(&sheet, 43), {10, 20}, {30, 20}); }},
      {"rectangle",
       [&] { return Box(sheet, {0, 0}, {10, 5}, {0, 1, 0x0000FF}, {0, 0x00FF00}); }},
      {"ellipse",
       [&] {
         return placed(std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kEllipse), {0, 0}, {8, 6});
       }},
      {"polygon",
       [&] {
         auto polygon = std::make_unique<CDrawPolygon>(&sheet, 43);
         // The three vertices are (0, 0), (10, 0) and (0, 10), relative to point1. The outline is
         // built last, once they are all set.
         polygon->point1 = {5, 5};
         polygon->vertices.resize(3);
         polygon->vertices[1].x = 10;
         polygon->vertices[2].y = 10;
         polygon->BuildOutline();
         return polygon;
       }},
      {"text",
       [&] {
         auto text = std::make_unique<CDrawText>(&sheet, 137);
         text->text = L"T1";
         return placed(std::move(text), {10, 10}, {10, 10});
       }},
      {"note",
       [&] {
         auto note = std::make_unique<CDrawNoteText>(&sheet, 64);
         note->text = L"note";
         return placed(std::move(note), {0, 0}, {40, 20});
       }},
      {"pin",
       [&] {
         auto pin = testing_support::MakePin(sheet, {0, 0}, DirectionRight, L"3", 3);
         pin->show = 3;
         pin->UpdateEndPoint();
         return pin;
       }},
      {"label",
       [&] {
         auto label = std::make_unique<CDrawLabel>(&sheet);
         label->style = 3;
         label->text = L"NET";
         // A label is placed by its connection point, which is why it does not go through
         // `placed`.
         label->connection = {10, 10};
         label->awaitingFirstClick = false;
         return label;
       }},
      {"power",
       [&] {
         auto power = std::make_unique<CDrawPower>(&sheet);
         power->text = L"VCC";
         power->which = 3;
         return placed(std::move(power), {20, 20}, {20, 20});
       }},
      {"bus entry",
       [&] { return placed(std::make_unique<CDrawBusSlash>(&sheet), {20, 20}, {20, 20}); }},
      {"junction",
       [&] { return placed(std::make_unique<CDrawJunction>(&sheet), {5, 5}, {5, 5}); }},
      {"no-connect mark",
       [&] { return placed(std::make_unique<CDrawNoConnect>(&sheet), {5, 5}, {5, 5}); }},
      {"picture",
       [&] { return placed(std::make_unique<CDrawMetaFile>(&sheet), {0, 0}, {20, 10}); }},
  };
  // The two offsets differ, so a mix-up of x and y under the turned transform would show.
  const Point offset{35, 15};
  ViewTransform turned;
  turned.zoom = 2;
  turned.originX = -100;
  turned.originY = -60;
  turned.orientation = 3 | kOrientationMirror;
  // Draws a clone on a fresh canvas and returns the calls as text. The inner block ends the
  // context before the trace is read.
  const auto traced = [&](const CDrawingObject& object, const ViewTransform& transform) {
    RecordingCanvas canvas(window.metrics);
    {
      CContext context(&canvas, transform, nullptr);
      std::unique_ptr<CDrawingObject> drawn = object.Clone();
      drawn->Draw(context, 0, 0xFFFF, 1);
    }
    return canvas.Trace();
  };
  for (const Case& c : cases) {
    const std::unique_ptr<CDrawingObject> source = c.make();
    // Built by hand as a graphic of a group: no object of its own, just the source, the offset and
    // the source's styles.
    const FrameGraphic graphic{nullptr, source.get(), offset, source->GetLineStyleIndex(),
                               source->GetFillStyleIndex()};
    const std::unique_ptr<CDrawingObject> atOffset = graphic.MakeObject();
    const std::unique_ptr<CDrawingObject> moved = source->Clone();
    moved->Move(offset);
    for (const ViewTransform& transform : {ViewTransform{}, turned}) {
      SCOPED_TRACE(c.kind);
      const std::string expected = traced(*moved, transform);
      // The move must be visible in the trace; otherwise the comparison below would hold even if
      // the offset were ignored.
      EXPECT_NE(expected, traced(*source, transform));
      EXPECT_EQ(traced(*atOffset, transform), expected);
    }
  }
}

TEST_F(HostComponent, GroupPositionsAreRelativeToTheBodysTopLeftCorner) {
  const POINT2D body = component->GetGroupPosition(0);
  // The expected values are the group's extent less the body's, which is 40 x 20. For the segment
  // that is 10 - 40 = -30 and 10 - 20 = -10; for the cell, further down, 5 - 40 = -35 and 5 - 20 =
  // -15.
  EXPECT_EQ(body.x, -40);
  EXPECT_EQ(body.y, -20);
  const POINT2D segment = component->GetGroupPosition(2);
  EXPECT_EQ(segment.x, -30);
  EXPECT_EQ(segment.y, -10);
  // A group the symbol lacks gives zero, not an error.
  EXPECT_EQ(component->GetGroupPosition(5).x, 0);

  // Filled with 9 to show that the call writes zeros even when no group has been drawn.
  double position[2] = {9, 9};
  component->GetCurrentGroupPositionOf(position);  // no group drawn yet
  EXPECT_EQ(position[0], 0);
  component->DrawGroupAt(0, 0, 0);
  // Differs from GetGroupPosition(0), which gives -40 for the same group.
  EXPECT_EQ(component->GetCurrentGroupPosition().x, 0);  // group 0 itself gives (0, 0)
  component->DrawGroupAt(1, 0, 0);
  component->GetCurrentGroupPositionOf(position);
  EXPECT_EQ(position[0], -35);
  EXPECT_EQ(position[1], -15);
  double size[2] = {0, 0};
  EXPECT_FALSE(component->GetGroupRect(3, size));
  ASSERT_TRUE(component->GetGroupRect(1, size));
  // The size covers the whole group: the box from 1 to 4 lies inside the one from 0 to 5.
  EXPECT_EQ(size[0], 5);
  EXPECT_EQ(size[1], 5);
}

TEST_F(HostComponent, TheLastChildsCornersWithOrWithoutItsOffset) {
  double first[2] = {0, 0};
  double second[2] = {0, 0};
  // Nothing has been drawn yet, so there is no last child to measure.
  EXPECT_FALSE(component->GetLastChildCorners(first, second, TRUE));
  const double corners[4] = {1, 2, 3, 4};
  const double offset[2] = {5, 6};
  component->AddRectangle(corners, offset);
  ASSERT_TRUE(component->GetLastChildCorners(first, second, FALSE));
  EXPECT_EQ(second[1], 4);
  ASSERT_TRUE(component->GetLastChildCorners(first, second, TRUE));
  // With the offset (5, 6) added, the corners (1, 2) and (3, 4) become (6, 8) and (8, 10).
  EXPECT_EQ(first[0], 6);
  EXPECT_EQ(second[1], 10);
}

}  // namespace
