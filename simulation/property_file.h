// The files that component properties name for a model: a picture to load, a
// sound to play. The names come from design data, so a name is taken only
// when it leads to an existing regular file of reasonable size: a pipe or a
// device would block the model's thread, a folder or a huge file mislead or
// exhaust the reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

// The path of the regular file `name` (absolute, or relative to the working
// folder) when it is at most `limit` bytes long; nothing otherwise.
std::optional<std::filesystem::path> CheckedPropertyFile(std::wstring_view name, uintmax_t limit);
