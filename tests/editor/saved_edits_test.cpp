// A save writes what the design holds by one rule, whatever the last edit
// was: what the user did not change is written as it was read. A wire's
// pen set in its pane with 应用网络 on builds the nets and leaves the
// components' net hints as read; a text's font size set in its pane leaves
// the font entries it shared as read, and the other texts' boxes with them.
// The design is first painted as the window paints it, which measures the
// fonts of its texts.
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

  // The boxes of the free texts of the design file at `file`, as opening it
  // gives them (dsntool dump shows them so).
  std::vector<std::pair<Point, Point>> TextBoxesRead(const std::filesystem::path& file) {
    CKestrolinMultiDoc read(&shell);
    EXPECT_TRUE(read.OnOpenDocument(file.wstring()));
    std::vector<std::pair<Point, Point>> boxes;
    for (const auto& object : read.GetSheet(0)->objects)
      if (object->GetType() == object_kinds::kText.typeCode) boxes.emplace_back(object->point1, object->point2);
    return boxes;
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
  std::vector<CDrawText*> Texts() {
    std::vector<CDrawText*> texts;
    for (const auto& object : sheet->objects)
      if (object->GetType() == object_kinds::kText.typeCode) texts.push_back(static_cast<CDrawText*>(object.get()));
    return texts;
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

// One text's font size set in its pane gives that text a font of its own;
// the font entries are written as read, and the other texts keep their
// boxes once the saved file is opened again.
TEST_F(SavedEdits, ATextsFontSizeLeavesTheSharedFontAndTheOtherTexts) {
  const std::string read = config.Read(path);
  const std::vector<std::pair<Point, Point>> boxes = TextBoxesRead(path);
  const std::vector<CDrawText*> texts = Texts();
  ASSERT_EQ(texts.size(), 4u);
  ASSERT_EQ(boxes.size(), 4u);

  texts[0]->ShowProperties(1);
  ASSERT_EQ(panes.Current(), &panes.textEdit);
  Set(panes.textEdit, CEditDlgTextEdit::kFont, [](PaneRow& row) { row.font.lfHeight = -20; });
  ASSERT_NE(texts[0]->font, 0);
  const std::string saved = Save();
  const std::vector<std::string> readFonts = Elements(read, "FONT");
  const std::vector<std::string> savedFonts = Elements(saved, "FONT");
  ASSERT_GE(savedFonts.size(), readFonts.size());
  for (size_t i = 0; i < readFonts.size(); ++i) EXPECT_EQ(savedFonts[i], readFonts[i]) << i;

  const std::vector<std::pair<Point, Point>> reread = TextBoxesRead(path);
  ASSERT_EQ(reread.size(), 4u);
  EXPECT_NE(reread[0].second.x, boxes[0].second.x);
  for (size_t i = 1; i < reread.size(); ++i) {
    for (const auto& [now, before] : {std::pair{reread[i].first, boxes[i].first}, {reread[i].second, boxes[i].second}}) {
      EXPECT_EQ(now.x, before.x) << i;
      EXPECT_EQ(now.y, before.y) << i;
    }
  }
}

}  // namespace
