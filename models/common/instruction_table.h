// The instruction table of a display controller's pane: the controller's
// title, then its instructions in groups under headings (implemented, half
// implemented, not implemented). A row names the instruction's code, its
// Chinese name and "name(text)". Texts are 8-bit GBK.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "models/common/model_table.h"

namespace models {

// The headings of the instruction table's groups, in this order.
inline constexpr char kImplemented[] = "已实现（Hex）";
inline constexpr char kPartlyImplemented[] = "半实现（Hex）";
inline constexpr char kNotImplemented[] = "未实现（Hex）";

// A command's texts in the controllers' text tables: its Chinese name, the
// English text that describes it and its English name.
struct CommandText {
  const char* chinese_name;
  const char* english_text;
  const char* english_name;
};

// How a log line names a command: "chinese_name(english_name)", or the
// invalid command's text for null.
std::string CommandName(const CommandText* text);

// How a row names its code: "%02X+" where the codes from it on are one
// instruction (the low bits its parameter), "%02X" for a single code, "-"
// for an instruction that no code selects.
enum class CodeForm { kGroup, kOne, kDash };

std::string InstructionCode(CodeForm form, uint32_t code);

struct InstructionRow {
  std::string code;
  const char* chinese_name;
  const char* name;
  const char* text;
};

// One item row: the code, the Chinese name and "name(text)".
void AddInstructionRow(ModelTable& table, int32_t id, const InstructionRow& row);

// A heading and the entries listed under it, in the controller's own terms.
template <typename Entry>
struct InstructionGroup {
  const char* heading;
  std::initializer_list<Entry> entries;
};

// The title row, then each group's heading and a row for each of its
// entries as `row_of(entry)` describes it; the ids count on from `first_id`.
template <typename Entry, size_t kGroups, typename RowOf>
void AddInstructionTable(ModelTable& table, const char* title, int32_t first_id,
                         const InstructionGroup<Entry> (&groups)[kGroups], RowOf row_of) {
  AddTitleRow(table, title);
  int32_t id = first_id;
  for (const InstructionGroup<Entry>& group : groups) {
    AddHeadingRow(table, group.heading);
    for (const Entry& entry : group.entries) AddInstructionRow(table, id++, row_of(entry));
  }
}

}  // namespace models
