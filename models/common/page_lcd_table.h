// What the page-addressed graphic LCD controllers share in their texts: the
// display RAM is pages of columns, each cell one byte whose bit 0 is the
// page's top dot line. The memory table lists it page by page, and the log
// lines and register tables use a few common texts. Texts are 8-bit GBK.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "models/common/model_table.h"
#include "sdk/records.h"

namespace models {

namespace page_lcd_text {

inline constexpr char kWriteDisplayData[] = "写入数据到显存（Write display data）";
inline constexpr char kInvalidCommand[] = "无效指令（Invalid Command）";
inline constexpr char kDisplayControl[] = "显示开关控制位（Display Control），0为关闭，1为开启";
inline constexpr char kReadModifyWrite[] = "改写（Read Modify Write,RMW）模式, O为退出，1为进入";
inline constexpr char kAddressCounters[] = "地址计数器";
inline constexpr char kGroup1[] = "组1";

}  // namespace page_lcd_text

template <size_t kPages, size_t kColumns>
using PageRam = std::array<std::array<uint8_t, kColumns>, kPages>;

// "0x%02X" of a register's value.
std::string HexByteText(int32_t value);

// "【0x%03X】" of the record's value: its byte with the two bits above it
// (the controller selection of the two-controller panels).
std::string RecordValueTag(int64_t lldata);

// The heading of page `page` and the row of one of its cells.
void AddPageHeading(ModelTable& table, int page);
void AddPageCellRow(ModelTable& table, int32_t id, int page, int column, uint32_t cell);

// Every page of the RAM: its heading, then a row per column; the ids count on
// from `first_id` through all pages.
template <size_t kPages, size_t kColumns>
void AddPageMemoryRows(ModelTable& table, int32_t first_id, const PageRam<kPages, kColumns>& ram) {
  int32_t id = first_id;
  for (size_t page = 0; page < kPages; ++page) {
    AddPageHeading(table, static_cast<int>(page));
    for (size_t column = 0; column < kColumns; ++column) {
      AddPageCellRow(table, id++, static_cast<int>(page), static_cast<int>(column),
                     ram[page][column]);
    }
  }
}

// A data write of the controllers whose column counter stops at the last
// column: `byte` goes to (page, column) while the column lies in the page,
// and the column moves on unless it is the last one.
template <size_t kPages, size_t kColumns>
void WriteAndAdvance(PageRam<kPages, kColumns>& ram, int32_t page, int32_t& column,
                     uint32_t byte) {
  constexpr auto kLast = static_cast<int32_t>(kColumns) - 1;
  if (page < 0 || static_cast<size_t>(page) >= kPages || column < 0 || column > kLast) return;
  ram[static_cast<size_t>(page)][static_cast<size_t>(column)] = static_cast<uint8_t>(byte);
  if (column < kLast) ++column;
}

// The address counters' rows of a register table, PAGE, COL and Z, with ids
// from `first_id` on and the ranges of a RAM of `pages` x `columns`.
void AddAddressCounterRows(ModelTable& table, int32_t first_id, int32_t page, int32_t column,
                           int32_t start_line, int pages, int columns);

// What the page-addressed column drivers (KS0108B, SED1520) keep alike,
// under the names their controllers give it: the display start line, the
// page and column address counters, the display switch, the command decoded
// last, the log line of the record processed last and the display RAM.
// `kTitle` heads the driver's pane tables.
template <size_t Pages, size_t Columns, const char* kTitle>
struct PageDriverState {
  static constexpr int kPages = static_cast<int>(Pages);
  static constexpr int kColumns = static_cast<int>(Columns);
  static constexpr int32_t kNoCommand = -1;

  std::string log_line;
  int32_t Z = 0;  // display start line
  int32_t PAGE = 0;
  int32_t COL = 0;
  int32_t DC = 0;
  // The key of the command decoded last; kNoCommand for data and invalid
  // commands.
  int32_t LastCommand = kNoCommand;
  PageRam<Pages, Columns> ram{};

  // A display data record: no command, its log line, and its byte stored at
  // the address counters, the column moving on.
  void WriteDisplayData(const PRODATA& record) {
    LastCommand = kNoCommand;
    log_line = RecordValueTag(record.lldata) + page_lcd_text::kWriteDisplayData;
    WriteAndAdvance(ram, PAGE, COL, static_cast<uint32_t>(record.lldata & 0xFF));
  }

  void AddAddressRows(ModelTable& table, int32_t first_id) const {
    AddAddressCounterRows(table, first_id, PAGE, COL, Z, kPages, kColumns);
  }

  // The title, then the RAM page by page, the ids counting on from
  // `first_id`.
  void BuildMemoryTable(ModelTable& table, int32_t first_id) const {
    AddTitleRow(table, kTitle);
    AddPageMemoryRows(table, first_id, ram);
  }
};

}  // namespace models
