/*
 * Checks CDrawSquare, which serves as rectangle or ellipse depending on the kind given to its
 * constructor. Objects hold indices into the sheet's style and fill tables, so the file tests
 * follow how attributes and stored numbers become such indices. The hit tests compare hollow and
 * filled shapes, and the placing tests drive the sheet's current tool from first click to the
 * finished object and the change to the selection editor. Calls that finish a placement also
 * replace that tool, so it is fetched from the sheet again afterwards.
 */
#include "schematic/draw_square.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/stream_memory.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_styles.h"
#include "schematic/recording_canvas.h"
#include "tests/common/golden_text.h"
#include "tests/schematic/box_sheet.h"
#include "tests/schematic/fake_text_metrics.h"

namespace {

using testing_support::BoxSheet;
using testing_support::ReadElement;
using testing_support::WriteElement;

// FindOrAdd returns an equal entry's index if there is one, so tests also use this helper to look
// an entry up: a missing one would be added under a new index, and the comparison would fail. A
// fileIndex of -1 leaves the entry without a file number.
int16_t AddFill(CKestrolinDoc& sheet, int32_t style, COLORREF colour, int16_t fileIndex = -1) {
  auto entry = std::make_unique<ListOfFillStyles>();
  entry->fillStyle = style;
  entry->color = colour;
  return sheet.options.fills.FindOrAdd(std::move(entry), fileIndex);
}

int16_t AddStyle(CKestrolinDoc& sheet, int32_t style, int32_t width, COLORREF colour,
                 int16_t fileIndex = -1) {
  auto entry = std::make_unique<ListOfStyles>();
  entry->style = style;
  entry->thickness = width;
  entry->color = colour;
  return sheet.options.styles.FindOrAdd(std::move(entry), fileIndex);
}

// Both indices are set here and replace the defaults that the constructor takes from the sheet.
// The corners are kept as given, so tests can pass them in reverse.
std::unique_ptr<CDrawSquare> Box(CKestrolinDoc& sheet, int32_t kind, Point a, Point b,
                                 int16_t line = 0, int16_t fill = 0) {
  auto box = std::make_unique<CDrawSquare>(&sheet, kind);
  box->point1 = a;
  box->point2 = b;
  box->lineStyleIndex = line;
  box->fillStyleIndex = fill;
  return box;
}

TEST(DrawSquare, KindsAnswerTheirRegisterEntries) {
  BoxSheet fixture;
  const CDrawSquare ellipse(&fixture.sheet, CDrawSquare::kEllipse);
  const CDrawSquare rectangle(&fixture.sheet, CDrawSquare::kRectangle);
  EXPECT_EQ(ellipse.GetType(), 135);
  EXPECT_EQ(ellipse.GetDisplayName(), L"椭圆形");
  EXPECT_EQ(ellipse.GetPlaceCommand(), 32799);
  EXPECT_EQ(rectangle.GetType(), 136);
  EXPECT_EQ(rectangle.GetDisplayName(), L"多边形");
  EXPECT_EQ(rectangle.GetPlaceCommand(), 32800);
  EXPECT_TRUE(rectangle.HasProperties());
  EXPECT_TRUE(rectangle.awaitingFirstClick);
}

// Coordinates are divided by 5, so -7 becomes -1.4 and 33 becomes 6.6, and the corners are written
// unsorted. Reading into the same sheet finds the pen and the fill already in the tables, which is
// why the indices, and with them the bytes, come out the same.
TEST(DrawSquare, WritesItsElementAndReadsItBackToTheSameBytes) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  const int16_t line = AddStyle(sheet, 2, 3, 0x0000FF);
  const int16_t fill = AddFill(sheet, 4, 0x00FF80);
  const auto box = Box(sheet, CDrawSquare::kRectangle, {10, -2.5}, {-7, 33}, line, fill);
  const std::string written = WriteElement(*box);
  EXPECT_EQ(written, platform::FormatC("<RECTANGLE a='2.00000,-0.50000' b='-1.40000,6.60000' "
                                       "style='%d' fill='%d' lstyle='2' lthickness='3' "
                                       "lcolor='0000FF' fstyle='4' fcolor='00FF80'/>\r\n",
                                       line, fill));

  CDrawSquare read(&sheet, CDrawSquare::kRectangle);
  ReadElement(read, written);
  EXPECT_EQ(WriteElement(read), written);
  EXPECT_TRUE(read.IsEqual(*box));
  PENDATA pen{};
  FILLDATA brush{};
  ASSERT_TRUE(read.GetPenRecord(pen));
  ASSERT_TRUE(read.GetBrushRecord(brush));
  EXPECT_EQ(pen.width, 3);
  EXPECT_EQ(brush.color, 0x00FF80u);

  const auto ellipse = Box(sheet, CDrawSquare::kEllipse, {0, 0}, {5, 5});
  // rfind with position 0 can match only at the very start, so this checks how the text begins.
  EXPECT_EQ(WriteElement(*ellipse).rfind("<ELLIPSE a=", 0), 0u);
}

TEST(DrawSquare, ReadingResolvesTheFilesStylesInTwoSteps) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  // Entries the tables already hold must lose their file numbers before the file's own 5 and 7 are
  // added, as otherwise a number could belong to two entries.
  sheet.options.styles.Untag();
  sheet.options.fills.Untag();
  // The file's style 5 and fill 7, as the sheet reader tags them.
  const int16_t stored = AddStyle(sheet, 1, 2, 0xFF0000, 5);
  const int16_t storedFill = AddFill(sheet, 3, 0x123456, 7);

  CDrawSquare box(&sheet, CDrawSquare::kRectangle);
  ReadElement(box,
              "<RECTANGLE a=\"0,0\" b=\"10,10\" style=\"5\" fill=\"7\" lstyle=\"2\" "
              "lthickness=\"3\" lcolor=\"0000FF\"/>");
  // The mapped style became the default of rectangles through an untagged
  // copy; the object took the style its own attributes give.
  const int16_t copy = AddStyle(sheet, 1, 2, 0xFF0000);
  // An entry with a file number and an equal one without are kept apart, so the lookup above does
  // not return stored.
  EXPECT_NE(copy, stored);
  EXPECT_EQ(sheet.options.typeStyles[136], copy);
  EXPECT_EQ(box.lineStyleIndex, AddStyle(sheet, 2, 3, 0x0000FF));
  // Without fstyle the mapped fill stays.
  EXPECT_EQ(box.fillStyleIndex, storedFill);

  // fstyle -1 means that the element brings no fill of its own, so fcolor is ignored and the fill
  // found through 7 stays.
  CDrawSquare unfilled(&sheet, CDrawSquare::kEllipse);
  ReadElement(unfilled, "<ELLIPSE fill=\"7\" fstyle=\"-1\" fcolor=\"00FF00\"/>");
  EXPECT_EQ(unfilled.fillStyleIndex, storedFill);
  // fstyle 0 does count as a fill, so the limit lies between -1 and 0. The stored number 9 is
  // unknown here and cannot supply one.
  CDrawSquare filled(&sheet, CDrawSquare::kEllipse);
  ReadElement(filled, "<ELLIPSE fill=\"9\" fstyle=\"0\" fcolor=\"00FF00\"/>");
  EXPECT_EQ(filled.fillStyleIndex, AddFill(sheet, 0, 0x00FF00));
  // Unknown stored indices map to 0; the pen defaults to {0, 1, 0}.
  EXPECT_EQ(filled.lineStyleIndex, AddStyle(sheet, 0, 1, 0));
}

// Equal x and equal y values make the rectangle a click. Dragging over x 30 to 60 and y 10 to 40
// stays inside the box and crosses no side, while stretching it to x = 120 crosses the right side
// at 100. A filled rectangle needs no crossing.
TEST(DrawSquare, RectangleHitTests) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  // Entry 0 holds a fill, but index 0 never fills.
  sheet.options.fills.fillStyle = 0;
  const int16_t fill = AddFill(sheet, 0, 0xFF);
  const int16_t thin = AddStyle(sheet, 0, -2, 0);
  const auto hollow = Box(sheet, CDrawSquare::kRectangle, {100, 50}, {0, 0});
  const auto solid = Box(sheet, CDrawSquare::kRectangle, {100, 50}, {0, 0}, 0, fill);
  const auto faint = Box(sheet, CDrawSquare::kRectangle, {100, 50}, {0, 0}, thin);

  // A click anywhere in the box meets an unfilled rectangle; a drag rectangle
  // must cross a side.
  EXPECT_TRUE(hollow->IntersectsRect(40, 40, 20, 20));
  EXPECT_FALSE(hollow->IntersectsRect(30, 60, 10, 40));
  EXPECT_TRUE(hollow->IntersectsRect(30, 120, 10, 40));
  EXPECT_TRUE(solid->IntersectsRect(30, 60, 10, 40));
  EXPECT_FALSE(hollow->IntersectsRect(101, 120, 10, 40));
  EXPECT_FALSE(hollow->IntersectsRect(-20, -1, 10, 40));

  // The nearest side of the hollow box is y = 0, 20 away; the others are 30, 40 and 60 away. Far
  // outside, a fixed 100 is returned instead of a measurement.
  EXPECT_DOUBLE_EQ(hollow->DistanceTo({40, 20}), 20);
  EXPECT_DOUBLE_EQ(solid->DistanceTo({40, 20}), 0);
  EXPECT_DOUBLE_EQ(hollow->DistanceTo({500, 500}), 100);
  EXPECT_DOUBLE_EQ(hollow->DistanceTo({103, 25}), 3);
  // A width of 0 or less puts the object further away by its magnitude.
  EXPECT_DOUBLE_EQ(faint->DistanceTo({40, 20}), 22);
}

// These distances are not geometric. The centre is 30 from the nearest point of the outline and
// (120, 30) is 40 from it, yet both answer 50. On the outline the answer is 0, and inside a filled
// ellipse it is 0 as well.
TEST(DrawSquare, EllipseHitTests) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  const int16_t fill = AddFill(sheet, 0, 0xFF);
  const auto hollow = Box(sheet, CDrawSquare::kEllipse, {0, 0}, {80, 60});
  const auto solid = Box(sheet, CDrawSquare::kEllipse, {0, 0}, {80, 60}, 0, fill);

  EXPECT_DOUBLE_EQ(hollow->DistanceTo({40, 30}), 50);
  EXPECT_DOUBLE_EQ(solid->DistanceTo({40, 30}), 0);
  EXPECT_DOUBLE_EQ(hollow->DistanceTo({80, 30}), 0);
  EXPECT_DOUBLE_EQ(hollow->DistanceTo({120, 30}), 50);

  // A click at the centre meets even a hollow ellipse, and so does a rectangle that encloses it
  // completely.
  EXPECT_TRUE(hollow->IntersectsRect(40, 40, 30, 30));
  EXPECT_TRUE(hollow->IntersectsRect(-10, 90, -10, 70));
  EXPECT_TRUE(hollow->IntersectsRect(70, 100, 25, 35));
  // The box's corner lies outside the ellipse.
  EXPECT_FALSE(hollow->IntersectsRect(75, 100, 55, 70));
}

// With a width of 0 one half-axis is 0, so a formula that divides by the half-axes has no result,
// and plain distance to the line is expected. When both sizes are 0 the distance is to the point:
// offsets 3 and 4 give 5.
TEST(DrawSquare, FlatEllipseIsMeasuredAsItsLine) {
  BoxSheet fixture;
  const auto flat = Box(fixture.sheet, CDrawSquare::kEllipse, {10, 0}, {10, 50});
  EXPECT_DOUBLE_EQ(flat->DistanceTo({10, 20}), 0);
  EXPECT_DOUBLE_EQ(flat->DistanceTo({13, 20}), 3);
  EXPECT_TRUE(flat->IntersectsRect(5, 15, 20, 30));
  EXPECT_FALSE(flat->IntersectsRect(11, 15, 20, 30));
  const auto dot = Box(fixture.sheet, CDrawSquare::kEllipse, {10, 10}, {10, 10});
  EXPECT_DOUBLE_EQ(dot->DistanceTo({13, 14}), 5);
}

// The ellipse has the rectangle's box with its corners reversed, no fill and an offset of 100, so
// the trace shows sorting and shifting apart from the pen they share.
TEST(DrawSquare, DrawsWithTheModesColoursAndTheOffset) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  const int16_t fill = AddFill(sheet, 2, 0x00FF00);
  const int16_t line = AddStyle(sheet, 1, 2, 0x000080);
  const auto rectangle = Box(sheet, CDrawSquare::kRectangle, {10, 10}, {50, 30}, line, fill);
  const auto ellipse = Box(sheet, CDrawSquare::kEllipse, {50, 30}, {10, 10}, line, 0);
  ellipse->offset = {100, 0};
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics, {0, 0, 400, 300});
  ViewTransform zoom2;
  zoom2.zoom = 2;
  {
    // The inner block ends the context before the trace is compared, so whatever its destructor
    // does to the canvas is included.
    CContext context(&canvas, zoom2, nullptr);
    for (int32_t mode : {0, 1, 2}) {
      canvas.Comment(platform::FormatC("mode %d", mode));
      rectangle->Draw(context, mode, 0xFFFF, 1);
      ellipse->Draw(context, mode, 0xFFFF, 1);
    }
    canvas.Comment("selection");
    rectangle->DrawSelection(context);
  }
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                canvas.Trace(), std::string(KESTROLIN_FIXTURES_DIR) + "/boxes/square_draw.txt"),
            "");
}

// A stand-in for the selection editor that ends a box placement.
class EditTool : public CDrawingObject {
 public:
  using CDrawingObject::CDrawingObject;
  int32_t GetType() const override { return 128; }
};

TEST(DrawSquare, PlacesByTwoClicksAndHandsOverToTheSelectionEditor) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  // The factory is called when a placement ends. Returning a type of its own, 128, lets the last
  // check tell the new tool from the rectangle tool.
  sheet.newEditTool = [](CKestrolinDoc& owner) { return std::make_unique<EditTool>(&owner); };
  sheet.SetCurrentTool(std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kRectangle));
  CDrawingObject* tool = sheet.GetCurrentTool();

  // Before the first click a move must not touch the points, so point2 stays at 0.
  tool->PlaceMove({5, 5}, {5, 5});
  EXPECT_EQ(tool->point2.x, 0);
  EXPECT_FALSE(tool->PlaceFinish({0, 0}, {0, 0}));  // not begun: placing ends
  // The first point of the pair becomes the corner: point1.x is expected to be 10, not 11.
  tool->PlaceClick({10, 20}, {11, 21});
  tool->PlaceMove({18, 28}, {18, 28});
  // The release is 8 from the placed corner in x and in y, so nothing is added and the tool keeps
  // waiting for the second click.
  tool->PlaceDragRelease({18, 28}, {18, 28});  // a drag of 10 or less is a click
  EXPECT_TRUE(sheet.objects.empty());
  EXPECT_FALSE(tool->awaitingFirstClick);

  // This click puts the object on the sheet and changes the current tool, so the pointer in tool
  // must not be used from here on.
  tool->PlaceClick({60, 40}, {60, 40});
  ASSERT_EQ(sheet.objects.size(), 1u);
  CDrawingObject* placed = sheet.objects.front().get();
  EXPECT_EQ(placed->GetType(), 136);
  EXPECT_DOUBLE_EQ(placed->point1.x, 10);
  EXPECT_DOUBLE_EQ(placed->point2.y, 40);
  // The new object replaces the former selection and is its sole member.
  EXPECT_EQ(sheet.selection, std::set<CDrawingObject*>{placed});
  // The addition is an undo step of its own.
  ASSERT_FALSE(sheet.undoSteps.empty());
  ASSERT_EQ(sheet.undoSteps.back().entries.size(), 1u);
  EXPECT_EQ(sheet.undoSteps.back().entries.front().kind, UndoEntry::kAdded);
  ASSERT_NE(sheet.GetCurrentTool(), nullptr);
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), 128);
}

// A drag of 11 along y is enough even with no width at all, so a flat ellipse can be placed this
// way.
TEST(DrawSquare, DragReleaseBeyondTenUnitsPlaces) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  sheet.SetCurrentTool(std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kEllipse));
  CDrawingObject* tool = sheet.GetCurrentTool();
  tool->PlaceClick({0, 0}, {0, 0});
  tool->PlaceMove({0, 11}, {0, 11});
  // PlaceFinish on a begun box drops it and answers true, so placing goes on and the next click
  // sets a new first corner. Before a first click the answer is false.
  EXPECT_TRUE(tool->PlaceFinish({0, 11}, {0, 11}));  // begun: the tool restarts
  EXPECT_TRUE(sheet.objects.empty());
  tool->PlaceClick({0, 0}, {0, 0});
  tool->PlaceMove({0, 11}, {0, 11});
  tool->PlaceDragRelease({0, 11}, {0, 11});
  ASSERT_EQ(sheet.objects.size(), 1u);
  EXPECT_EQ(sheet.objects.front()->GetType(), 135);
  ASSERT_NE(sheet.GetCurrentTool(), nullptr);
  EXPECT_EQ(sheet.GetCurrentTool()->GetType(), 128);
}

// Defaults flow both ways: the constructor copies them from the sheet's slots for type 136, and
// ShowProperties writes the object's line style back. Each step uses a different number, so an
// assertion cannot pass on a leftover value.
TEST(DrawSquare, TakesAndGivesTheSheetsDefaultsOfItsKind) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  sheet.options.typeStyles[136] = 3;
  sheet.options.typeFills[136] = 4;
  CDrawSquare box(&sheet, CDrawSquare::kRectangle);
  EXPECT_EQ(box.lineStyleIndex, 3);
  EXPECT_EQ(box.fillStyleIndex, 4);
  box.lineStyleIndex = 7;
  box.ShowProperties(1);
  EXPECT_EQ(sheet.options.typeStyles[136], 7);
  EXPECT_EQ(box.paneShown, 1);
  sheet.options.typeFills[136] = 9;
  // ApplyDefaults takes the line style as well, but that slot has held the object's own 7 since
  // ShowProperties, so only the fill changes visibly.
  box.ApplyDefaults();
  EXPECT_EQ(box.fillStyleIndex, 9);
  EXPECT_EQ(box.lineStyleIndex, 7);
}

// Clone hands a free copy to the caller, whereas CommitCopy gives the copy to the sheet and
// returns a borrowed pointer. CommitCopy also sets the source waiting for a first click again, so
// one tool can place several objects.
TEST(DrawSquare, CopiesCarryTheStylesAndReleaseTheTool) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  const auto box = Box(sheet, CDrawSquare::kEllipse, {1, 2}, {3, 4}, 5, 6);
  box->awaitingFirstClick = false;
  const std::unique_ptr<CDrawingObject> clone = box->Clone();
  EXPECT_TRUE(clone->IsEqual(*box));
  CDrawingObject* copy = box->CommitCopy();
  ASSERT_EQ(sheet.objects.size(), 1u);
  EXPECT_EQ(copy, sheet.objects.front().get());
  EXPECT_EQ(WriteElement(*copy), WriteElement(*box));
  EXPECT_TRUE(box->awaitingFirstClick);
}

TEST(DrawSquare, ReadsTheOlderBinaryBody) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  sheet.options.styles.Untag();
  // The style is stored under file number 12, by which the record refers to it; the object must
  // end up with the table index. No fill gets a file number here, so the expected fill index is 0.
  const int16_t stored = AddStyle(sheet, 1, 1, 0, 12);
  const uint8_t body[] = {0xAA, 0xBB, 10, 0,  0, 0, 0xEC, 0xFF, 0xFF, 0xFF, 30,
                          0,    0,    0,  40, 0, 0, 0,    12,   0,    99,   0};
  CStreamMemory stream;
  stream.Write(body, sizeof body);
  CDrawSquare box(&sheet, CDrawSquare::kRectangle);
  // The corners are taken over as sheet units, without the factor of 5 that the element form uses.
  EXPECT_EQ(box.LoadBinary(stream), 2);
  EXPECT_DOUBLE_EQ(box.point1.x, 10);
  EXPECT_DOUBLE_EQ(box.point1.y, -20);
  EXPECT_DOUBLE_EQ(box.point2.y, 40);
  EXPECT_EQ(box.lineStyleIndex, stored);
  EXPECT_EQ(box.fillStyleIndex, 0);
}

TEST(DrawSquare, MarksItsStylesUsed) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  const int16_t line = AddStyle(sheet, 3, 3, 3);
  const int16_t fill = AddFill(sheet, 3, 3);
  // The box is a temporary that is gone after this statement; the marks remain because they are
  // kept in the sheet's tables.
  Box(sheet, CDrawSquare::kRectangle, {0, 0}, {1, 1}, line, fill)->MarkResourcesUsed();
  EXPECT_EQ(sheet.options.styles.Resolve(line).used, 1);
  EXPECT_EQ(sheet.options.fills.Resolve(fill).used, 1);
  // The fill table object is itself entry 0. It must stay unmarked when another fill is in use.
  EXPECT_EQ(sheet.options.fills.used, 0);
}

}  // namespace
