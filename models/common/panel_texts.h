// Texts the colour, e-paper and OLED display controllers share in their log
// lines and instruction tables (8-bit GBK, after the 【reference】【0xNN】
// head of a log line).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "models/common/instruction_table.h"
#include "models/common/model_table.h"

namespace models::panel_text {

inline constexpr char kWriteGram[] = "写入GRAM的显示数据(Write Display Data To GRAM)";
inline constexpr char kInvalidData[] = "无效数据（Invalid Data）";
inline constexpr char kInvalidCommand[] = "无效指令（Invalid Command）";

// A row of an instruction table: the command code, its Chinese and its
// English name.
struct InstructionTexts {
  const char* code;
  const char* name;
  const char* english;
};

// The instruction table after its title: the implemented, the partly
// implemented and the not implemented rows under their headings, with ids
// counting on from `first_id` over all three groups.
void AddInstructionGroups(ModelTable& table, int32_t first_id,
                          std::span<const InstructionTexts> implemented,
                          std::span<const InstructionTexts> partly,
                          std::span<const InstructionTexts> missing);

// "跟随的第<n>个参数（...Following Parameter）"
std::string FollowingParameter(int n);

// A log line: the head of the reference and the byte, then `text`.
std::string LogLine(std::string_view reference, uint32_t byte, std::string_view text);

// A command record's line: the command's text, or kInvalidCommand for a
// byte that names none (null).
std::string CommandLogLine(std::string_view reference, uint32_t byte, const char* text);

// What the current command makes of a data record.
struct DataRecordRole {
  bool memory_write;  // the command writes the display memory
  bool numbered;      // the command logs its parameters by number
  int32_t total;      // the command's parameter count
  int32_t remaining;  // those still to come, this one taken
};

// A data record's line: kWriteGram while the memory is written, the n-th
// following parameter (n = total - remaining, 0 when negative) of a command
// that numbers them, kInvalidData otherwise.
std::string DataLogLine(std::string_view reference, uint32_t byte, const DataRecordRole& role);

}  // namespace models::panel_text
