/*
 * Applies records to one column driver: a data record goes to display RAM, while a command byte is
 * matched by its fixed high bits and changes the display switch, start line, page or column. The
 * code left in LastCommand then looks up the text for the log line. The same text table feeds the
 * instruction pane by row number, so its rows and the groups listed there must stay in step.
 */
#include "models/LCD/TwinKs0108Panel/ks0108_controller.h"

#include "models/common/instruction_table.h"
#include "models/common/keyed_command_text.h"
#include "platform/format.h"

namespace {

using Core = CKs0108Controller;

constexpr int kCommandCount = 6;
// The keys of the first four rows are the values Execute stores in LastCommand, not masks; a new
// command needs both a row here and a branch there.
const models::KeyedCommandText kCommandTexts[kCommandCount] = {
    {0x3E, "显示开关控制", "Display ON/OFF",
     "Controls the display on or off, Internal status and display RAM data is not affected"},
    {0xC0, "显示起始行", "Display Start Line",
     "Indicates the display data RAM displayed at the top of the screen"},
    {0xB8, "设置X页地址", "Set X/Page Address", "Sets the Y address in the Y address Counter"},
    {0x40, "设置Y列地址", "Set Y/Column Address", "Sets the X address in the Y address Counter"},
    {Core::kNoCommand, "读状态", "Status Read", "Read Status"},
    {Core::kNoCommand, "读显示数据", "Read Display Data",
     "Reads data from display data RAM to the data bus"},
};

constexpr const char* kTitle = kKs0108Title;
// A command record whose type has this bit is skipped, its log line kept.
constexpr int32_t kSkippedCommandBit = 0x2000;

}  // namespace

void CKs0108Controller::ProcessRecord(const PRODATA& record) {
  if (record.type == 1) {
    WriteDisplayData(record);
    return;
  }
  // Returning before Execute leaves the driver's registers untouched as well.
  if (record.type & kSkippedCommandBit) return;
  // Only the low byte is the command; the chip selects above it are masked off here but still
  // reach the log tag.
  Execute(static_cast<uint32_t>(record.lldata & 0xFF));
  const models::KeyedCommandText* text = models::FindCommandText(kCommandTexts, LastCommand);
  log_line = models::RecordValueTag(record.lldata) +
             (text != nullptr ? platform::FormatC("%s(%s)", text->chinese_name, text->english_name)
                              : std::string(models::page_lcd_text::kInvalidCommand));
}

// The first matching test decides.
void CKs0108Controller::Execute(uint32_t c) {
  // Bit 0 is left out of the test because it is the switch itself: 0x3F matches and gives DC = 1.
  if ((c & 0xFE) == 0x3E) {
    LastCommand = 0x3E;
    DC = static_cast<int32_t>(c & 1);
  } else if ((c & 0xC0) == 0xC0) {
    LastCommand = 0xC0;
    // Six bits keep the start line in 0 to 63: 0xC5 gives 5.
    Z = static_cast<int32_t>(c & 0x3F);
  } else if ((c & 0xF8) == 0xB8) {
    LastCommand = 0xB8;
    // Three bits keep the page in 0 to 7: 0xBA gives page 2.
    PAGE = static_cast<int32_t>(c & 7);
  } else if ((c & 0xC0) == 0x40) {
    LastCommand = 0x40;
    COL = static_cast<int32_t>(c & 0x3F);
  } else {
    LastCommand = kNoCommand;
  }
}

void CKs0108Controller::BuildRegisterTable(models::ModelTable& table, int32_t a) const {
  models::AddTitleRow(table, kTitle);
  AddAddressRows(table, a);
  models::AddHeadingRow(table, models::page_lcd_text::kGroup1);
  models::AddFlagRows(table, a + 3, {{"DC", DC, models::page_lcd_text::kDisplayControl}});
}

// The commands are implemented, nothing half; the reads are not.
void CKs0108Controller::BuildInstructionTable(models::ModelTable& table, int32_t c) const {
  const models::InstructionGroup<int> groups[] = {
      {models::kImplemented, {0, 1, 2, 3}},
      {models::kPartlyImplemented, {}},
      {models::kNotImplemented, {4, 5}},
  };
  models::AddInstructionTable(table, kTitle, c, groups, [](int row) {
    const models::KeyedCommandText& text = kCommandTexts[row];
    // Rows without a command byte show a dash, since their key is only a marker.
    const models::CodeForm form =
        text.key == kNoCommand ? models::CodeForm::kDash : models::CodeForm::kGroup;
    return models::InstructionRow{models::InstructionCode(form, static_cast<uint32_t>(text.key)),
                                  text.chinese_name, text.english_name, text.english_description};
  });
}
