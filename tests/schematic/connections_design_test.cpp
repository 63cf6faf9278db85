// A design of wires, buses, bus entries, junctions, labels, power symbols,
// texts and a component over two sheets, read and written as the editor
// does, drawn as the view draws it, and with its nets listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "platform/text_convert.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_line.h"
#include "schematic/net_list.h"
#include "schematic/object_kinds.h"
#include "tests/common/golden_text.h"
#include "tests/common/png_compare.h"
#include "tests/common/test_fonts.h"
#include "tests/platform/config_dir.h"
#include "tools/dsntool/net_listing.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(KESTROLIN_FIXTURES_DIR) / "wires";

// Binary mode keeps line ends as they are on disk, which a byte comparison needs. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Opens the design anew for each test, so what one test changes in it, such as net numbers, does
// not reach the next.
class ConnectionsDesign : public ::testing::Test {
 protected:
  ConnectionsDesign() {
    testing_support::PinTestFonts();
    const fs::path file = kFixtures / "connections.dsn";
    // Fatal assertions cannot be used in a constructor, hence EXPECT here.
    EXPECT_TRUE(design.OnOpenDocument(file.wstring()));
    EXPECT_EQ(design.GetPathName(), file.wstring()) << "the design did not read as it is on disk";
  }

  // Declared before the design, so it is set up first and outlives it.
  testing_support::ConfigDir config;
  CKestrolinMultiDoc design;
};

TEST_F(ConnectionsDesign, RoundTripsByteIdentical) {
  ASSERT_EQ(design.GetSheetCount(), 2);
  // The copy goes to the test's own directory, which leaves the fixture untouched.
  const fs::path copy = config.path() / "copy.dsn";
  ASSERT_TRUE(design.DoSave(copy.wstring(), false));
  EXPECT_EQ(ReadFile(copy), ReadFile(kFixtures / "connections.dsn"));
}

TEST_F(ConnectionsDesign, NetsMatchTheListing) {
  CNetList nets;
  nets.Build(design);
  std::string listing;
  // Every line ends in a newline, the last one too, and the golden text has to match that.
  for (const std::wstring& line : ListNets(nets)) listing += platform::WideToUtf8(line) + "\n";
  EXPECT_EQ(testing_support::CompareWithGoldenText(listing, (kFixtures / "connections_nets.txt").string()),
            "");
  // Wires take the numbers of the design's nets; buses none.
  for (const auto& object : design.GetSheet(0)->objects) {
    const int32_t type = object->GetType();
    // Only wires and buses pass, which is what allows the cast to CDrawLine below.
    if (type != object_kinds::kBus.typeCode && type != object_kinds::kWire.typeCode) continue;
    // Compares two truths: a wire must have a number above 0, and a bus must not. The numbers are
    // looked at after Build has run.
    EXPECT_EQ(static_cast<const CDrawLine&>(*object).netNumber > 0,
              type == object_kinds::kWire.typeCode);
  }
}

TEST_F(ConnectionsDesign, RendersAsTheGoldenPicture) {
  CKestrolinDoc& sheet = *design.GetSheet(0);
  const auto canvas = CairoCanvas::CreateImage(520, 360);
  {
    ViewTransform transform;
    transform.originX = 20;
    transform.originY = 20;
    // The context ends with this block, before the picture is taken from the canvas.
    CContext context(canvas.get(), transform, nullptr);
    for (const auto& object : sheet.objects) object->Draw(context, kDrawNormal, 0xFFFF, 1);
  }
  // An empty answer means the pictures match; otherwise the text appears in the test's failure
  // message.
  EXPECT_EQ(testing_support::ComparePngWithGolden(canvas->Image(),
                                                  (kFixtures / "connections.png").string()),
            "");
}

}  // namespace
