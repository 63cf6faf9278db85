/*
 * Drives CViewClipboard and the view commands that use it against a clipboard kept in memory. The
 * fixture is itself the command host, so a test points it at a sheet, fills the clipboard or
 * copies into it, and then looks at the objects, the current tool, the messages shown and the
 * simulation messages sent. What Copy puts on the fake clipboard is what a later Paste reads, also
 * after the host has turned to another sheet. The sheet in use is a plain pointer, so it must be
 * set again whenever the sheet behind it is replaced.
 */
#include "editor/view_clipboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "document/kestrolin_symbol_doc.h"
#include "document/stream_memory.h"
#include "document/xml_writer.h"
#include "editor/view_commands.h"
#include "platform/command_ids.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"
#include "schematic/draw_line.h"
#include "schematic/draw_method.h"
#include "schematic/draw_pin.h"
#include "schematic/list_of_styles.h"
#include "schematic/object_kinds.h"
#include "schematic/pixel_image.h"
#include "simulation/sim_messages.h"
#include "tests/platform/config_dir.h"

namespace {

// A clipboard holding blocks by format, and a bitmap.
class FakeClipboard : public IClipboard {
 public:
  bool Open() override { return true; }
  void Close() override {}
  void Put(const ClipboardCopy& content) override {
    // The whole copy is kept for the tests to look at, but only its design is offered again.
    // Blocks of other formats are dropped, as a new copy replaces what a clipboard held; a bitmap
    // set by a test stays.
    put = content;
    blocks = {{ClipboardFormat::kDesign, content.design}};
  }
  bool Offers(ClipboardFormat format) override {
    return format == ClipboardFormat::kBitmap ? bitmap.has_value() : blocks.contains(format);
  }
  bool GetBytes(ClipboardFormat format, size_t limit, std::vector<uint8_t>& out) override {
    // A block over the limit fails like a missing one and leaves `out` as it was. The lookup comes
    // first, so that operator[] does not add an empty block that Offers would then report.
    if (!blocks.contains(format) || blocks[format].size() > limit) return false;
    out = blocks[format];
    return true;
  }
  bool GetBitmap(int largestSide, int64_t largestArea, CPixelImage& out) override {
    // The sides are checked before the area, and the area is computed in 64 bits so that two large
    // sides cannot overflow it.
    if (!bitmap || bitmap->first > largestSide || bitmap->second > largestSide ||
        int64_t{bitmap->first} * bitmap->second > largestArea)
      return false;
    return out.Create(bitmap->first, bitmap->second);
  }
  std::map<ClipboardFormat, std::vector<uint8_t>> blocks;
  std::optional<std::pair<int, int>> bitmap;
  ClipboardCopy put;
};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// An enhanced-metafile header whose picture frame is `width` x `height`.
std::vector<uint8_t> MetafileHeader(int32_t width, int32_t height) {
  std::vector<uint8_t> bytes(108, 0);
  auto put = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  put(0, 1);     // EMR_HEADER
  put(4, 108);   // its size
  // The frame's left and top stay zero from the fill above, so its right and bottom edges are its
  // width and height.
  put(32, static_cast<uint32_t>(width));
  put(36, static_cast<uint32_t>(height));
  put(40, 0x464D4520);  // " EMF"
  // The size of the reference device, in pixels and then in millimetres: 1280 / 320 and 1024 /
  // 240.
  put(72, 1280);
  put(76, 1024);
  put(80, 320);
  put(84, 240);
  return bytes;
}

// The host's answers are fixed, apart from the sheet, the messages and the picture file, which the
// tests choose. SendSimMessage keeps the message numbers in order and drops their parameters.
class ClipboardTest : public ::testing::Test, public IViewCommandHost {
 protected:
  ClipboardTest() { UseSheet(*ownSheet); }
  // Does not take ownership: the sheet must outlive its use here, or be replaced by another call.
  void UseSheet(CKestrolinDoc& target) { sheet = &target; }

  CKestrolinDoc* Sheet() override { return sheet; }
  int32_t RunState() const override { return 1; }
  bool IsRunOver() const override { return true; }
  Point LastPoint() override { return {0, 0}; }
  void InvalidateView() override {}
  platform::IUserMessages& Messages() override { return messages; }
  void SendSimMessage(uint32_t message, uintptr_t, intptr_t) override { sent.push_back(message); }
  void SetGridPane(double) override {}
  void SetSnapPane(int) override {}
  bool CanOpenDialog(int) override { return false; }
  void OpenDialog(int) override {}
  bool ChoosePictureFile(std::wstring& path) override {
    // An empty `pictureFile` stands for a cancelled dialog.
    path = pictureFile;
    return !path.empty();
  }
  void OpenHelpDocument(const std::wstring&) override {}
  bool ChosenComponent(LibraryEntry&) override { return false; }
  void FocusView() override {}

  // Puts the wire straight into the list of objects, without an undo step, so a later Undo in a
  // test takes back the tested command and not this wire. The sheet owns the wire; the pointer
  // returned is good while it stays there.
  CDrawingObject* AddWire(CKestrolinDoc& target, Point a, Point b) {
    auto wire = std::make_unique<CDrawLine>(&target, 19);
    wire->point1 = a;
    wire->point2 = b;
    wire->awaitingFirstClick = false;
    CDrawingObject* raw = wire.get();
    target.objects.push_back(std::move(wire));
    return raw;
  }
  // The single picture object a paste placed: its corners.
  std::string PastedBox() {
    // With no object or several, the count is returned in place of the corners, so a failed
    // comparison says what was found. Fractions of the corners are cut off, not rounded.
    if (sheet->objects.size() != 1) return "objects: " + std::to_string(sheet->objects.size());
    const CDrawingObject& o = *sheet->objects.front();
    return std::to_string(static_cast<int>(o.point1.x)) + "," +
           std::to_string(static_cast<int>(o.point1.y)) + " " +
           std::to_string(static_cast<int>(o.point2.x)) + "," +
           std::to_string(static_cast<int>(o.point2.y));
  }
  int ToolType() { return sheet->GetCurrentTool()->GetType(); }
  // Opens the design of one placed component and works on its sheet.
  CDrawMethod& UseComponentsDesign(CKestrolinMultiDoc& design) {
    const auto file =
        std::filesystem::path(KESTROLIN_FIXTURES_DIR) / "components" / "components.dsn";
    EXPECT_TRUE(design.OnOpenDocument(file.wstring()));
    UseSheet(*design.GetSheet(0));
    return static_cast<CDrawMethod&>(*sheet->objects.front());
  }

  testing_support::ConfigDir config;
  std::unique_ptr<CKestrolinDoc> ownSheet = std::make_unique<CKestrolinDoc>(nullptr);
  CKestrolinDoc* sheet = nullptr;
  platform::RecordingUserMessages messages;
  std::wstring pictureFile;
  std::vector<uint32_t> sent;
  FakeClipboard clipboard;
  // Declared last, since it is built from the fixture and the clipboard above.
  CViewClipboard viewClipboard{*this, clipboard};
};

TEST_F(ClipboardTest, CopyPutsTheSelectionAsDesignTextAndAsPictures) {
  AddWire(*sheet, {0, 0}, {100, 0});
  viewClipboard.Copy();  // nothing selected: the clipboard stays as it was
  EXPECT_TRUE(clipboard.put.design.empty());
  sheet->Select(sheet->objects.front().get());
  viewClipboard.Copy();
  const std::string design(clipboard.put.design.begin(), clipboard.put.design.end());
  EXPECT_EQ(design.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Kestrolin", 0), 0u);
  EXPECT_NE(design.find("<WIRE"), std::string::npos);
  // The design text ends with its last character, without a closing zero byte.
  EXPECT_NE(design.back(), '\0');
  const std::string svg(clipboard.put.svg.begin(), clipboard.put.svg.end());
  // The width looked for below is in points: 120 units of 0.2 mm are 24 mm, and 24 / 25.4 x 72 =
  // 68.03.
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // The box of the wire and 10 units around it: 120 x 20 units of 0.2 mm.
  EXPECT_NE(svg.find("width=\"68.03"), std::string::npos) << svg.substr(0, 300);
  ASSERT_GE(clipboard.put.png.size(), 8u);
  // A PNG begins with eight signature bytes, the second of which is the letter P; the size is
  // asserted first so that the index is valid.
  EXPECT_EQ(clipboard.put.png[1], 'P');
}

TEST_F(ClipboardTest, CopyHoldsOnlyTheSelectionButTheResourcesOfEveryObject) {
  CDrawingObject* wire = AddWire(*sheet, {0, 0}, {100, 0});
  auto line = std::make_unique<CDrawLine>(sheet, object_kinds::kLine.typeCode);
  // A style that only the unselected line uses: finding its colour in the copy, where the line
  // itself is missing, shows that the styles are not reduced to those of the selection.
  line->styleIndex = AddLineStyle(sheet->options.styles, PENDATA{2, 3, 0x123456});
  line->point2 = {50, 50};
  line->awaitingFirstClick = false;
  sheet->objects.push_back(std::move(line));
  sheet->Select(wire);
  viewClipboard.Copy();
  const std::string design(clipboard.put.design.begin(), clipboard.put.design.end());
  EXPECT_NE(design.find("<WIRE"), std::string::npos);
  EXPECT_EQ(design.find("<LINE"), std::string::npos);
  EXPECT_NE(design.find("<COLOR>123456</COLOR>"), std::string::npos);
}

TEST_F(ClipboardTest, APasteIntoAnotherDesignFollowsThePointerUntilPutDown) {
  AddWire(*sheet, {0, 0}, {100, 0});
  sheet->Select(sheet->objects.front().get());
  viewClipboard.Copy();
  CKestrolinDoc other(nullptr);
  UseSheet(other);
  viewClipboard.Paste();
  // The pasted wire is in the sheet's list before it is put down; the import tool only moves it.
  // That is why giving up the paste further down has to remove an object again.
  ASSERT_EQ(other.objects.size(), 1u);
  EXPECT_EQ(ToolType(), object_kinds::kBlockImport.typeCode);
  other.GetCurrentTool()->PlaceMove({200, 200}, {200, 200});
  EXPECT_DOUBLE_EQ(other.objects.front()->point2.x, 200);
  other.GetCurrentTool()->PlaceClick({200, 200}, {200, 200});
  EXPECT_EQ(ToolType(), object_kinds::kEditItem.typeCode);
  EXPECT_TRUE(other.selection.empty());
  // A paste taken back by a right click leaves nothing.
  viewClipboard.Paste();
  EXPECT_EQ(other.objects.size(), 2u);
  EXPECT_FALSE(other.GetCurrentTool()->PlaceFinish({0, 0}, {0, 0}));
  EXPECT_EQ(other.objects.size(), 1u);
}

TEST_F(ClipboardTest, PastedBitmapsAreCappedAtFiveHundred) {
  struct Case {
    int width, height;
    std::string box;
  };
  // The longer side is brought down to 500 and the other follows: 1000 x 250 gives 500 x 125, so
  // the box ends at 530,155. For 300 x 800 the width is 300 x 500 / 800 = 187.5, and 217.5 is
  // shown as 217. 40 x 20 is under the cap and keeps its size.
  for (const Case& c : {Case{1000, 250, "30,30 530,155"}, Case{300, 800, "30,30 217,530"},
                        Case{40, 20, "30,30 70,50"}}) {
    // A fresh sheet for each case, because PastedBox expects a single object. The old sheet ends
    // here, so the host must be pointed at the new one before anything else uses it.
    ownSheet = std::make_unique<CKestrolinDoc>(nullptr);
    UseSheet(*ownSheet);
    clipboard.bitmap = std::pair{c.width, c.height};
    viewClipboard.Paste();
    EXPECT_EQ(PastedBox(), c.box) << c.width << "x" << c.height;
  }
}

TEST_F(ClipboardTest, APastedMetafileKeepsItsFramesProportions) {
  clipboard.blocks[ClipboardFormat::kMetafile] = MetafileHeader(2000, 1000);
  viewClipboard.Paste();
  // The box is 200 x 100 units, two to one like the frame of 2000 x 1000.
  EXPECT_EQ(PastedBox(), "30,30 230,130");
}

TEST_F(ClipboardTest, TextIsReadAsDesignAndAnythingElseCannotBePasted) {
  clipboard.blocks[ClipboardFormat::kText] = Bytes("not a sheet");
  viewClipboard.Paste();
  // Text that is no design adds nothing and shows no message: the single message counted at the
  // end comes from the empty clipboard.
  EXPECT_TRUE(sheet->objects.empty());
  EXPECT_EQ(ToolType(), object_kinds::kEditItem.typeCode);
  clipboard.blocks[ClipboardFormat::kText] = Bytes(
      "<Kestrolin><WIRE a='10.00000,0.00000' b='20.00000,0.00000'/></Kestrolin>");
  viewClipboard.Paste();
  EXPECT_EQ(sheet->objects.size(), 1u);
  clipboard.blocks.clear();
  viewClipboard.Paste();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, L"无法粘贴");
  EXPECT_EQ(messages.shown()[0].caption, L"Kestrolin");
}

TEST_F(ClipboardTest, ForeignBlocksOverTheLimitAreNotRead) {
  // One byte over the limit. The fake refuses to hand it over, so this checks that the paste
  // passes its limit on and copes with the refusal.
  clipboard.blocks[ClipboardFormat::kDesign] = std::vector<uint8_t>(CViewClipboard::kLargestBlock + 1, ' ');
  viewClipboard.Paste();
  EXPECT_TRUE(sheet->objects.empty());
  clipboard.blocks.clear();
  // One pixel too wide but a single row high, so it is the limit on the side that refuses it and
  // not the one on the area.
  clipboard.bitmap = std::pair{CViewClipboard::kLargestBitmapSide + 1, 1};
  viewClipboard.Paste();
  EXPECT_TRUE(sheet->objects.empty());
}

TEST_F(ClipboardTest, AnInsertedPictureFollowsThePointerAndOneThatWillNotLoadAddsNothing) {
  viewClipboard.InsertPicture();  // the file dialog cancelled
  EXPECT_TRUE(sheet->objects.empty());
  pictureFile = platform::Utf8ToWide(KESTROLIN_FIXTURES_DIR "/pictures/missing.png");
  // The file does not exist: the sheet and the edit tool stay as after a cancelled dialog.
  viewClipboard.InsertPicture();
  EXPECT_TRUE(sheet->objects.empty());
  EXPECT_EQ(ToolType(), object_kinds::kEditItem.typeCode);
  // A 16 x 8 picture keeps its size in units.
  pictureFile = platform::Utf8ToWide(KESTROLIN_FIXTURES_DIR "/pictures/grey100.jpg");
  viewClipboard.InsertPicture();
  EXPECT_EQ(PastedBox(), "30,30 46,38");
  EXPECT_EQ(sheet->selection.size(), 1u);
  EXPECT_EQ(ToolType(), object_kinds::kBlockImport.typeCode);
}

// Declared ahead of its definition further down, for the next test.
std::string SheetXml(CKestrolinDoc& sheet);

// An inserted picture, still following the pointer, is put down where it is
// when another tool is chosen; the new tool's objects join it, and only
// Undo takes the picture away again.
TEST_F(ClipboardTest, AnInsertedPictureStaysWhenAnotherToolIsChosen) {
  CViewCommands commands{*this, viewClipboard};
  pictureFile = platform::Utf8ToWide(KESTROLIN_FIXTURES_DIR "/pictures/grey100.jpg");
  ASSERT_TRUE(commands.Execute(ID_INSERT_PICTURE));
  ASSERT_EQ(ToolType(), object_kinds::kBlockImport.typeCode);
  // Forgets what inserting the picture sent, so that only the messages of the tool change are
  // compared.
  sent.clear();
  ASSERT_TRUE(commands.Execute(ID_ADD_POWER));
  EXPECT_EQ(sent, (std::vector<uint32_t>{WM_SIM_COMPONENT_LIST, WM_SIM_PRESET_TREE}));
  EXPECT_EQ(PastedBox(), "30,30 46,38");
  EXPECT_TRUE(sheet->selection.empty());
  // A power symbol is put down, then a right click ends its tool.
  CDrawingObject* power = sheet->GetCurrentTool();
  power->PlaceMove({200, 200}, {200, 200});
  power->PlaceClick({200, 200}, {200, 200});
  // When PlaceFinish answers false the tool is done, and the test goes back to the edit tool
  // itself.
  if (!power->PlaceFinish({200, 200}, {200, 200})) sheet->SetEditTool();
  ASSERT_EQ(sheet->objects.size(), 2u);
  // The file holds a fifth of the internal units: 30 / 5 = 6, 46 / 5 = 9.2 and 38 / 5 = 7.6. The
  // picture has thus not followed the pointer to 200,200.
  EXPECT_NE(SheetXml(*sheet).find("<METAFILE a='6.00000,6.00000' b='9.20000,7.60000'"),
            std::string::npos);
  // The power symbol and the picture are separate steps: the first Undo takes the symbol, the
  // second the picture.
  ASSERT_TRUE(commands.Execute(ID_VIEW_UNDO));
  EXPECT_EQ(PastedBox(), "30,30 46,38");
  ASSERT_TRUE(commands.Execute(ID_VIEW_UNDO));
  EXPECT_TRUE(sheet->objects.empty());
}

TEST_F(ClipboardTest, CutCopiesThenDeletesInOneStep) {
  AddWire(*sheet, {0, 0}, {100, 0});
  sheet->Select(sheet->objects.front().get());
  viewClipboard.Cut();
  EXPECT_FALSE(clipboard.put.design.empty());
  EXPECT_TRUE(sheet->objects.empty());
  // One Undo brings the wire back, so copying added no step of its own.
  sheet->Undo(false);
  EXPECT_EQ(sheet->objects.size(), 1u);
}

std::string SheetXml(CKestrolinDoc& sheet) {
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    sheet.WriteSheetXml(writer, sheet.ListObjects(false), false, false, true, false);
  }
  return std::string(stream.GetBuffer().begin(), stream.GetBuffer().end());
}

TEST_F(ClipboardTest, BreakingUpReplacesTheComponentByItsDrawingInOneStep) {
  struct Lengths {
    std::vector<int> horizontal, vertical;
  };
  // Breaks up the fixture's component at the given horizontal scale and returns the lengths of the
  // pins it leaves. On the way it checks that a cancelled question changes nothing and that one
  // Undo restores the sheet exactly; the text to compare with is taken after the scale is set, so
  // the scale must come back too.
  auto breakUp = [&](double xScale) {
    CKestrolinMultiDoc design;
    CDrawMethod& component = UseComponentsDesign(design);
    CKestrolinDoc& broken = *sheet;
    component.xScale = xScale;
    broken.Select(&component);
    const std::string before = SheetXml(broken);
    // Holds for the next question only; the second call below gets the default answer.
    messages.Answer(IDCANCEL);
    viewClipboard.BreakComponent();
    EXPECT_EQ(SheetXml(broken), before);
    viewClipboard.BreakComponent();  // answered OK
    Lengths lengths;
    for (const auto& object : broken.objects) {
      if (object->GetType() != object_kinds::kPin.typeCode) continue;
      // Directions up to DirectionDown count as vertical and the others as horizontal, which
      // relies on the order of their values.
      const auto& pin = static_cast<const CDrawPin&>(*object);
      (pin.direction <= DirectionDown ? lengths.vertical : lengths.horizontal).push_back(pin.length);
    }
    EXPECT_TRUE(broken.selection.empty());
    EXPECT_EQ(broken.GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
    broken.SetEditTool();
    broken.Undo(false);
    EXPECT_EQ(SheetXml(broken), before);
    // `design` ends with this call and its sheet with it, so the host goes back to the fixture's
    // own sheet first.
    UseSheet(*ownSheet);
    return lengths;
  };
  const Lengths plain = breakUp(1);
  const Lengths wide = breakUp(2);
  // Without a horizontal pin the comparison of lengths would pass without checking anything.
  ASSERT_FALSE(plain.horizontal.empty());
  ASSERT_EQ(wide.horizontal.size(), plain.horizontal.size());
  for (size_t i = 0; i < plain.horizontal.size(); ++i)
    EXPECT_EQ(wide.horizontal[i], 2 * plain.horizontal[i]);
  // xScale stretches along x only, so vertical pins keep their length.
  EXPECT_EQ(wide.vertical, plain.vertical);
  EXPECT_EQ(messages.shown().front().text, L"确定要打散元件吗？");
  EXPECT_EQ(messages.shown().front().caption, L"提示");
}

TEST_F(ClipboardTest, BreakingUpRefreshesTheComponentListsAtOnceAsADeleteDoes) {
  CKestrolinMultiDoc design;
  CDrawMethod& component = UseComponentsDesign(design);
  sheet->Select(&component);
  CViewCommands commands(*this, viewClipboard);
  messages.Answer(IDCANCEL);
  // Execute answers true even when the user cancels: the command was handled, though nothing was
  // changed or sent.
  EXPECT_TRUE(commands.Execute(ID_BREAK_COMPONENT));
  EXPECT_TRUE(sent.empty()) << "not broken up: nothing changed";
  EXPECT_TRUE(commands.Execute(ID_BREAK_COMPONENT));
  const std::vector<uint32_t> refreshed = {WM_SIM_COMPONENT_LIST, WM_SIM_PRESET_TREE};
  EXPECT_EQ(sent, refreshed);
  sent.clear();
  commands.Execute(ID_EDIT_SELECT_ALL);
  commands.Execute(ID_EDIT_DELETE);
  // Selecting everything sends nothing itself, so the list holds just the delete's two messages.
  EXPECT_EQ(sent, refreshed);
}

// The far end of a pin's line.
Point PinEnd(Point start, int direction, double length) {
  switch (direction) {
    case DirectionUp: return {start.x, start.y - length};
    case DirectionDown: return {start.x, start.y + length};
    case DirectionLeft: return {start.x - length, start.y};
    default: return {start.x + length, start.y};
  }
}

TEST_F(ClipboardTest, BrokenUpPinsPointWhereTheTurnedComponentShowedThem) {
  for (uint8_t orientation = 0; orientation < 8; ++orientation) {
    // Opened afresh for each orientation, since breaking up replaces the component that the next
    // round needs.
    CKestrolinMultiDoc design;
    CDrawMethod& component = UseComponentsDesign(design);
    CKestrolinDoc& broken = *sheet;
    component.rotate = orientation;
    // Where each pin's line ends on the sheet while the component shows it.
    std::vector<Point> ends;
    Point size;
    DrawingObjectList graphics;
    // The pins' expected ends are worked out before the break, while the component still exists:
    // GetPartExtent lists its graphics in the symbol's own coordinates, and SymbolToSheet turns
    // each end onto the sheet. Mapping the end and not just the start is what brings the direction
    // into the check.
    component.GetPartExtent(size, graphics, 0);
    for (const CDrawingObject* graphic : graphics) {
      if (graphic->GetType() != object_kinds::kPin.typeCode) continue;
      const auto& pin = static_cast<const CDrawPin&>(*graphic);
      ends.push_back(component.SymbolToSheet(PinEnd(pin.point1, pin.direction, pin.length)));
    }
    broken.Select(&component);
    viewClipboard.BreakComponent();
    std::vector<Point> brokenEnds;
    for (const auto& object : broken.objects) {
      if (object->GetType() != object_kinds::kPin.typeCode) continue;
      const auto& pin = static_cast<const CDrawPin&>(*object);
      brokenEnds.push_back(PinEnd(pin.point1, pin.direction, pin.length));
    }
    // Pins are compared by position in the two lists, so breaking up must keep their order as well
    // as their number.
    ASSERT_EQ(brokenEnds.size(), ends.size());
    ASSERT_FALSE(ends.empty());
    for (size_t i = 0; i < ends.size(); ++i) {
      EXPECT_DOUBLE_EQ(brokenEnds[i].x, ends[i].x) << "orientation " << int{orientation};
      EXPECT_DOUBLE_EQ(brokenEnds[i].y, ends[i].y) << "orientation " << int{orientation};
    }
  }
  UseSheet(*ownSheet);
}

TEST_F(ClipboardTest, PastingIntoASymbolSheetTurnsComponentsIntoTheirGraphics) {
  CKestrolinMultiDoc design;
  const auto file = std::filesystem::path(KESTROLIN_FIXTURES_DIR) / "components" / "components.dsn";
  ASSERT_TRUE(design.OnOpenDocument(file.wstring()));
  CKestrolinDoc& source = *design.GetSheet(0);
  source.Select(source.objects.front().get());
  // Copy works on the host's current sheet, so the source is in use for the copy and the symbol's
  // sheet for the paste.
  UseSheet(source);
  viewClipboard.Copy();
  CKestrolinSymbolDoc symbol(nullptr);
  UseSheet(symbol);
  viewClipboard.Paste();
  int components = 0;
  int pins = 0;
  for (const auto& object : symbol.objects) {
    components += object->GetType() == object_kinds::kMethod.typeCode;
    pins += object->GetType() == object_kinds::kPin.typeCode;
  }
  // No component may remain, but its pins must have arrived: an empty paste would pass the first
  // check alone.
  EXPECT_EQ(components, 0);
  EXPECT_GT(pins, 0);
  EXPECT_EQ(ToolType(), object_kinds::kBlockImport.typeCode);
  UseSheet(*ownSheet);
}

}  // namespace
