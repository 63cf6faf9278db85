// The picture classes: kept bytes, sizes, drawing geometry, placeholder,
// pictures made from BMP files and bitmaps.
#include <cairo.h>
#include <gtest/gtest.h>

#include "pictures_fixtures.h"
#include "platform/text_convert.h"
#include "schematic/image_jpeg.h"
#include "schematic/image_metafile.h"
#include "schematic/image_png.h"
#include "schematic/png_reader.h"

namespace {

// Each channel is 0 or 255, and both values survive the PNG writer's reduction to five bits a
// channel. That is why these colours can be compared exactly after encoding.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF,
                   kBlack = 0x000000;

// A 20 × 20 surface with `picture` drawn into `rect`; the caller destroys it.
cairo_surface_t* Render(CSheetImage& picture, const ImageRect& rect, unsigned orientation = 0,
                        bool printing = false, int width = 20, int height = 20) {
  cairo_surface_t* surface = WhiteSurface(width, height);
  cairo_t* cr = cairo_create(surface);
  picture.Draw(cr, rect, orientation, printing);
  // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. The
  // surface is returned even when drawing failed, so the caller still has to destroy it.
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  return surface;
}

// Colours of the four 10 × 10 quarters, top-left, top-right, bottom-left,
// bottom-right, taken near the outer corners where a smooth stretch of a
// 2 × 2 picture is not blended with a neighbour.
std::vector<uint32_t> Quarters(cairo_surface_t* surface) {
  return {SurfacePixel(surface, 2, 2), SurfacePixel(surface, 17, 2), SurfacePixel(surface, 2, 17),
          SurfacePixel(surface, 17, 17)};
}

Bytes SquarePng() {
  // Red, green over blue, white.
  Bytes file;
  if (!CImagePNG::EncodePng(PixelsOf({{kRed, kGreen}, {kBlue, kWhite}}), file)) std::abort();
  return file;
}

bool LooksLikePlaceholder(cairo_surface_t* surface) {
  // Black border, white inside away from the text.
  return SurfacePixel(surface, 0, 10) == kBlack && SurfacePixel(surface, 19, 10) == kBlack &&
         SurfacePixel(surface, 10, 19) == kBlack && SurfacePixel(surface, 2, 17) == kWhite;
}

TEST(SheetImage, KindsFollowTheirTypeNames) {
  // The last pair is the fallback: a type name that is not known makes a metafile picture.
  const std::pair<std::wstring, std::wstring> cases[] = {{L"PNG", L"PNG"},
                                                         {L"JPEG", L"JPEG"},
                                                         {L"METAFILE", L"METAFILE"},
                                                         {L"SOMETHING", L"METAFILE"}};
  for (const auto& [type, made] : cases)
    EXPECT_EQ(CSheetImage::CreateForType(type)->GetTypeName(), made);
}

TEST(SheetImage, BytesAreKeptExactly) {
  // The bytes begin with neither a PNG nor a JPEG signature, so decoding has to fail.
  const Bytes junk = {0, 1, 2, 0xFF, 0xD8, 'E', 'M', 'F'};
  for (const wchar_t* type : {L"PNG", L"JPEG", L"METAFILE"}) {
    auto picture = CSheetImage::CreateForType(type);
    EXPECT_TRUE(picture->SetData(junk));
    // Asking for the size and drawing both come before the comparison, so a failed attempt that
    // altered or dropped the bytes would show.
    picture->GetSize();
    cairo_surface_destroy(Render(*picture, {0, 0, 20, 20}));
    EXPECT_EQ(picture->GetData(), junk) << type;
  }
}

TEST(SheetImage, SizesFollowTheRules) {
  // A picture that was never given data answers 100 × 100, which differs from the 0 × 0 of data
  // that cannot be read.
  CImagePNG empty;
  EXPECT_EQ(empty.GetSize(), (PictureSize{100, 100}));
  CImagePNG png;
  png.SetData(ReadFixture("six-palette.png"));
  EXPECT_EQ(png.GetSize(), (PictureSize{3, 2}));
  CImageJpeg jpeg;
  jpeg.SetData(ReadFixture("grey100.jpg"));
  EXPECT_EQ(jpeg.GetSize(), (PictureSize{16, 8}));
  // Failing before the size is known: 0 × 0; after: the size.
  CImageJpeg broken;
  broken.SetData({1, 2, 3});
  EXPECT_EQ(broken.GetSize(), (PictureSize{0, 0}));
  const Bytes whole = ReadFixture("six-palette.png");
  CImagePNG cut;
  // The size stands in the IHDR chunk at the front, so a cut at the end leaves it readable even
  // though the picture can no longer be decoded.
  cut.SetData(Bytes(whole.begin(), whole.end() - 20));
  EXPECT_EQ(cut.GetSize(), (PictureSize{3, 2}));
  CImageMetafile metafile;
  EXPECT_EQ(metafile.GetSize(), (PictureSize{100, 100}));
  // A metafile picture keeps the default size for bytes that are no metafile, where the other two
  // kinds report 0 × 0.
  metafile.SetData(ReadFixture("six-palette.png"));
  EXPECT_EQ(metafile.GetSize(), (PictureSize{100, 100}));
}

TEST(ImageBitmap, CornerOrderTurnsThePicture) {
  struct Case {
    const char* name;
    ImageRect rect;
    std::vector<uint32_t> quarters;
  };
  // Quarters run top-left, top-right, bottom-left, bottom-right. With x reversed the picture turns
  // clockwise: blue moves up from bottom left to top left, and red goes from there to top right. A
  // mirror image would have given green, red, white, blue. With y reversed it turns the other way,
  // and with both it makes a half turn.
  const Case cases[] = {
      {"upright", {0, 0, 20, 20}, {kRed, kGreen, kBlue, kWhite}},
      // One axis reversed: a quarter turn, not a mirror image.
      {"x reversed", {20, 0, 0, 20}, {kBlue, kRed, kWhite, kGreen}},
      {"y reversed", {0, 20, 20, 0}, {kGreen, kWhite, kRed, kBlue}},
      {"both reversed", {20, 20, 0, 0}, {kWhite, kBlue, kGreen, kRed}},
  };
  for (const Case& c : cases) {
    CImagePNG picture;
    picture.SetData(SquarePng());
    // The orientation 5 must have no effect on a bitmap: the upright case still expects the
    // picture unturned.
    cairo_surface_t* surface = Render(picture, c.rect, 5);
    EXPECT_EQ(Quarters(surface), c.quarters) << c.name;
    cairo_surface_destroy(surface);
  }
}

TEST(ImageBitmap, NothingToDrawLeavesTheSurface) {
  CImagePNG picture;
  cairo_surface_t* surface = Render(picture, {0, 0, 20, 20});
  EXPECT_EQ(Quarters(surface), std::vector<uint32_t>(4, kWhite));
  cairo_surface_destroy(surface);
  // A flat rectangle has no area to fill.
  picture.SetData(SquarePng());
  // Top and bottom are both 10, so the height is zero although the picture itself is good.
  surface = Render(picture, {0, 10, 20, 10});
  EXPECT_EQ(Quarters(surface), std::vector<uint32_t>(4, kWhite));
  cairo_surface_destroy(surface);
}

TEST(ImageBitmap, UndecodableDataDrawsThePlaceholder) {
  const Bytes whole = SquarePng();
  // Two ways to fail: bytes that are no PNG at all, and a PNG with its end cut off. The second
  // must not leave a partly decoded picture on the surface.
  for (const Bytes& data : {Bytes{1, 2, 3}, Bytes(whole.begin(), whole.end() - 20)}) {
    CImagePNG picture;
    picture.SetData(data);
    cairo_surface_t* surface = Render(picture, {0, 0, 20, 20});
    EXPECT_TRUE(LooksLikePlaceholder(surface));
    cairo_surface_destroy(surface);
  }
}

// A printer's surface keeps the pixels it was given until its page is
// done: the picture's one decoding serves it, counted as the screen's is.
TEST(ImageBitmap, PrintingUsesThePicturesOneDecoding) {
  CImagePNG picture;
  picture.SetData(SquarePng());
  cairo_surface_t* surface = Render(picture, {0, 0, 20, 20}, 0, true);
  EXPECT_EQ(Quarters(surface), (std::vector<uint32_t>{kRed, kGreen, kBlue, kWhite}));
  cairo_surface_destroy(surface);
  // Kept only to compare addresses; the picture still owns the surface. The same address after the
  // second printing shows that the decoding was reused.
  const cairo_surface_t* decoded = picture.GetBitmap().Surface();
  // The picture is 2 × 2, so one decoding counts as 4 pixels however often it is drawn.
  EXPECT_EQ(picture.DecodedPixels(), 4u);
  surface = Render(picture, {0, 0, 20, 20}, 0, true);
  cairo_surface_destroy(surface);
  EXPECT_EQ(picture.GetBitmap().Surface(), decoded);
  // Drawing for the screen after printing gives the same colours, and the decoded bitmap is still
  // held afterwards.
  surface = Render(picture, {0, 0, 20, 20});
  EXPECT_EQ(Quarters(surface), (std::vector<uint32_t>{kRed, kGreen, kBlue, kWhite}));
  cairo_surface_destroy(surface);
  EXPECT_FALSE(picture.GetBitmap().IsNull());
}

// A picture with more pixels than its allowance is not decoded: it draws
// the placeholder, keeps its size, and tells so once.
TEST(ImageBitmap, APictureOverItsAllowanceIsLeftOutAndToldOnce) {
  CImagePNG picture;
  picture.SetData(SquarePng());
  // One less than the 4 pixels of the picture.
  picture.SetPixelAllowance(3);
  cairo_surface_t* surface = Render(picture, {0, 0, 20, 20});
  EXPECT_TRUE(LooksLikePlaceholder(surface));
  cairo_surface_destroy(surface);
  EXPECT_EQ(picture.DecodedPixels(), 0u);
  EXPECT_EQ(picture.GetSize(), (PictureSize{2, 2}));
  // Taking the report also clears it. The next drawing leaves the picture out again but raises no
  // second report, hence the empty answer below.
  EXPECT_EQ(picture.TakeLeftOut(), (PictureSize{2, 2}));
  cairo_surface_destroy(Render(picture, {0, 0, 20, 20}));
  EXPECT_EQ(picture.TakeLeftOut(), std::nullopt);
  // An allowance equal to the pixel count is enough. The new limit works at the next drawing,
  // without setting the data again.
  picture.SetPixelAllowance(4);
  surface = Render(picture, {0, 0, 20, 20});
  EXPECT_EQ(Quarters(surface), (std::vector<uint32_t>{kRed, kGreen, kBlue, kWhite}));
  cairo_surface_destroy(surface);
  EXPECT_EQ(picture.DecodedPixels(), 4u);
  EXPECT_EQ(picture.TakeLeftOut(), std::nullopt);
}

TEST(ImagePNG, FromBitmapStoresAPngAndKeepsThePixels) {
  const CPixelImage source = PixelsOf({{0x123456, 0xFFFFFF}});
  CImagePNG picture;
  ASSERT_TRUE(picture.FromBitmap(source));
  // The bitmap in memory keeps the exact source colour, while the stored PNG holds the reduced
  // one: 0x12, 0x34, 0x56 become 0x10, 0x30, 0x50. A picture loaded again from its own bytes can
  // therefore differ slightly from the one first shown.
  EXPECT_EQ(picture.GetBitmap().Pixel(0, 0), 0x123456u);
  CPixelImage decoded;
  ASSERT_TRUE(DecodePng(picture.GetData().data(), picture.GetData().size(), decoded));
  EXPECT_EQ(decoded.Pixel(0, 0), 0x103050u);  // the palette's form of the colour
  EXPECT_EQ(decoded.Pixel(1, 0), 0xFFFFFFu);

  const Bytes before = picture.GetData();
  // An image without pixels is refused before the stored bytes are touched.
  EXPECT_FALSE(picture.FromBitmap(CPixelImage{}));
  EXPECT_EQ(picture.GetData(), before);
}

TEST(ImagePNG, LoadBmpFileStoresThePictureAsPng) {
  CImagePNG picture;
  // Starts non-empty to show that a successful load clears the message.
  std::wstring error = L"stale";
  ASSERT_TRUE(picture.LoadBmpFile(platform::Utf8ToWide(FixturePath("six24.bmp")), error));
  EXPECT_EQ(error, L"");
  EXPECT_EQ(picture.GetSize(), (PictureSize{3, 2}));
  const Bytes& data = picture.GetData();
  // Guards the eight-byte signature slice that follows.
  ASSERT_GT(data.size(), 8u);
  EXPECT_EQ(Bytes(data.begin(), data.begin() + 8),
            (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  CPixelImage decoded;
  ASSERT_TRUE(DecodePng(data.data(), data.size(), decoded));
  // Exact values are possible because 0x80 also survives the five-bit reduction, like 0 and 255.
  const uint32_t six[2][3] = {{kRed, kGreen, kBlue}, {kWhite, kBlack, 0x808080}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(decoded.Pixel(x, y), six[y][x]) << x << "," << y;
}

TEST(ImagePNG, LoadBmpFileReportsItsErrors) {
  struct Case {
    std::string path;
    std::wstring error;
  };
  // Only a path that cannot be opened gives the first message. A file that opens but holds no
  // bitmap, here a PNG, counts as a read error.
  const Case cases[] = {
      {FixturePath("no-such-file.bmp"), L"Unable to open image file"},
      {FixturePath("six-palette.png"), L"Read error"},
      {FixturePath(""), L"Read error"},  // a folder reads as nothing
  };
  for (const Case& c : cases) {
    CImagePNG picture;
    std::wstring error;
    EXPECT_FALSE(picture.LoadBmpFile(platform::Utf8ToWide(c.path), error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    // After a failure the picture is still as it was when new, with neither bytes nor bitmap.
    EXPECT_TRUE(picture.GetData().empty());
    EXPECT_TRUE(picture.GetBitmap().IsNull());
  }
}

TEST(ImageMetafile, BytesThatAreNoMetafileDrawThePlaceholder) {
  CImageMetafile picture;
  picture.SetData({1, 2, 3, 4});
  cairo_surface_t* surface = Render(picture, {0, 0, 20, 20});
  EXPECT_TRUE(LooksLikePlaceholder(surface));
  cairo_surface_destroy(surface);
}

}  // namespace
