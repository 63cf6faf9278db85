// The processor an ELF file (a shared library) is built for, read from its
// header, so that a library the dynamic linker passes over can be told
// apart from a missing one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The processor `file` is built for ("aarch64"), when it is an ELF file
// built for another processor than this program's; nothing for a file that
// cannot be read, is not ELF, or is built for this program's processor.
std::optional<std::string> ForeignElfMachine(const std::filesystem::path& file);

}  // namespace platform
