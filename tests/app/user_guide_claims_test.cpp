// What the help documents say of the window, checked against the window's
// own texts and rules: the drawing tools the user guide names by their tool
// tips, how a pre-set data CSV file is read, how the first design's records
// are entered and shown and what its LCD shows step by step, how a page is
// laid on paper, and the remote module's numbers as the settings dialog
// shows them.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/first_run_defaults.h"
#include "app/toolbar_resources.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "document/sheet_settings.h"
#include "editor/sheet_printing.h"
#include "models/LCD/Hd44780Panel/hd44780_controller.h"
#include "platform/registry.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"
#include "remote/target_setting_model.h"
#include "schematic/draw_method.h"
#include "simulation/preload_data_model.h"
#include "simulation/preset_csv.h"
#include "simulation/preset_tree_model.h"
#include "tests/app/user_guide_text.h"
#include "tests/common/help_table.h"
#include "tests/common/test_fonts.h"
#include "tests/platform/config_dir.h"

namespace {

using testing_support::HelpSource;
using testing_support::kHelpSources;

std::set<std::wstring> DrawingToolTips() {
  std::set<std::wstring> tips;
  for (const ToolbarDef& toolbar : MainFrameToolbars())
    for (int id : toolbar.buttons)
      if (id != kToolbarSeparator) tips.insert(ToolTipText(id));
  return tips;
}

// Every "添加..." button the guide names is a toolbar button of that tool
// tip; no button places net labels, and the guide offers none.
TEST(UserGuideClaims, TheToolsItNamesAreToolbarButtons) {
  const std::wstring guide = HelpSource(kHelpSources / "kestrolin_ug.txt");
  const std::set<std::wstring> tips = DrawingToolTips();
  static constexpr std::wstring_view kOpen = L"\"添加";
  size_t named = 0;
  for (size_t at = guide.find(kOpen); at != std::wstring::npos; at = guide.find(kOpen, at + 1)) {
    const size_t close = guide.find(L'"', at + 1);
    ASSERT_NE(close, std::wstring::npos);
    const std::wstring name = guide.substr(at + 1, close - at - 1);
    EXPECT_TRUE(tips.contains(name)) << platform::WideToUtf8(name);
    ++named;
  }
  EXPECT_GE(named, 3u);
  for (const std::wstring& tip : tips) EXPECT_EQ(tip.find(L"标号"), std::wstring::npos);
  EXPECT_NE(guide.find(L"工具栏上没有网络标号工具"), std::wstring::npos);
}

// The guide's table of the six fields: which are read and how, the UTF-8
// file with its byte-order mark, quotes around a comma, a line of white
// space and commas that is no record, six fields to a record whatever the
// lines, and the leftover fields not imported.
TEST(UserGuideClaims, APresetCsvFileIsReadAsTheGuideSays) {
  testing_support::ConfigDir config;
  const std::filesystem::path file = config.path() / "prodata.csv";
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF"
                                        << "7,指令,1F,-5,FFFF,\"备注, 一\"  \r\n"
                                        << " , ,,,,\r\n"
                                        << "0,字母,0,12,0\r\nx\r\n"
                                        << "1,2,3\r\n";
  const PresetCsvImport read = ReadPresetCsv(file.wstring());
  ASSERT_EQ(read.status, CsvReadStatus::Complete);
  EXPECT_FALSE(read.notice.empty());
  platform::RecordingUserMessages messages;
  CPreloadDataModel model(messages);
  model.ImportFields(read.fields);
  CKestrolinDoc sheet(nullptr);
  CDrawMethod component(&sheet);
  model.StoreRows(component);
  struct Stored {
    int number, type, typeex;
    long long value;
    std::wstring note;
    bool operator==(const Stored&) const = default;
  };
  std::vector<Stored> stored;
  for (const PRODATA& record : component.GetProData())
    stored.push_back({record.number, record.type, record.typeex, record.lldata,
                      record.info != nullptr ? record.info : L""});
  EXPECT_EQ(stored, (std::vector<Stored>{{7, 0, 0x1F, -5, L"备注, 一"}, {2, 1, 0, 12, L"x"}}));
  const std::wstring guide = HelpSource(kHelpSources / "kestrolin_ug.txt");
  for (const wchar_t* text : {L"| 3 | 附加 | 十六进制 |", L"| 5 | 十六进制 | 不读", L"没有标题行",
                              L"以 UTF-8 字节顺序标记（BOM）开头的文件，或者内容是有效 UTF-8 的文件，按 UTF-8 读",
                              L"最后不足六个的字段不导入", L"导入会替换对话框中的全部记录",
                              L"只有空白或逗号的行（电子表格中的空行）也不算记录，导入时跳过"})
    EXPECT_NE(guide.find(text), std::wstring::npos) << platform::WideToUtf8(text);
}

// The guide's first design: four 插入指令 and then five 插入数据 give the
// rows of its table, numbered and typed as it lists them; the 十六进制 typed
// into each row gives the row its 十进制; the records stored show in the
// 预置数据 tree as the guide quotes them.
TEST(UserGuideClaims, TheFirstDesignsRecordsAreEnteredAndShownAsTheGuideSays) {
  using Row = std::vector<std::string>;
  const std::vector<Row> table = testing_support::HelpTableAfter(
      kHelpSources / "kestrolin_ug.txt", "## 第一个设计：在字符 LCD 上显示文字");
  ASSERT_EQ(table.size(), 10u);
  ASSERT_EQ(table[0], (Row{"序号", "类型", "十进制", "十六进制", "作用"}));
  // The table lists the dialog's columns in the dialog's order.
  const size_t decimal = 2;
  const size_t hex = 3;
  for (const auto& [listed, column] :
       {std::pair<size_t, int>{0, kNumberColumn}, {1, kTypeColumn}, {decimal, kDecimalColumn}, {hex, kHexColumn}})
    EXPECT_EQ(platform::Utf8ToWide(table[0][listed]), PresetColumnHeader(column));
  platform::RecordingUserMessages messages;
  CPreloadDataModel model(messages);
  for (int press = 0; press < 4; ++press) model.InsertButton(0);
  for (int press = 0; press < 5; ++press) model.InsertButton(1);
  ASSERT_EQ(model.RecordCount(), 9);
  for (int row = 1; row <= 9; ++row) {
    const Row& listed = table[static_cast<size_t>(row)];
    model.BeginEdit(row, kHexColumn);
    model.SetCell(row, kHexColumn, platform::Utf8ToWide(listed[hex]));
    EXPECT_TRUE(model.EndEdit(row, kHexColumn)) << listed[hex];
    EXPECT_EQ(platform::WideToUtf8(model.Row(row)[kNumberColumn]), listed[0]);
    EXPECT_EQ(platform::WideToUtf8(model.Row(row)[kTypeColumn]), listed[1]);
    EXPECT_EQ(platform::WideToUtf8(model.Row(row)[kDecimalColumn]), listed[decimal]);
  }
  CKestrolinDoc sheet(nullptr);
  CDrawMethod component(&sheet);
  model.StoreRows(component);
  const std::list<PRODATA> records = component.GetSavedProData();
  ASSERT_EQ(records.size(), 9u);
  const std::wstring guide = HelpSource(kHelpSources / "kestrolin_ug.txt");
  const std::vector<PRODATA> quoted = {*records.begin(), *std::next(records.begin()),
                                       *std::next(records.begin(), 4)};
  for (const PRODATA& record : quoted) {
    const std::wstring text = L"\"" + PresetRecordText(record) + L"\"";
    EXPECT_NE(guide.find(text), std::wstring::npos) << platform::WideToUtf8(text);
  }
  for (const std::wstring& detail : PresetRecordDetails(records.front()))
    EXPECT_NE(guide.find(L"\"" + detail + L"\""), std::wstring::npos) << platform::WideToUtf8(detail);
}

// The first design's records, stepped one at a time through the LCD's
// controller: the display stays dark after the function set, shows the two
// lines of text the controller starts with once it is switched on (the lines
// the guide quotes), is blank after the clear and then shows Hello.
TEST(UserGuideClaims, TheFirstDesignsLcdShowsStepByStepWhatTheGuideSays) {
  using Row = std::vector<std::string>;
  const std::vector<Row> table = testing_support::HelpTableAfter(
      kHelpSources / "kestrolin_ug.txt", "## 第一个设计：在字符 LCD 上显示文字");
  ASSERT_EQ(table.size(), 10u);
  // The two lines of a 16 x 2 panel, as far as it shows anything.
  const auto shown = [](const CHd44780Controller& lcd) {
    std::string lines;
    if (lcd.display_on == 0) return lines;
    for (int line = 0; line < 2; ++line) {
      for (int column = 0; column < 16; ++column)
        lines += static_cast<char>(lcd.ddram[line * CHd44780Controller::kLineCells + column]);
      lines += '\n';
    }
    return lines;
  };
  const std::string blank(16, ' ');
  const std::string started = "0x00 HD44780 LCD\n0x40 HD44780 LCD\n";
  const std::vector<std::string> expected = {
      "", started, started, blank + "\n" + blank + "\n", "H" + blank.substr(1) + "\n" + blank + "\n",
      "He" + blank.substr(2) + "\n" + blank + "\n", "Hel" + blank.substr(3) + "\n" + blank + "\n",
      "Hell" + blank.substr(4) + "\n" + blank + "\n", "Hello" + blank.substr(5) + "\n" + blank + "\n"};
  CHd44780Controller lcd;
  for (size_t step = 1; step < table.size(); ++step) {
    const Row& record = table[step];
    lcd.ProcessRecord(record[1] == "数据" ? 1 : 0, std::stoll(record[2]), 0);
    EXPECT_EQ(shown(lcd), expected[step - 1]) << "after step " << step;
  }
  const std::wstring guide = HelpSource(kHelpSources / "kestrolin_ug.txt");
  for (const wchar_t* text : {L"\"0x00 HD44780 LCD\"和\"0x40 HD44780 LCD\"", L"第一步（功能设置）之后屏上仍然什么也不亮",
                              L"第四步（清屏）把它们清掉"})
    EXPECT_NE(guide.find(text), std::wstring::npos) << platform::WideToUtf8(text);
}

// Step 1 of the first design says where to put the LCD down: at the X and
// Y the status bar shows, in millimetres of five world units each. The
// first design's LCD1602 (as hello.dsn holds it) put down there, on the
// page of a new design of the program's first start, lies whole on the
// page, its shown names too.
TEST(UserGuideClaims, TheFirstDesignsLcdPutDownWhereStepOneSaysLiesWholeOnThePage) {
  const std::wstring guide = HelpSource(kHelpSources / "kestrolin_ug.txt");
  const size_t section = guide.find(L"## 第一个设计：在字符 LCD 上显示文字");
  ASSERT_NE(section, std::wstring::npos);
  const size_t step = guide.find(L"\n1. ", section);
  ASSERT_NE(step, std::wstring::npos);
  const std::wstring stepOne = guide.substr(step, guide.find(L"\n2. ", step) - step);
  const size_t said = stepOne.find(L"X 约 ");
  ASSERT_NE(said, std::wstring::npos) << "step 1 does not say where to click";
  int x = 0;
  int y = 0;
  int read = 0;
  ASSERT_EQ(std::swscanf(stepOne.c_str() + said, L"X 约 %d、Y 约 %d 的地方单击%n", &x, &y, &read), 2);
  ASSERT_GT(read, 0) << platform::WideToUtf8(stepOne.substr(said, 30));
  EXPECT_NE(stepOne.find(L"状态栏中的 X 和 Y 是鼠标在页面上的位置（单位毫米"), std::wstring::npos);
  const Point at{x * 5.0, y * 5.0};

  // Opening the design measures its texts.
  testing_support::PinTestFonts();
  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  WriteFirstRunDefaults(L"");
  CKestrolinMultiDoc design;
  ASSERT_TRUE(design.OnOpenDocument((std::filesystem::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn").wstring()));
  CKestrolinDoc& sheet = *design.GetSheet(0);
  const CDrawMethod* lcd = nullptr;
  for (const auto& object : sheet.objects) {
    const auto* component = dynamic_cast<const CDrawMethod*>(object.get());
    if (component != nullptr && component->fields[0].value == L"LCD1602") lcd = component;
  }
  ASSERT_NE(lcd, nullptr);
  sheet.settings = SheetSettings();
  ASSERT_EQ(sheet.settings.width, 1485);
  ASSERT_EQ(sheet.settings.height, 1050);
  CDrawMethod tool(&sheet, lcd->symbolId, 0);
  tool.PlaceMove(at, at);
  ASSERT_TRUE(tool.PlaceClick(at, at));
  const auto& placed = static_cast<const CDrawMethod&>(*sheet.objects.back());
  ASSERT_EQ(placed.fields[0].value, L"LCD1602");
  std::vector<WorldRect> covered = {{placed.point1.x, placed.point1.y, placed.point2.x, placed.point2.y}};
  for (size_t i = 0; i < placed.fields.size(); ++i)
    if (placed.fields[i].show != 0) covered.push_back(placed.FieldTextBox(i));
  for (const WorldRect& box : covered) {
    EXPECT_GE(std::min(box.x1, box.x2), 0) << box.x1 << "," << box.y1;
    EXPECT_GE(std::min(box.y1, box.y2), 0) << box.x1 << "," << box.y1;
    EXPECT_LE(std::max(box.x1, box.x2), sheet.settings.width) << box.x2 << "," << box.y2;
    EXPECT_LE(std::max(box.y1, box.y2), sheet.settings.height) << box.x2 << "," << box.y2;
  }
}

// A page larger than the paper is printed as the guide says: in tiles of the
// paper, down the first column and then the next, every sheet's first tile
// before any second one; what is left beyond the last whole paper width
// takes a tile of its own only when it is more than 1 % of the paper.
TEST(UserGuideClaims, APageIsLaidOnPaperAsTheGuideSays) {
  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  CKestrolinMultiDoc design;
  for (int i = 0; i < 2; ++i) {
    auto sheet = std::make_unique<CKestrolinDoc>(&design);
    // One and a half A4 papers each way.
    sheet->settings.width = 2227;
    sheet->settings.height = 1575;
    design.sheets.push_back(std::move(sheet));
  }
  CSheetPrinting job(design);
  ASSERT_EQ(job.BeginPrinting({297, 210, 600}), 8);
  struct Page {
    int32_t sheet;
    double x, y;
    bool operator==(const Page&) const = default;
  };
  std::vector<Page> pages;
  for (int32_t page = 1; page <= 8; ++page) {
    job.PreparePage(page);
    pages.push_back({job.PageSheet(), job.Transform().originX, job.Transform().originY});
  }
  job.EndPrinting();
  EXPECT_EQ(pages, (std::vector<Page>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1050}, {1, 0, 1050},
                                      {0, 1485, 0}, {1, 1485, 0}, {0, 1485, 1050}, {1, 1485, 1050}}));
  for (CKestrolinDoc* sheet : {design.GetSheet(0), design.GetSheet(1)}) sheet->settings.width = 1485 + 14;
  EXPECT_EQ(CSheetPrinting(design).BeginPrinting({297, 210, 600}), 2 * 2) << "1 % over";
  for (CKestrolinDoc* sheet : {design.GetSheet(0), design.GetSheet(1)}) sheet->settings.width = 1485 + 16;
  EXPECT_EQ(CSheetPrinting(design).BeginPrinting({297, 210, 600}), 2 * 2 * 2) << "just over 1 %";
  const std::wstring guide = HelpSource(kHelpSources / "kestrolin_ug.txt");
  for (const wchar_t* text : {L"先向下排满第一列，再排第二列", L"先打印每一页的第一块，再打印每一页的第二块",
                              L"余下的部分超过纸宽（或纸高）的 1% 才多占一块", L"在纸边被切开"})
    EXPECT_NE(guide.find(text), std::wstring::npos) << platform::WideToUtf8(text);
}

// Without a module the dialog shows 12 and 18 zeros; a module's bytes are
// written without leading zeros, as the documents say.
TEST(UserGuideClaims, ModuleNumbersAsTheDocumentsDescribeThem) {
  testing_support::ConfigDir config;
  CKestrolinDoc sheet(nullptr);
  const CTargetSettingModel none(sheet, false, 0, RemoteModuleInfo{});
  EXPECT_EQ(none.IdText(), L"000000000000");
  EXPECT_EQ(none.SerialText(), std::wstring(18, L'0'));
  RemoteModuleInfo info;
  info.IdentBlock[3] = 0x05;
  info.IdentBlock[4] = 0x0A;
  const CTargetSettingModel module(sheet, true, 1, info);
  EXPECT_EQ(module.IdText(), L"5A0000000000");

  const std::wstring target = HelpSource(kHelpSources / "remote_target.txt");
  for (const wchar_t* text : {L"05 写成 5，0A 写成 A", L"12 个 0，即 000000000000", L"18 个 0"})
    EXPECT_NE(target.find(text), std::wstring::npos) << platform::WideToUtf8(text);
  const std::wstring usb = HelpSource(kHelpSources / "usb_driver_installation.txt");
  EXPECT_NE(usb.find(L"ID 显示 12 个 0，SN 显示 18 个 0"), std::wstring::npos);
}

}  // namespace
