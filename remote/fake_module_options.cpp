/*
 * Turns the text of a module choice into FakeModuleOptions. ParseFakeModuleChoice strips the
 * "fake:" prefix and hands the rest to ParseFakeModuleOptions, which works through the
 * comma-separated entries and loads a script file on the way. Failures go through Refuse, which
 * fills both message texts. Options are written as they are read, so after a failure the entries
 * before the bad one have already taken effect.
 */
#include "remote/fake_module_options.h"

#include <fstream>
#include <sstream>

#include "platform/format.h"
#include "platform/text_convert.h"

const char* const kFakeModuleOptionsHelp =
    "    type=N        the module type it answers (1, the KP18, by default)\n"
    "    drop-ack=N    every Nth ready acknowledgement is left out\n"
    "    late-ack=MS   ready acknowledgements come MS ms late\n"
    "    paced         one report each way per millisecond, as the real module\n"
    "    mute          answers nothing; every read waits out its time-out\n"
    "    script=FILE   after the stream started, sends the reports of FILE (one\n"
    "                  report a line, up to 64 hex bytes; '#' starts a comment)\n"
    "                  instead of echoing the levels driven on its pins\n";

namespace {

// Takes 0 to 1000000, which fits int32_t; on anything else `out` keeps its old value.
bool ReadCount(std::string_view value, int32_t& out) {
  const auto number = platform::ParseIntegerStrict(value);
  if (!number || *number < 0 || *number > 1000000) return false;
  out = static_cast<int32_t>(*number);
  return true;
}

// Sets the reasons of a failure: `error` in English, `notice` (when given)
// in Chinese; answers false.
bool Refuse(std::string& error, std::wstring* notice, std::string english, std::wstring chinese) {
  error = std::move(english);
  if (notice != nullptr) *notice = std::move(chinese);
  return false;
}

// The lossless file name conversion is used because paths and options may hold bytes that are not
// UTF-8, and the strict one would throw while a failure is being reported.
std::wstring Wide(std::string_view text) { return platform::FileNameToWide(text); }

// Appends one report per line that holds bytes. The line "40 09 # x" is cut to "40 09 " and gives
// 0x40, 0x09 and 62 zero bytes.
bool ReadScript(const std::string& path, std::vector<std::array<uint8_t, 64>>& reports,
                std::string& error, std::wstring* notice) {
  std::ifstream file(path);
  if (!file)
    return Refuse(error, notice, "cannot read " + path, L"无法读取脚本文件“" + Wide(path) + L"”");
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::array<uint8_t, 64> report{};
    size_t count = 0;
    for (std::string word; words >> word;) {
      const auto byte = platform::ParseIntegerStrict(word, 16);
      // The count test comes before the store below, so a 65th byte is refused instead of written
      // past the array.
      if (!byte || *byte < 0 || *byte > 0xFF || count == report.size()) {
        return Refuse(error, notice,
                      path + ":" + std::to_string(number) + ": not a report of up to 64 hex bytes",
                      platform::FormatW(L"脚本文件“%s”第 %d 行不是至多 64 个十六进制字节的报告",
                                        Wide(path).c_str(), number));
      }
      report[count++] = static_cast<uint8_t>(*byte);
    }
    // Blank and comment lines add no report, but they still count in the line numbers of the
    // messages.
    if (count > 0) reports.push_back(report);
  }
  return true;
}

}  // namespace

bool ParseFakeModuleOptions(std::string_view text, FakeModuleOptions& options, std::string& error,
                            std::wstring* notice) {
  // For "type=2,paced" the first pass takes "type=2" and leaves "paced"; the second finds no
  // comma, takes the rest and empties `text`. A trailing comma is therefore accepted, while a
  // leading or doubled one gives an empty entry, which is refused.
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const size_t equals = entry.find('=');
    const std::string_view name = entry.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : entry.substr(equals + 1);
    bool understood = true;
    if (name == "type") {
      understood = ReadCount(value, options.type);
    } else if (name == "drop-ack") {
      understood = ReadCount(value, options.dropAck);
    } else if (name == "late-ack") {
      // The flags below compare the whole entry, not the name, so "paced=1" is refused.
      understood = ReadCount(value, options.lateAckMs);
    } else if (entry == "paced") {
      options.paced = true;
    } else if (entry == "mute") {
      options.mute = true;
    } else if (name == "script" && !value.empty()) {
      if (!ReadScript(std::string(value), options.script, error, notice)) return false;
    } else {
      understood = false;
    }
    if (!understood) {
      return Refuse(error, notice, "fake module option not understood: " + std::string(entry),
                    L"模拟模块的选项“" + Wide(entry) + L"”无法识别");
    }
  }
  return true;
}

bool ParseFakeModuleChoice(std::string_view choice, FakeModuleOptions& options, std::string& error,
                           std::wstring* notice) {
  constexpr std::string_view kFake = "fake";
  if (choice == kFake) return true;
  // "fake:" with nothing after it is accepted and, like plain "fake", leaves the options as they
  // came; "faker" matches neither form.
  if (choice.substr(0, kFake.size() + 1) == "fake:") {
    return ParseFakeModuleOptions(choice.substr(kFake.size() + 1), options, error, notice);
  }
  return Refuse(error, notice, "unknown module: " + std::string(choice) + " (only \"fake\" is known)",
                L"没有名为“" + Wide(choice) + L"”的模块（只有 fake）");
}
