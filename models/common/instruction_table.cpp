#include "models/common/instruction_table.h"

#include "platform/format.h"

namespace models {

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
