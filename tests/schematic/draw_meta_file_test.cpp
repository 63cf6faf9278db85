/*
 * Checks the object that shows a picture on a sheet: loading it from a file, fitting its size,
 * drawing, placing, and its element and older binary forms. The object keeps just an index; the
 * picture itself lives in the sheet's picture list, so the tests go from the index through that
 * list to what was stored. A load reports failure through a message recorder and leaves the index
 * at -1. On reading, the id in a file is matched with the ids tagged on the list's entries, so
 * those tags must be set before an object is read.
 */
#include "schematic/draw_meta_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <cairo.h>
#include <png.h>

#include "document/kestrolin_multi_doc.h"
#include "document/stream_memory.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/image_metafile.h"
#include "schematic/image_png.h"
#include "schematic/list_of_meta_files.h"
#include "schematic/recording_canvas.h"
#include "tests/document/sheet_test_support.h"
#include "tests/schematic/box_sheet.h"
#include "tests/schematic/fake_text_metrics.h"

namespace {

using testing_support::BoxSheet;
using testing_support::ReadElement;
using testing_support::WriteElement;

std::vector<uint8_t> PngOfSize(int width, int height) {
  CPixelImage image;
  EXPECT_TRUE(image.Create(width, height));
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(CImagePNG::EncodePng(image, bytes));
  return bytes;
}

// A fixture that cannot be opened gives an empty vector, so a wrong path shows up later as a
// picture that fails to load.
std::vector<uint8_t> FixtureBytes(const std::string& name) {
  std::ifstream in(std::string(KESTROLIN_FIXTURES_DIR) + "/pictures/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Picture files in a folder of their own, with the sheet to load them into.
class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dot in the folder's name makes a file without an extension a real test: a search over
    // the whole path would find this dot and take the rest for an extension.
    folder = fixture.config.path() / "pictures.v2";
    std::filesystem::create_directories(folder);
  }
  std::wstring Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path path = folder / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is handed to a load.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }
  std::wstring Path(const std::string& name) const {
    return platform::Utf8ToWide((folder / name).string());
  }
  // The type of the picture a load gave, or the message it showed.
  std::wstring Load(const std::wstring& path) {
    CDrawMetaFile object(&fixture.sheet);
    platform::RecordingUserMessages messages;
    const bool loaded = object.LoadPicture(path, messages);
    const auto shown = messages.shown();
    // A failed load must leave the index at -1 and show exactly one message with a lone OK button.
    // Its text becomes the result, so the tests compare failures and type names in the same way.
    if (!loaded) {
      EXPECT_EQ(object.picture, -1);
      EXPECT_EQ(shown.size(), 1u);
      if (shown.empty()) return L"no message";
      EXPECT_EQ(shown[0].caption, L"Kestrolin");
      EXPECT_EQ(shown[0].style & MB_TYPEMASK, MB_OK);
      return shown[0].text;
    }
    EXPECT_TRUE(shown.empty());
    return ResolveEntry(fixture.sheet.options.pictures, object.picture).picture->GetTypeName();
  }

  BoxSheet fixture;
  std::filesystem::path folder;
};

TEST_F(PictureFiles, LoadPictureTakesTheKindFromTheNamesLastExtension) {
  const std::vector<uint8_t> png = PngOfSize(4, 3);
  const std::vector<uint8_t> jpeg = FixtureBytes("grey100.jpg");
  // Upper case is accepted and the last extension wins, so photo.png.jpg is read as JPEG. The
  // three .emf bytes are no real metafile, which shows that loading does not check them, and a
  // bitmap ends up stored as a PNG.
  EXPECT_EQ(Load(Write("upper.PNG", png)), L"PNG");
  EXPECT_EQ(Load(Write("photo.png.jpg", jpeg)), L"JPEG");
  EXPECT_EQ(Load(Write("photo.JPEG", jpeg)), L"JPEG");
  EXPECT_EQ(Load(Write("photo.jpe", jpeg)), L"JPEG");
  EXPECT_EQ(Load(Write("drawing.emf", {1, 2, 3})), L"METAFILE");
  EXPECT_EQ(Load(Write("six.bmp", FixtureBytes("six24.bmp"))), L"PNG");
}

TEST_F(PictureFiles, LoadPictureReportsInTheOrderOfItsChecks) {
  Write("noextension", PngOfSize(1, 1));
  Write("picture.gif", PngOfSize(1, 1));
  Write("broken.bmp", {'B', 'M', 0});
  // A name without an extension is refused before the file is opened, as the absent "missing"
  // gives the same message as the file that exists. With an extension the opening comes first:
  // missing.gif cannot be opened, while picture.gif opens and is then refused for its kind.
  // Bitmaps have messages of their own for both failures.
  EXPECT_EQ(Load(Path("noextension")), L"Unknown image file type");
  // A "." in a folder's name is no extension.
  EXPECT_EQ(Load(Path("missing")), L"Unknown image file type");
  EXPECT_EQ(Load(Path("missing.gif")), L"Cannot open file");
  EXPECT_EQ(Load(Path("picture.gif")), L"Unknown image file type");
  EXPECT_EQ(Load(Path("missing.png")), L"Cannot open file");
  EXPECT_EQ(Load(Path("")), L"Unknown image file type");
  EXPECT_EQ(Load(Path("missing.bmp")), L"Unable to open image file");
  EXPECT_EQ(Load(Path("broken.bmp")), L"Read error");
  // An empty file, or one of zeros, is no picture: it would be placed as a
  // picture of 100 x 100 or of no size at all.
  // Named, in Chinese.
  for (const auto& [name, size, type] : {std::tuple{"empty.png", 0, L"PNG"},
                                         std::tuple{"zeros.png", 1 << 16, L"PNG"},
                                         std::tuple{"empty.jpg", 0, L"JPEG"}}) {
    const std::wstring path = Write(name, std::vector<uint8_t>(static_cast<size_t>(size), 0));
    EXPECT_EQ(Load(path), L"图片文件“" + path + L"”无法读取：文件是空的，或者不是 " + type + L" 图片。");
  }
  // A refused file must leave no entry behind in the sheet's list.
  EXPECT_TRUE(fixture.sheet.options.pictures.Next() == nullptr);
}

TEST_F(PictureFiles, FitSizeScalesThePicturesPixelsToAtMostFiveHundred) {
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    Point size;
  };
  // The longer side is brought down to 500 and the other follows, cut to a whole number: 300 x 800
  // gives 300 * 500 / 800 = 187.5, stored as 187. A smaller picture is not enlarged, and this
  // metafile gets 100 x 100.
  const std::vector<Case> cases = {{"wide.png", PngOfSize(1000, 400), {500, 200}},
                                   {"tall.png", PngOfSize(300, 800), {187, 500}},
                                   {"small.png", PngOfSize(20, 10), {20, 10}},
                                   {"any.emf", {0}, {100, 100}}};
  for (const Case& c : cases) {
    CDrawMetaFile object(&fixture.sheet);
    platform::RecordingUserMessages messages;
    ASSERT_TRUE(object.LoadPicture(Write(c.name, c.bytes), messages));
    object.FitSize();
    EXPECT_DOUBLE_EQ(object.point1.x, 30) << c.name;
    EXPECT_DOUBLE_EQ(object.point2.x - object.point1.x, c.size.x) << c.name;
    EXPECT_DOUBLE_EQ(object.point2.y - object.point1.y, c.size.y) << c.name;
  }
  // With no picture the size is 100 units too, from 30 to 130.
  CDrawMetaFile none(&fixture.sheet);
  none.FitSize();
  EXPECT_DOUBLE_EQ(none.point2.x, 130);
}

// A grey PNG, all black: a large picture in a small file.
std::vector<uint8_t> BlackPng(int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_GRAY;
  const std::vector<uint8_t> pixels(size_t(width) * size_t(height), 0);
  png_alloc_size_t size = 0;
  // With a null buffer the call just reports the room needed. The second call writes into that
  // room and sets size to the bytes used, to which the vector is then cut.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
  std::vector<uint8_t> bytes(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
  bytes.resize(size);
  return bytes;
}

// The pictures of all sheets of a design decode to at most as many pixels
// as one picture may have; the picture that would pass that is drawn as
// the placeholder, and the user is told once which it is.
TEST(DrawMetaFile, PicturesOfADesignShareOneBudgetOfDecodedPixels) {
  testing_support::PinTestFonts();
  sheet_testing::RecordingShell shell;
  CKestrolinMultiDoc design(&shell);
  std::vector<std::unique_ptr<CDrawMetaFile>> objects;
  // The second sheet has no name, as a new design's sheets have none.
  for (const wchar_t* name : {L"A", L""}) {
    design.sheets.push_back(std::make_unique<CKestrolinDoc>(&design));
    CKestrolinDoc& sheet = *design.sheets.back();
    sheet.SetName(name);
    // Half of the budget each: 8192 x 4096.
    for (int i = 0; i < (sheet.GetName() == L"A" ? 1 : 2); ++i) {
      auto picture = std::make_unique<CImagePNG>();
      picture->SetData(BlackPng(8192, 4096));
      // The reference holds only until the next emplace_back, which may move the vector's
      // elements.
      auto& object = objects.emplace_back(std::make_unique<CDrawMetaFile>(&sheet));
      object->picture = AddPicture(sheet.options.pictures, std::move(picture));
      object->point1 = {0, 0};
      object->point2 = {20, 10};
    }
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
  cairo_t* cr = cairo_create(surface);
  {
    // The canvas draws through cr, so this block ends it and the context before cr and the surface
    // are destroyed.
    CairoCanvas canvas(cr);
    CContext context(&canvas, ViewTransform{}, nullptr);
    // Drawing everything twice shows that the refused picture is reported once, not at each
    // repaint.
    for (int pass = 0; pass < 2; ++pass)
      for (const auto& object : objects) object->Draw(context, 0, 0xFFFF, 1);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  uint64_t decoded = 0;
  for (const auto& object : objects)
    decoded += ResolveEntry(object->document->options.pictures, object->picture).picture->DecodedPixels();
  // Two pictures of 8192 x 4096 = 33554432 pixels add up to exactly 67108864, which is still
  // allowed; the third must have decoded none for the sum to hold.
  EXPECT_EQ(decoded, kDesignPicturePixels);
  EXPECT_EQ(shell.errors,
            std::vector<std::wstring>{L"第 2 页的图片 2（8192×4096 像素）未显示：一个设计中的图片合计"
                                      L"不能超过 67108864 像素，其余图片已占用 67108864 像素。"});
  // Its size is still known, so a new object of it is fitted as usual.
  objects.back()->FitSize();
  EXPECT_DOUBLE_EQ(objects.back()->point2.x, 500);
  EXPECT_DOUBLE_EQ(objects.back()->point2.y, 250);
}

TEST(DrawMetaFile, NewPictureToolAndRegister) {
  BoxSheet fixture;
  const CDrawMetaFile object(&fixture.sheet);
  EXPECT_TRUE(object.awaitingFirstClick);
  EXPECT_EQ(object.picture, -1);
  EXPECT_DOUBLE_EQ(object.point1.y, 30);
  EXPECT_DOUBLE_EQ(object.point2.y, 130);
  EXPECT_EQ(object.GetType(), 47);
  EXPECT_EQ(object.GetDisplayName(), L"MetaFile");
  EXPECT_EQ(object.GetPlaceCommand(), 32800);
  EXPECT_FALSE(object.HasProperties());
}

TEST(DrawMetaFile, ElementRoundTripMapsTheFilesPictureIndex) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  ListOfMetaFiles& pictures = sheet.options.pictures;
  const int16_t first = AddPicture(pictures, std::make_unique<CImageMetafile>());
  const int16_t second = AddPicture(pictures, std::make_unique<CImageMetafile>());
  CDrawMetaFile object(&sheet);
  object.picture = second;
  object.point2 = {-5, 12.5};
  const std::string written = WriteElement(object);
  // Corners are divided by 5 and keep their order, so b may lie left of a: 30 gives 6, -5 gives -1
  // and 12.5 gives 2.5.
  EXPECT_EQ(written, "<METAFILE a='6.00000,6.00000' b='-1.00000,2.50000' id='2'/>\r\n");

  // A sheet reader has tagged the entries with the file's ids.
  static_cast<CDocResource&>(pictures.Resolve(first)).fileIndex = 2;
  CDrawMetaFile read(&sheet);
  ReadElement(read, written);
  // Id 2 was written for the second entry but is now the tag of the first, which proves that a
  // file's id is looked up and not used as an index. An id that matches no entry gives 0, not -1.
  EXPECT_EQ(read.picture, first);
  ReadElement(read, "<METAFILE id='7'/>");
  EXPECT_EQ(read.picture, 0);
  EXPECT_DOUBLE_EQ(read.point1.x, 30);
}

TEST(DrawMetaFile, DrawsThePictureOnTheUnsortedCornersOrThePlaceholder) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  const int16_t index = AddPicture(sheet.options.pictures, std::make_unique<CImageMetafile>());
  CDrawMetaFile object(&sheet);
  object.point1 = {100, 10};
  object.point2 = {20, 60};
  FakeTextMetrics metrics;
  RecordingCanvas canvas(metrics);
  ViewTransform turned;
  turned.zoom = 2;
  turned.orientation = 5;
  {
    CContext context(&canvas, ViewTransform{}, nullptr);
    // The index is still -1 here, which gives the placeholder on the same corners a picture would
    // get.
    object.Draw(context, 0, 0xFFFF, 1);
    object.picture = index;
    object.Draw(context, 2, 0xFFFF, 1);
    context.SetPrinting(true);
    object.Draw(context, 1, 0xFFFF, 1);
    // Drawing a picture leaves the context's drawn rectangle at its default, so it cannot be used
    // to learn what area the picture covers.
    EXPECT_EQ(context.GetDrawnRect(), DeviceRect{});
  }
  {
    CContext context(&canvas, turned, nullptr);
    // Zoom 2 with orientation 5 maps {100, 10} to -200,-20: both coordinates are doubled and
    // negated, and the orientation is also passed on to the canvas.
    object.Draw(context, 0, 0xFFFF, 1);
  }
  EXPECT_EQ(canvas.Trace(),
            "picture invalid 100,10 20,60 orientation 0\n"
            "picture METAFILE 100,10 20,60 orientation 0\n"
            "picture METAFILE 100,10 20,60 orientation 0 printing\n"
            "picture METAFILE -200,-20 -40,-120 orientation 5\n");
}

TEST(DrawMetaFile, PlacesWithTheBaseClicksAndRestartsOnRightRelease) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  CDrawMetaFile tool(&sheet);
  // The index is just carried into the copies; placing works although the sheet's list has no such
  // entry.
  tool.picture = 4;
  tool.PlaceClick({10, 10}, {10, 10});
  tool.PlaceClick({60, 40}, {60, 40});
  // Each copy puts the tool back to awaiting its first click.
  EXPECT_TRUE(tool.awaitingFirstClick);
  tool.PlaceClick({90, 40}, {90, 40});
  tool.PlaceClick({120, 80}, {120, 80});
  ASSERT_EQ(sheet.objects.size(), 2u);
  const auto* placed = dynamic_cast<const CDrawMetaFile*>(sheet.objects.back().get());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->picture, 4);
  EXPECT_DOUBLE_EQ(placed->point1.x, 90);
  EXPECT_DOUBLE_EQ(placed->point2.x, 120);
  EXPECT_EQ(sheet.selection.size(), 0u);
  // Finishing returns false while the tool still awaits its first click, and true when a placing
  // is in progress.
  EXPECT_FALSE(tool.PlaceFinish({0, 0}, {0, 0}));
  tool.awaitingFirstClick = false;
  EXPECT_TRUE(tool.PlaceFinish({0, 0}, {0, 0}));
  EXPECT_TRUE(tool.Clone()->IsEqual(tool));
}

TEST(DrawMetaFile, ReadsTheOlderBinaryBodyAndMarksItsPicture) {
  BoxSheet fixture;
  CKestrolinDoc& sheet = fixture.sheet;
  const int16_t index = AddPicture(sheet.options.pictures, std::make_unique<CImageMetafile>());
  static_cast<CDocResource&>(sheet.options.pictures.Resolve(index)).fileIndex = 9;
  // Four 32-bit coordinates, 1 to 4, then the 16-bit file id 9, all little-endian. The id is
  // matched with the tag set above, so the object ends up with that entry's index in the list.
  const uint8_t body[] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 9, 0};
  CStreamMemory stream;
  stream.Write(body, sizeof body);
  CDrawMetaFile object(&sheet);
  EXPECT_EQ(object.LoadBinary(stream), 2);
  EXPECT_DOUBLE_EQ(object.point2.y, 4);
  EXPECT_EQ(object.picture, index);
  object.MarkResourcesUsed();
  EXPECT_EQ(sheet.options.pictures.Resolve(index).used, 1);
}

}  // namespace
