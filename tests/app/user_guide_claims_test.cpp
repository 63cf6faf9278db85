// What the help documents say of the window, checked against the window's
// own texts and rules: the drawing tools the user guide names by their tool
// tips, how a pre-set data CSV file is read, how the first design's records
// are entered and shown, and the remote module's numbers as the settings
// dialog shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/toolbar_resources.h"
#include "document/kestrolin_doc.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"
#include "remote/target_setting_model.h"
#include "schematic/draw_method.h"
#include "simulation/preload_data_model.h"
#include "simulation/preset_csv.h"
#include "simulation/preset_tree_model.h"
#include "tests/app/user_guide_text.h"
#include "tests/common/help_table.h"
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
// file with its byte-order mark, quotes around a comma, six fields to a
// record whatever the lines, and the leftover fields not imported.
TEST(UserGuideClaims, APresetCsvFileIsReadAsTheGuideSays) {
  testing_support::ConfigDir config;
  const std::filesystem::path file = config.path() / "prodata.csv";
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF"
                                        << "7,指令,1F,-5,FFFF,\"备注, 一\"  \r\n"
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
                              L"最后不足六个的字段不导入", L"导入会替换对话框中的全部记录"})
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
  ASSERT_EQ(table[0], (Row{"序号", "类型", "十六进制", "十进制", "作用"}));
  platform::RecordingUserMessages messages;
  CPreloadDataModel model(messages);
  for (int press = 0; press < 4; ++press) model.InsertButton(0);
  for (int press = 0; press < 5; ++press) model.InsertButton(1);
  ASSERT_EQ(model.RecordCount(), 9);
  for (int row = 1; row <= 9; ++row) {
    const Row& listed = table[static_cast<size_t>(row)];
    model.BeginEdit(row, kHexColumn);
    model.SetCell(row, kHexColumn, platform::Utf8ToWide(listed[2]));
    EXPECT_TRUE(model.EndEdit(row, kHexColumn)) << listed[2];
    EXPECT_EQ(platform::WideToUtf8(model.Row(row)[kNumberColumn]), listed[0]);
    EXPECT_EQ(platform::WideToUtf8(model.Row(row)[kTypeColumn]), listed[1]);
    EXPECT_EQ(platform::WideToUtf8(model.Row(row)[kDecimalColumn]), listed[3]);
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
