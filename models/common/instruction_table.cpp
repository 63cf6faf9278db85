/*
 * Builds the texts of instruction rows and command names; AddInstructionRow expects row.code
 * ready-made, as InstructionCode formats it.
 */
#include "models/common/instruction_table.h"

#include "models/common/page_lcd_table.h"
#include "platform/format.h"

namespace models {

std::string CommandName(const CommandText* text) {
  if (text == nullptr) return page_lcd_text::kInvalidCommand;
  return platform::FormatC("%s(%s)", text->chinese_name, text->english_name);
}

// Codes are padded to two digits: 0x5 gives "05" as kOne and "05+" as kGroup, while kDash ignores
// the code.
std::string InstructionCode(CodeForm form, uint32_t code) {
  switch (form) {
    case CodeForm::kGroup:
      return platform::FormatC("%02X+", code);
    case CodeForm::kOne:
      return platform::FormatC("%02X", code);
    case CodeForm::kDash:
      break;
  }
  return "-";
}

void AddInstructionRow(ModelTable& table, int32_t id, const InstructionRow& row) {
  AddItemRow(table, id, row.code, row.chinese_name, platform::FormatC("%s(%s)", row.name, row.text));
}

}  // namespace models
