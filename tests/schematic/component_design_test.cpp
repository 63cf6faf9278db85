// A design of placed components read and written as the editor does, and
// drawn as the view draws it: components at several orientations and scales,
// of two parts, with hidden power pins shown and not, pre-set data, pin
// assignments and net hints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_method.h"
#include "tests/common/png_compare.h"
#include "tests/common/test_fonts.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDesign = fs::path(KESTROLIN_FIXTURES_DIR) / "components" / "components.dsn";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ComponentDesign : public ::testing::Test {
 protected:
  ComponentDesign() {
    testing_support::PinTestFonts();
    EXPECT_TRUE(design.OnOpenDocument(kDesign.wstring()));
    EXPECT_EQ(design.GetPathName(), kDesign.wstring())
        << "the design did not read as it is on disk";
  }

  CKestrolinDoc& Sheet() { return *design.GetSheet(0); }

  CKestrolinMultiDoc design;
};

TEST_F(ComponentDesign, ReadsComponentsWithTheirSymbolPartsAndData) {
  ASSERT_EQ(Sheet().objects.size(), 4u);
  const auto& first = static_cast<const CDrawMethod&>(*Sheet().objects.front());
  EXPECT_EQ(first.GetSymbol()->GetName(), L"LCD1602");
  EXPECT_EQ(first.fields[1].value, L"LCD1");
  EXPECT_EQ(first.GetProData().size(), 3u);
  EXPECT_EQ(first.Records().pinData.size(), 5u);
  EXPECT_EQ(first.Records().pinData.front().tnumber, 3);
  // Reading makes no host state: a run makes it when it starts.
  for (const auto& object : Sheet().objects) EXPECT_EQ(object->HostIfAny(), nullptr);
  EXPECT_EQ(first.netHints.at(L"2"), 5);
  const auto& last = static_cast<const CDrawMethod&>(*Sheet().objects.back());
  EXPECT_EQ(last.part, 1);
  EXPECT_EQ(last.Records().pinData.size(), 1u);
}

TEST_F(ComponentDesign, RoundTripsByteIdentical) {
  const fs::path copy =
      fs::temp_directory_path() / ("kestrolin-components-" + std::to_string(::getpid()) + ".dsn");
  ASSERT_TRUE(design.DoSave(copy.wstring(), false));
  EXPECT_EQ(ReadFile(copy), ReadFile(kDesign));
  fs::remove(copy);
}

TEST_F(ComponentDesign, RendersAsTheGoldenPicture) {
  const auto canvas = CairoCanvas::CreateImage(600, 440);
  {
    ViewTransform transform;
    transform.originX = 60;
    transform.originY = 40;
    CContext context(canvas.get(), transform, nullptr);
    for (const auto& object : Sheet().objects) object->Draw(context, kDrawNormal, 0xFFFF, 1);
  }
  EXPECT_EQ(testing_support::ComparePngWithGolden(
                canvas->Image(),
                (fs::path(KESTROLIN_FIXTURES_DIR) / "components" / "components.png").string()),
            "");
}

}  // namespace
