// The enhanced-metafile player and the metafile picture's turns.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>

#include "pictures_fixtures.h"
#include "schematic/emf_player.h"
#include "schematic/image_metafile.h"

namespace {

// Colours as read back from a surface, 0xRRGGBB. Colours inside records have red and blue
// exchanged, so use kRedRef and kBlueRef there.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Record types used here.
enum : uint32_t {
  kSetWindowExt = 9,
  kSetViewportExt = 11,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kMoveTo = 27,
  kSaveDc = 33,
  kRestoreDc = 34,
  kSetWorldTransform = 35,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrush = 39,
  kEllipse = 42,
  kRectangle = 43,
  kLineTo = 54,
  kBeginPath = 59,
  kEndPath = 60,
  kCloseFigure = 61,
  kFillPath = 62,
  kStretchDiBits = 81,
  kCreateFont = 82,
  kTextOutW = 84,
  kPolyline16 = 87,
  // A type the player does not know, used to check that it is reported and passed over.
  kUnknown = 0x7777,
};

Bytes Box(int32_t l, int32_t t, int32_t r, int32_t b) {
  return ByteWriter{}.I32(l).I32(t).I32(r).I32(b).bytes;
}

// Object slot, style 0 for solid, width as a point whose y is unused, then the colour.
Bytes Pen(uint32_t index, uint32_t colorref, int32_t width = 0) {
  return ByteWriter{}.U32(index).U32(0).I32(width).I32(0).U32(colorref).bytes;
}

// Object slot, style 0 for solid, colour, and a hatch field that a solid brush does not use.
Bytes Brush(uint32_t index, uint32_t colorref) {
  return ByteWriter{}.U32(index).U32(0).U32(colorref).U32(0).bytes;
}

// A body of one 32-bit value. It serves for object slots and also for the mapping and background
// modes.
Bytes Index(uint32_t index) { return ByteWriter{}.U32(index).bytes; }

// The high bit marks a stock object, which needs no create record and no slot. With this pen
// selected, shapes have no outline.
constexpr uint32_t kNullPen = 0x80000008;
constexpr uint32_t kRedRef = 0x0000FF, kBlueRef = 0xFF0000;  // COLORREF 0x00BBGGRR

// EXTTEXTOUTW: bounds, graphics mode, two scales, reference point, count,
// offset of the characters in the record, options, rectangle, offset of the
// spacing, then the characters.
Bytes TextOut(int32_t x, int32_t y, const std::u16string& text, uint32_t count,
              uint32_t offset = 76) {
  // The default offset 76 counts from the start of the record: 8 bytes of type and size, then 68
  // bytes of fixed fields. `count` is separate from the text so that a test can claim more
  // characters than it supplies.
  ByteWriter w;
  w.Append(Box(0, 0, 0, 0)).U32(1).F32(1).F32(1).I32(x).I32(y).U32(count).U32(offset).U32(0);
  w.Append(Box(0, 0, 0, 0)).U32(0);
  for (char16_t c : text) w.U16(c);
  return w.bytes;
}

// A red square filling the top-left quarter of a 100 × 100 frame.
Bytes RedSquareInTopLeft() {
  return EmfBuilder(100, 100)
      .Record(kSelectObject, Index(kNullPen))
      .Record(kCreateBrush, Brush(1, kRedRef))
      .Record(kSelectObject, Index(1))
      .Record(kRectangle, Box(0, 0, 50, 50))
      .Finish();
}

// A 100 × 100 surface with `emf` played into (0, 0)-(100, 100).
struct Played {
  // Owned by this struct and released in its destructor. A copy would release it twice, which is
  // why Play hands out a unique_ptr.
  cairo_surface_t* surface;
  EmfPlayReport report;
  ~Played() { cairo_surface_destroy(surface); }
  uint32_t At(int x, int y) const { return SurfacePixel(surface, x, y); }
};

// Plays the metafile on a white surface and checks on each call that the player leaves the cairo
// context without error and with its matrix unchanged. Tests that ignore the result, such as the
// one with corrupted data, rely on these checks.
std::unique_ptr<Played> Play(const Bytes& emf) {
  auto played = std::make_unique<Played>();
  played->surface = WhiteSurface(100, 100);
  cairo_t* cr = cairo_create(played->surface);
  cairo_matrix_t before, after;
  cairo_get_matrix(cr, &before);
  played->report = CEmfPlayer::Play(cr, emf.data(), emf.size(), {0, 0, 100, 100});
  cairo_get_matrix(cr, &after);
  // A cairo context keeps its first error, so one look after playing covers all the drawing before
  // it.
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  cairo_destroy(cr);
  return played;
}

// A blue filled, red outlined rectangle, an unknown record, a blue ellipse
// and a red line.
Bytes ShapesWithAnUnknownRecord() {
  return EmfBuilder(100, 100)
      .Record(kCreatePen, Pen(1, kRedRef, 3))
      .Record(kSelectObject, Index(1))
      .Record(kCreateBrush, Brush(2, kBlueRef))
      .Record(kSelectObject, Index(2))
      .Record(kRectangle, Box(10, 10, 40, 40))
      .Record(kUnknown, Index(0))
      .Record(kEllipse, Box(60, 10, 90, 40))
      .Record(kPolyline16,
              ByteWriter{}.Append(Box(0, 0, 0, 0)).U32(2).U16(10).U16(70).U16(90).U16(70).bytes)
      .Finish();
}

TEST(EmfPlayer, DrawsKnownRecordsAndReportsUnknownOnes) {
  const auto played = Play(ShapesWithAnUnknownRecord());
  // The points avoid blended edges. The pen is 3 wide and centred on x = 10, so it covers 8.5 to
  // 11.5, and (61, 11) lies inside the ellipse's box but outside its curve.
  EXPECT_EQ(played->At(25, 25), kBlue);   // rectangle inside
  EXPECT_EQ(played->At(10, 25), kRed);    // rectangle outline
  EXPECT_EQ(played->At(75, 25), kBlue);   // ellipse centre
  EXPECT_EQ(played->At(61, 11), kWhite);  // ellipse box corner
  EXPECT_EQ(played->At(50, 70), kRed);    // line
  EXPECT_EQ(played->At(50, 90), kWhite);
  EXPECT_EQ(played->report.skippedTypes, std::vector<uint32_t>{kUnknown});
  // Eight records are added here and the builder's header and end record make ten; the unknown one
  // is not counted.
  EXPECT_EQ(played->report.recordsPlayed, 9);
  EXPECT_FALSE(played->report.truncated);
}

TEST(EmfPlayer, StopsAtARecordLargerThanTheData) {
  // The search below reads only the low byte of each type and size. That is enough as long as the
  // header and the records before the ellipse are shorter than 256 bytes.
  Bytes emf = ShapesWithAnUnknownRecord();
  // The ellipse record claims 4000 bytes.
  size_t ellipseAt = 0;
  while (emf[ellipseAt] != kEllipse) ellipseAt += emf[ellipseAt + 4];
  const uint32_t huge = 4000;
  std::memcpy(&emf[ellipseAt + 4], &huge, 4);
  const auto played = Play(emf);
  EXPECT_TRUE(played->report.truncated);
  // What was drawn before the bad record stays, and the ellipse itself is left out.
  EXPECT_EQ(played->At(25, 25), kBlue);
  EXPECT_EQ(played->At(75, 25), kWhite);
}

TEST(EmfPlayer, SurvivesCutAndCorruptedData) {
  const Bytes emf = ShapesWithAnUnknownRecord();
  for (size_t n = 0; n < emf.size(); ++n) Play(Bytes(emf.begin(), emf.begin() + long(n)));
  // Starts after the 88-byte header, so the corruption hits the records. One byte changes at a
  // time, and the checks inside Play judge the outcome.
  for (size_t i = 88; i < emf.size(); ++i)
    for (uint8_t v : {uint8_t(0x00), uint8_t(0x80), uint8_t(0xFF)}) {
      Bytes corrupt = emf;
      corrupt[i] = v;
      Play(corrupt);
    }
}

TEST(EmfPlayer, RecordsWhoseFieldsOverrunThemAreSkipped) {
  // Each record claims more than it has: 1000 points with one present, slot 7 in a table of two,
  // and 50 characters, or 100 bytes, with 4 bytes present. All three must be reported, in file
  // order.
  const Bytes emf =
      EmfBuilder(100, 100, 2)
          .Record(kPolyline16, ByteWriter{}.Append(Box(0, 0, 0, 0)).U32(1000).U16(1).U16(1).bytes)
          .Record(kCreatePen, Pen(7, kRedRef))          // only two handles
          .Record(kTextOutW, TextOut(0, 0, u"AB", 50))  // 50 characters of 2
          .Finish();
  const auto played = Play(emf);
  EXPECT_EQ(played->report.skippedTypes,
            (std::vector<uint32_t>{kPolyline16, kCreatePen, kTextOutW}));
}

TEST(EmfPlayer, MapsThroughWindowViewportAndWorldTransform) {
  // The world transform comes first and adds 500 to x; the window and viewport then scale by 100 /
  // 1000. So x = 100 becomes 600 and then 60, while y = 100 becomes 10.
  const Bytes emf = EmfBuilder(100, 100)
                        .Record(kSetMapMode, Index(8))  // anisotropic
                        .Record(kSetWindowExt, ByteWriter{}.I32(1000).I32(1000).bytes)
                        .Record(kSetViewportExt, ByteWriter{}.I32(100).I32(100).bytes)
                        .Record(kSetWorldTransform,
                                ByteWriter{}.F32(1).F32(0).F32(0).F32(1).F32(500).F32(0).bytes)
                        .Record(kSelectObject, Index(kNullPen))
                        .Record(kCreateBrush, Brush(1, kRedRef))
                        .Record(kSelectObject, Index(1))
                        .Record(kRectangle, Box(100, 100, 400, 400))  // (60, 10)-(90, 40)
                        .Finish();
  const auto played = Play(emf);
  EXPECT_EQ(played->At(75, 25), kRed);
  // Without the world transform the rectangle would cover (10, 10)-(40, 40) and this point would
  // be red.
  EXPECT_EQ(played->At(25, 25), kWhite);
  EXPECT_TRUE(played->report.skippedTypes.empty());
}

TEST(EmfPlayer, AWorldTransformWithoutInverseDrawsNothingAndHarmsNothing) {
  // An all-zero matrix cannot be inverted. Cairo puts a context into a lasting error state when
  // given one, so it must not reach cairo.
  const Bytes emf =
      EmfBuilder(100, 100)
          .Record(kSetWorldTransform, ByteWriter{}.F32(0).F32(0).F32(0).F32(0).F32(0).F32(0).bytes)
          .Record(kRectangle, Box(10, 10, 90, 90))
          .Finish();
  const auto played = Play(emf);  // checks the context's status
  EXPECT_EQ(played->At(50, 50), kWhite);
}

TEST(EmfPlayer, RestoreDcBringsBackTheSavedBrush) {
  // Brush 2 is selected after the save, and -1 restores the most recently saved state, so the
  // rectangle must be filled with brush 1.
  const Bytes emf = EmfBuilder(100, 100)
                        .Record(kCreateBrush, Brush(1, kBlueRef))
                        .Record(kCreateBrush, Brush(2, kRedRef))
                        .Record(kSelectObject, Index(1))
                        .Record(kSaveDc, {})
                        .Record(kSelectObject, Index(2))
                        .Record(kRestoreDc, ByteWriter{}.I32(-1).bytes)
                        .Record(kRectangle, Box(10, 10, 90, 90))
                        .Finish();
  EXPECT_EQ(Play(emf)->At(50, 50), kBlue);
}

TEST(EmfPlayer, FillsAPath) {
  const Bytes emf = EmfBuilder(100, 100)
                        .Record(kCreateBrush, Brush(1, kRedRef))
                        .Record(kSelectObject, Index(1))
                        .Record(kBeginPath, {})
                        .Record(kMoveTo, ByteWriter{}.I32(10).I32(10).bytes)
                        .Record(kLineTo, ByteWriter{}.I32(90).I32(10).bytes)
                        .Record(kLineTo, ByteWriter{}.I32(10).I32(90).bytes)
                        .Record(kCloseFigure, {})
                        .Record(kEndPath, {})
                        .Record(kFillPath, Box(0, 0, 0, 0))
                        .Finish();
  const auto played = Play(emf);
  // The triangle's long side runs along x + y = 100: (30, 30) lies inside it and (70, 70) beyond
  // it.
  EXPECT_EQ(played->At(30, 30), kRed);
  EXPECT_EQ(played->At(70, 70), kWhite);
  EXPECT_TRUE(played->report.skippedTypes.empty());
}

TEST(EmfPlayer, StretchesABitmap) {
  // 2 × 2, 24-bit, bottom row first: blue, red; then red, white.
  const Bytes info = DibHeader(2, 2, 24);
  const Bytes bits = {255, 0, 0, 0, 0, 255, 0, 0, /**/ 0, 0, 255, 255, 255, 255, 0, 0};
  // Bounds, destination x and y, source x, y, width and height, bitmap
  // header offset and size, bits offset and size, colour use, raster
  // operation, destination width and height.
  ByteWriter body;
  body.Append(Box(0, 0, 99, 99)).I32(0).I32(0).I32(0).I32(0).I32(2).I32(2);
  // Offsets count from the start of the record: 8 bytes of type and size and 72 of fixed fields
  // put the bitmap header at 80, and the 40-byte header puts the bits at 120.
  body.U32(80)
      .U32(uint32_t(info.size()))
      .U32(80 + uint32_t(info.size()))
      .U32(uint32_t(bits.size()));
  // 0x00CC0020 is the plain source copy operation.
  body.U32(0).U32(0x00CC0020).I32(100).I32(100).Append(info).Append(bits);
  const auto played = Play(EmfBuilder(100, 100).Record(kStretchDiBits, body.bytes).Finish());
  // Near the outer corners, where the smooth stretch blends nothing.
  EXPECT_EQ(played->At(5, 5), kRed);
  EXPECT_EQ(played->At(94, 5), kWhite);
  EXPECT_EQ(played->At(5, 94), kBlue);
  EXPECT_EQ(played->At(94, 94), kRed);
  EXPECT_TRUE(played->report.skippedTypes.empty());
}

TEST(EmfPlayer, WritesText) {
  ByteWriter font;
  // Slot 1, height -30 and weight 700 for bold. A negative height gives the size of the characters
  // rather than of the line cell.
  font.U32(1).I32(-30).I32(0).I32(0).I32(0).I32(700).U8(0).U8(0).U8(0).U8(0).U32(0);
  // The face name is a fixed field of 32 UTF-16 units, padded with zeros.
  for (int i = 0; i < 32; ++i) font.U16(i < 4 ? uint16_t("Sans"[i]) : 0);
  const auto played = Play(EmfBuilder(100, 100)
                               .Record(kCreateFont, font.bytes)
                               .Record(kSelectObject, Index(1))
                               .Record(kSetBkMode, Index(1))  // transparent
                               .Record(kTextOutW, TextOut(10, 10, u"HH", 2))
                               .Finish());
  int dark = 0, darkOutside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      // Counts fully black pixels only, so the grey edges of smoothed letters do not matter and
      // the test does not depend on exact glyph shapes.
      if (played->At(x, y) != 0x000000) continue;
      ++(x >= 10 && x < 60 && y >= 10 && y < 45 ? dark : darkOutside);
    }
  EXPECT_GT(dark, 50);
  EXPECT_EQ(darkOutside, 0);
  EXPECT_TRUE(played->report.skippedTypes.empty());
}

// The red square turned by each orientation code: the quarter where it
// lands.
TEST(ImageMetafile, OrientationTurnsAndMirrorsThePicture) {
  const Bytes emf = RedSquareInTopLeft();
  // Quarter centres: top-left, top-right, bottom-left, bottom-right.
  const int centres[4][2] = {{25, 25}, {75, 25}, {25, 75}, {75, 75}};
  // Indexed by orientation code, with values indexing `centres`: code 1 puts the red square in
  // quarter 3, at the bottom right. All four centres are tested, so red in a second quarter fails
  // too.
  const int expectedQuarter[8] = {0, 3, 2, 1, 1, 2, 0, 3};
  for (unsigned orientation = 0; orientation < 8; ++orientation) {
    CImageMetafile picture;
    picture.SetData(emf);
    cairo_surface_t* surface = WhiteSurface(100, 100);
    cairo_t* cr = cairo_create(surface);
    picture.Draw(cr, {0, 0, 100, 100}, orientation, false);
    cairo_destroy(cr);
    for (int q = 0; q < 4; ++q)
      EXPECT_EQ(SurfacePixel(surface, centres[q][0], centres[q][1]),
                q == expectedQuarter[orientation] ? kRed : kWhite)
          << "orientation " << orientation << " quarter " << q;
    cairo_surface_destroy(surface);
  }
}

TEST(ImageMetafile, AQuarterTurnPlaysIntoTheExchangedRectangle) {
  const Bytes emf = RedSquareInTopLeft();
  CImageMetafile picture;
  picture.SetData(emf);
  cairo_surface_t* surface = WhiteSurface(200, 100);
  cairo_t* cr = cairo_create(surface);
  picture.Draw(cr, {200, 100, 0, 0}, 2, false);  // corners in any order
  cairo_destroy(cr);
  // The frame plays into 100 wide, 200 high, then turns to fill 200 × 100:
  // the top-left quarter of the picture lands in the bottom-left quarter.
  EXPECT_EQ(SurfacePixel(surface, 50, 75), kRed);
  EXPECT_EQ(SurfacePixel(surface, 150, 75), kWhite);
  EXPECT_EQ(SurfacePixel(surface, 50, 25), kWhite);
  // The four records of the red square plus the builder's header and end record.
  EXPECT_EQ(picture.LastPlayReport().recordsPlayed, 6);
  cairo_surface_destroy(surface);
}

}  // namespace
