// What the help documents say of the window, checked against the window's
// own texts and rules: the drawing tools the user guide names by their tool
// tips, how a pre-set data CSV file is read, and the remote module's
// numbers as the settings dialog shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
#include "tests/app/user_guide_text.h"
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
