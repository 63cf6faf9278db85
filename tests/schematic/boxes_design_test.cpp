// A design holding every box object and mark, with a title block: written
// and read back as the checked-in design file, which reads back to the same
// bytes and draws as the checked-in picture.
//
// A design written straight from editing keeps the table indices it was
// edited with; reading gives each box copies of its styles after the
// entries read, so the file takes its lasting indices at the first reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "platform/text_convert.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_meta_file.h"
#include "schematic/draw_note_text.h"
#include "schematic/draw_square.h"
#include "schematic/draw_tag.h"
#include "schematic/image_png.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_meta_files.h"
#include "tests/common/golden_text.h"
#include "tests/common/png_compare.h"
#include "tests/common/test_fonts.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::ConfigDir;

const std::string kFixture = std::string(KESTROLIN_FIXTURES_DIR) + "/boxes/boxes.dsn";

// Binary mode and raw stream iterators keep line ends and white space, so results compare byte for
// byte. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 24 × 16 picture: a red, a green and a blue band over a dark grey row.
std::unique_ptr<CImagePNG> BandsPicture() {
  CPixelImage pixels;
  EXPECT_TRUE(pixels.Create(24, 16));
  // The row test comes first, so y 12 to 15 are grey across the full width; above them x 0 to 7 is
  // red, 8 to 15 green and 16 to 23 blue.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x)
      pixels.SetPixel(x, y, y >= 12 ? 0x404040 : x < 8 ? 0xFF0000 : x < 16 ? 0x00FF00 : 0x0000FF);
  auto picture = std::make_unique<CImagePNG>();
  EXPECT_TRUE(picture->FromBitmap(pixels));
  return picture;
}

// Takes the object over and leaves the caller's pointer null, so every other field has to be set
// before the call. The corners are stored as given, without sorting.
template <typename Object>
void Place(CKestrolinDoc& sheet, std::unique_ptr<Object> object, Point a, Point b) {
  object->point1 = a;
  object->point2 = b;
  // No mouse click follows here, so the object is marked as already placed.
  object->awaitingFirstClick = false;
  std::unique_ptr<CDrawingObject> owned = std::move(object);
  sheet.AddObject(owned);
}

// A failed ASSERT returns from this function only; the calling test carries on with whatever was
// built.
void BuildDesign(CKestrolinMultiDoc& design) {
  ASSERT_TRUE(design.OnNewDocument());
  CKestrolinDoc& sheet = *design.GetSheet(0);
  // Chinese characters and the ampersand in the title have to survive both the text encoding and
  // the XML escaping.
  sheet.SetName(L"方框 Boxes");
  sheet.settings.width = 600;
  sheet.settings.height = 400;
  sheet.settings.title = L"Boxes & notes";
  sheet.settings.author = L"测试";
  sheet.settings.date = L"1 March 2024";
  DesignOptions& options = sheet.options;

  auto rectangle = std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kRectangle);
  // Styles live in tables of the sheet's options; the object keeps just an index into them.
  rectangle->lineStyleIndex = AddLineStyle(options.styles, {0, 3, 0x800000});
  auto hatch = std::make_unique<ListOfFillStyles>();
  hatch->fillStyle = 5;
  hatch->color = 0x008000;
  rectangle->fillStyleIndex = options.fills.FindOrAdd(std::move(hatch), -1);
  Place(sheet, std::move(rectangle), {20, 20}, {180, 120});

  auto ellipse = std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kEllipse);
  ellipse->lineStyleIndex = AddLineStyle(options.styles, {1, 1, 0x0000C0});
  // The first corner has the larger x and y, so the design also covers a box dragged backwards.
  Place(sheet, std::move(ellipse), {380, 140}, {220, 40});

  auto note = std::make_unique<CDrawNoteText>(&sheet, CDrawNoteText::kNote);
  // Tab, line break, angle brackets and ampersand are characters that XML escapes or may
  // normalise, so a careless writer or reader would change this text.
  note->text = L"Note:\tfirst line\r\n第二行 with a <tag> & more";
  Place(sheet, std::move(note), {20, 160}, {300, 260});

  auto square = std::make_unique<CDrawNoteText>(&sheet, CDrawNoteText::kNote);
  square->borderStyle = CDrawNoteText::kSquareBorder;
  square->fillStyleIndex = 0;
  square->text = L"square";
  Place(sheet, std::move(square), {320, 300}, {420, 340});

  auto picture = std::make_unique<CDrawMetaFile>(&sheet);
  picture->picture = AddPicture(options.pictures, BandsPicture());
  // The box is 144 by 96, six times the 24 by 16 picture each way, so its proportions are kept.
  Place(sheet, std::move(picture), {420, 160}, {564, 256});

  auto tag = std::make_unique<CDrawTag>(&sheet);
  tag->SetText(L"kept \"as is\"");
  // Both points coincide: the tag is given a position and no extent.
  Place(sheet, std::move(tag), {500, 30}, {500, 30});
}

class BoxesDesign : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing_support::PinTestFonts(); }

  std::wstring SavedPath() const {
    return platform::Utf8ToWide((config.path() / "saved.dsn").string());
  }
  // Each call overwrites the same file, so a test must keep the returned bytes if it needs an
  // earlier save.
  std::string Saved(CKestrolinMultiDoc& design) {
    EXPECT_TRUE(design.OnSaveDocument(SavedPath()));
    return ReadFile(config.path() / "saved.dsn");
  }

  // Googletest builds a new fixture object per test, so each test has its own folder, which also
  // holds the saved design.
  ConfigDir config;
};

TEST_F(BoxesDesign, WrittenAndReadBackGivesTheFixtureDesign) {
  CKestrolinMultiDoc edited;
  BuildDesign(edited);
  // Only the file matters here; its bytes still carry the editing indices and are not compared.
  Saved(edited);
  CKestrolinMultiDoc read;
  ASSERT_TRUE(read.OnOpenDocument(SavedPath()));
  EXPECT_EQ(testing_support::CompareWithGoldenText(Saved(read), kFixture), "");
}

TEST_F(BoxesDesign, FixtureReadsBackToTheSameBytes) {
  CKestrolinMultiDoc design;
  ASSERT_TRUE(design.OnOpenDocument(platform::Utf8ToWide(kFixture)));
  ASSERT_EQ(design.GetSheetCount(), 1);
  // Rectangle, ellipse, two notes, picture and tag make six.
  EXPECT_EQ(design.GetSheet(0)->objects.size(), 6u);
  EXPECT_EQ(Saved(design), ReadFile(kFixture));
}

TEST_F(BoxesDesign, FixtureDrawsAsTheGoldenPicture) {
  CKestrolinMultiDoc design;
  ASSERT_TRUE(design.OnOpenDocument(platform::Utf8ToWide(kFixture)));
  CKestrolinDoc& sheet = *design.GetSheet(0);
  // The lowest box ends at y 340, so 360 rows hold every box although the sheet is 400 high.
  const std::unique_ptr<CairoCanvas> canvas = CairoCanvas::CreateImage(600, 360);
  {
    // The inner scope ends the context before the image is compared, as the canvas may hold shapes
    // and texts back to draw them together.
    CContext context(canvas.get(), ViewTransform{}, nullptr);
    for (const auto& object : sheet.objects) object->Draw(context, 0, 0xFFFF, 1);
  }
  EXPECT_EQ(testing_support::ComparePngWithGolden(
                canvas->Image(), std::string(KESTROLIN_FIXTURES_DIR) + "/boxes/boxes.png"),
            "");
}

}  // namespace
