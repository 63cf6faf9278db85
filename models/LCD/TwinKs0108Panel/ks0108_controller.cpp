#include "models/LCD/TwinKs0108Panel/ks0108_controller.h"

#include "platform/format.h"

const CKs0108Controller::CommandText CKs0108Controller::kCommandTexts[kCommandCount] = {
    {0x3E, "显示开关控制", "Display ON/OFF",
     "Controls the display on or off, Internal status and display RAM data is not affected"},
    {0xC0, "显示起始行", "Display Start Line",
     "Indicates the display data RAM displayed at the top of the screen"},
    {0xB8, "设置X页地址", "Set X/Page Address", "Sets the Y address in the Y address Counter"},
    {0x40, "设置Y列地址", "Set Y/Column Address", "Sets the X address in the Y address Counter"},
    {kNoCommand, "读状态", "Status Read", "Read Status"},
    {kNoCommand, "读显示数据", "Read Display Data", "Reads data from display data RAM to the data bus"},
};

namespace {

constexpr const char* kTitle = "KS0108B";
// A command record whose type has this bit is skipped, its log line kept.
constexpr int32_t kSkippedCommandBit = 0x2000;
constexpr int kImplementedRows = 4;  // the text rows of the commands, then the reads

}  // namespace

void CKs0108Controller::ProcessRecord(const PRODATA& record) {
  const auto byte = static_cast<uint32_t>(record.lldata & 0xFF);
  if (record.type == 1) {
    LastCommand = kNoCommand;
    log_line = models::RecordValueTag(record.lldata) + models::page_lcd_text::kWriteDisplayData;
    models::WriteAndAdvance(ram, PAGE, COL, byte);
    return;
  }
  if (record.type & kSkippedCommandBit) return;
  Execute(byte);
  const CommandText* text = models::FindCommandText(kCommandTexts, LastCommand);
  log_line = models::RecordValueTag(record.lldata) +
             (text != nullptr ? platform::FormatC("%s(%s)", text->chinese_name, text->english_name)
                              : std::string(models::page_lcd_text::kInvalidCommand));
}

// The first matching test decides.
void CKs0108Controller::Execute(uint32_t c) {
  if ((c & 0xFE) == 0x3E) {
    LastCommand = 0x3E;
    DC = static_cast<int32_t>(c & 1);
  } else if ((c & 0xC0) == 0xC0) {
    LastCommand = 0xC0;
    Z = static_cast<int32_t>(c & 0x3F);
  } else if ((c & 0xF8) == 0xB8) {
    LastCommand = 0xB8;
    PAGE = static_cast<int32_t>(c & 7);
  } else if ((c & 0xC0) == 0x40) {
    LastCommand = 0x40;
    COL = static_cast<int32_t>(c & 0x3F);
  } else {
    LastCommand = kNoCommand;
  }
}

void CKs0108Controller::BuildRegisterTable(models::ModelTable& table, int32_t a) const {
  using models::HexByteText;
  models::AddTitleRow(table, kTitle);
  models::AddHeadingRow(table, models::page_lcd_text::kAddressCounters);
  models::AddItemRow(table, a, "PAGE", HexByteText(PAGE), "页地址计数器（范围0～7）");
  models::AddItemRow(table, a + 1, "COL", HexByteText(COL),
                     "列地址计数器（范围0～63），连续写入数据时地址累加到最大值后不再增加");
  models::AddItemRow(table, a + 2, "Z", HexByteText(Z), "起始行（Z）地址（范围0～63）");
  models::AddHeadingRow(table, models::page_lcd_text::kGroup1);
  models::AddFlagRows(table, a + 3, {{"DC", DC, models::page_lcd_text::kDisplayControl}});
}

void CKs0108Controller::BuildMemoryTable(models::ModelTable& table, int32_t first_id) const {
  models::AddTitleRow(table, kTitle);
  models::AddPageMemoryRows(table, first_id, ram);
}

// The commands are implemented, nothing half; the reads are not.
void CKs0108Controller::BuildInstructionTable(models::ModelTable& table, int32_t c) const {
  int32_t id = c;
  const auto add_rows = [&](int first, int end) {
    for (int row = first; row < end; ++row) {
      const CommandText& text = kCommandTexts[row];
      models::AddItemRow(table, id++,
                         text.key == kNoCommand ? std::string("-")
                                                : platform::FormatC("%02X+", text.key),
                         text.chinese_name,
                         platform::FormatC("%s(%s)", text.english_name, text.english_description));
    }
  };
  models::AddTitleRow(table, kTitle);
  models::AddHeadingRow(table, "已实现（Hex）");
  add_rows(0, kImplementedRows);
  models::AddHeadingRow(table, "半实现（Hex）");
  models::AddHeadingRow(table, "未实现（Hex）");
  add_rows(kImplementedRows, kCommandCount);
}
