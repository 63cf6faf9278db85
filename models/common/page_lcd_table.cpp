/*
 * Formats the rows and tags that page-addressed LCD models put in their tables and log lines.
 */
#include "models/common/page_lcd_table.h"

#include "platform/format.h"

namespace models {

std::string HexByteText(int32_t value) { return platform::FormatC("0x%02X", value); }

std::string RecordValueTag(int64_t lldata) {
  // Keeps the low ten bits: 0x12A5 is shown as 0x2A5.
  return platform::FormatC("【0x%03X】", static_cast<unsigned>(lldata & 0x3FF));
}

// Uses three consecutive ids from first_id. For 8 pages of 64 columns the ranges read 0 to 7, 0 to
// 63 and 0 to 63, the last being 8 dot lines per page less one.
void AddAddressCounterRows(ModelTable& table, int32_t first_id, int32_t page, int32_t column,
                           int32_t start_line, int pages, int columns) {
  AddHeadingRow(table, page_lcd_text::kAddressCounters);
  AddItemRow(table, first_id, "PAGE", HexByteText(page),
             platform::FormatC("页地址计数器（范围0～%d）", pages - 1));
  AddItemRow(table, first_id + 1, "COL", HexByteText(column),
             platform::FormatC("列地址计数器（范围0～%d），连续写入数据时地址累加到最大值后不再增加",
                               columns - 1));
  AddItemRow(table, first_id + 2, "Z", HexByteText(start_line),
             platform::FormatC("起始行（Z）地址（范围0～%d）", pages * 8 - 1));
}

void AddPageHeading(ModelTable& table, int page) {
  AddHeadingRow(table, platform::FormatC("PAGE%x(列地址:数据)", page));
}

void AddPageCellRow(ModelTable& table, int32_t id, int page, int column, uint32_t cell) {
  // The name gives the column in hex and the description in decimal: column 16 is "0x10" in one
  // and 16 in the other.
  AddItemRow(table, id, platform::FormatC("0x%X", column), platform::FormatC("0x%02X", cell),
             platform::FormatC("第%d页第%d列存储的字模", page, column));
}

}  // namespace models
