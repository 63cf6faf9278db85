#include "models/common/page_lcd_table.h"

#include "platform/format.h"

namespace models {

std::string HexByteText(int32_t value) { return platform::FormatC("0x%02X", value); }

std::string RecordValueTag(int64_t lldata) {
  return platform::FormatC("【0x%03X】", static_cast<unsigned>(lldata & 0x3FF));
}

void AddPageHeading(ModelTable& table, int page) {
  AddHeadingRow(table, platform::FormatC("PAGE%x(列地址:数据)", page));
}

void AddPageCellRow(ModelTable& table, int32_t id, int page, int column, uint32_t cell) {
  AddItemRow(table, id, platform::FormatC("0x%X", column), platform::FormatC("0x%02X", cell),
             platform::FormatC("第%d页第%d列存储的字模", page, column));
}

}  // namespace models
