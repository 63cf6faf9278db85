// A save writes what the design holds by one rule, whatever the last edit
// was: what the user did not change is written as it was read. A wire's
// pen set in its pane with 应用网络 on builds the nets and leaves the
// components' net hints as read. The design is first painted as the window
// paints it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/panes/property_panes.h"
#include "platform/registry.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_line.h"
#include "schematic/draw_text.h"
#include "schematic/object_kinds.h"
#include "tests/document/sheet_test_support.h"
#include "tests/editor/panes/pane_test_support.h"
#include "tests/platform/config_dir.h"

namespace {

// The example design with four free texts in its first font.
std::string FixtureDesign() {
  std::ifstream in(KESTROLIN_SOURCE_DIR "/examples/hello.dsn", std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t end = text.rfind("</Kestrolin>");
  if (end == std::string::npos) return {};
  for (const char* words : {"first text", "Hello", "W", "a longer line of text"})
    text.insert(end, std::string("<TEXT pos='20.00000,160.00000' direction='3' font='0' color='000000'>") +
                         words + "</TEXT>\r\n");
  return text;
}

// The elements named `name` of a design file, in file order.
std::vector<std::string> Elements(const std::string& file, const std::string& name) {
  std::vector<std::string> found;
  const std::string open = "<" + name + " ";
  const std::string close = "</" + name + ">";
  for (size_t at = file.find(open); at != std::string::npos; at = file.find(open, at + 1)) {
    const size_t end = file.find(close, at);
    if (end == std::string::npos) break;
    found.push_back(file.substr(at, end + close.size() - at));
  }
  return found;
}

class SavedEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string fixture = FixtureDesign();
    ASSERT_FALSE(fixture.empty());
    config.Write(path, fixture);
    SetPropertyPanes(&panes);
    panes.SetHost(&host);
    Open();
  }
  void TearDown() override {
    SetPropertyPanes(nullptr);
    CDrawLine::paneOptions = {};
  }

  // Opens the file afresh and paints every object of its sheet once.
  void Open() {
    panes.ForgetObjects();
    design = std::make_unique<CKestrolinMultiDoc>(&shell);
    ASSERT_TRUE(design->OnOpenDocument(path.wstring()));
    sheet = design->GetActiveSheet();
    ASSERT_NE(sheet, nullptr);
    const std::unique_ptr<CairoCanvas> canvas = CairoCanvas::CreateImage(200, 200);
    CContext context(canvas.get(), ViewTransform{}, nullptr);
    for (const auto& object : sheet->objects) object->Draw(context, kDrawNormal, 0xFFFF, 1);
  }
  // Saves the design to its file and answers what the file holds.
  std::string Save() {
    EXPECT_TRUE(design->DoSave(path.wstring(), true));
    return config.Read(path);
  }
  // Changes row `key` of `pane` as the user does.
  static void Set(CEditDlg& pane, int32_t key, auto&& change) {
    change(pane.Rows()[key]);
    pane.RowChanged(key);
  }

  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  std::filesystem::path path = config.path() / "saved.dsn";
  sheet_testing::RecordingShell shell;
  std::unique_ptr<CKestrolinMultiDoc> design;
  CKestrolinDoc* sheet = nullptr;
  CPropertyPanes panes;
  testing_support::RecordingHost host;
};

// A wire drawn below the page and saved; then its width set (applied to its
// net, as the pane offers by default) and saved again: the components, which
// the wire does not touch, are written as before, without net hints.
TEST_F(SavedEdits, AWiresWidthLeavesTheComponentsAsRead) {
  ASSERT_TRUE(CDrawLine::paneOptions.applyToNet);
  auto drawn = std::make_unique<CDrawLine>(sheet, object_kinds::kWire.typeCode);
  CDrawLine& wire = *drawn;
  wire.point1 = {100, 500};
  wire.point2 = {300, 500};
  wire.awaitingFirstClick = false;
  sheet->StartUndoStep();
  std::unique_ptr<CDrawingObject> added = std::move(drawn);
  sheet->AddObject(added);
  const std::string first = Save();
  ASSERT_EQ(Elements(first, "SYMBOL").size(), 5u);
  EXPECT_EQ(first.find("<HINT"), std::string::npos);

  wire.ShowProperties(1);
  ASSERT_EQ(panes.Current(), &panes.line);
  Set(panes.line, CEditDlgLine::kNormalStyle, [](PaneRow& row) { row.yes = false; });
  Set(panes.line, CEditDlgLine::kWidth, [](PaneRow& row) { row.number = 99; });
  EXPECT_EQ(ResolveEntry(sheet->options.styles, wire.styleIndex).thickness, 99);
  const std::string second = Save();
  EXPECT_NE(second, first);
  EXPECT_EQ(Elements(second, "SYMBOL"), Elements(first, "SYMBOL"));
  EXPECT_EQ(second.find("<HINT"), std::string::npos);
}

}  // namespace
