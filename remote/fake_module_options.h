// How the in-process fake module behaves, from the text after "fake:" in
// the tools' --module option: comma-separated entries, listed with their
// meaning in kFakeModuleOptionsHelp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FakeModuleOptions {
  int32_t type = 1;  // the module type it answers: 1 is the KP18
  int32_t dropAck = 0;  // every Nth ready acknowledgement is left out; 0 none
  int32_t lateAckMs = 0;  // how late the acknowledgements come
  bool paced = false;  // one report each way per millisecond
  bool mute = false;  // answers nothing
  // Sent, one a read, after the stream started, instead of the loopback.
  std::vector<std::array<uint8_t, 64>> script;
};

// The entries above, for the tools' help.
extern const char* const kFakeModuleOptionsHelp;

// Reads a module choice "fake" or "fake:ENTRIES"; false with `error` for
// any other text or an entry that is not understood, and with the same
// reason in Chinese, for the window, in `notice` when given.
bool ParseFakeModuleChoice(std::string_view choice, FakeModuleOptions& options, std::string& error,
                           std::wstring* notice = nullptr);

// Reads the entries of `text` into `options`; false with `error` (and
// `notice`, as above) naming the entry that is not understood or the script
// line that is not valid.
bool ParseFakeModuleOptions(std::string_view text, FakeModuleOptions& options, std::string& error,
                            std::wstring* notice = nullptr);
