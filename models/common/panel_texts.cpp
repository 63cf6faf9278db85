/*
 * Composes the log lines and instruction tables of the display controllers. CommandLogLine and
 * DataLogLine only choose the text; LogLine then puts it after the common head.
 */
#include "models/common/panel_texts.h"

#include "models/common/model_log.h"
#include "platform/format.h"

namespace models::panel_text {

std::string FollowingParameter(int n) {
  return platform::FormatC("跟随的第%d个参数（...Following Parameter）", n);
}

void AddInstructionGroups(ModelTable& table, int32_t first_id,
                          std::span<const InstructionTexts> implemented,
                          std::span<const InstructionTexts> partly,
                          std::span<const InstructionTexts> missing) {
  // The lambda captures the id by reference, so numbering runs on across the groups and headings
  // use up none: three implemented rows from 100 make the first partly implemented row 103.
  int32_t id = first_id;
  const auto add_group = [&](const char* heading, std::span<const InstructionTexts> rows) {
    AddHeadingRow(table, heading);
    for (const InstructionTexts& row : rows) AddItemRow(table, id++, row.code, row.name, row.english);
  };
  add_group(kImplemented, implemented);
  add_group(kPartlyImplemented, partly);
  add_group(kNotImplemented, missing);
}

std::string CommandLogLine(std::string_view reference, uint32_t byte, const char* text) {
  return LogLine(reference, byte, text != nullptr ? text : kInvalidCommand);
}

std::string DataLogLine(std::string_view reference, uint32_t byte, const DataRecordRole& role) {
  // Tested first, so a memory write is logged as such even when the command also numbers its
  // parameters.
  if (role.memory_write) return LogLine(reference, byte, kWriteGram);
  if (!role.numbered) return LogLine(reference, byte, kInvalidData);
  // With a total of 4 and 3 still to come, this is parameter 1.
  const int32_t n = role.total - role.remaining;
  return LogLine(reference, byte, FollowingParameter(n < 0 ? 0 : n));
}

std::string LogLine(std::string_view reference, uint32_t byte, std::string_view text) {
  std::string line = FormatLogPrefix(reference, byte);
  line += text;
  return line;
}

}  // namespace models::panel_text
