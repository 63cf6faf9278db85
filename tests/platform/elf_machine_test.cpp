#include "platform/elf_machine.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace platform {
namespace {

// The first 20 bytes of an ELF header: e_ident (class 64-bit, the given
// byte order), e_type ET_DYN, then e_machine's two bytes as written.
std::string Header(char byteOrder, unsigned char first, unsigned char second) {
  std::string bytes = "\x7F" "ELF";
  bytes += '\x02';
  bytes += byteOrder;
  bytes += '\x01';
  bytes.resize(16, '\0');
  bytes += byteOrder == '\x01' ? std::string("\x03\x00", 2) : std::string("\x00\x03", 2);
  bytes += static_cast<char>(first);
  bytes += static_cast<char>(second);
  return bytes;
}

// The first bytes of this test program.
std::string OwnHeader() {
  std::string bytes(20, '\0');
  std::ifstream("/proc/self/exe", std::ios::binary).read(bytes.data(), 20);
  return bytes;
}

// Machine numbers from the ELF processor supplements: AArch64 183, PowerPC
// 64 21.
TEST(ElfMachine, NamesTheProcessorOfAFileBuiltForAnotherOne) {
  std::string pattern = (std::filesystem::temp_directory_path() / "elf_machineXXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const struct {
    const char* name;
    std::string bytes;
    std::optional<std::string> machine;
  } cases[] = {
      {"aarch64, little-endian", Header('\x01', 183, 0), "aarch64"},
      {"powerpc64, big-endian", Header('\x02', 0, 21), "powerpc64"},
      {"unknown number", Header('\x01', 0x34, 0x12), "ELF machine 4660"},
      {"this program's processor", OwnHeader(), std::nullopt},
      {"no byte order", Header('\x00', 183, 0), std::nullopt},
      {"cut before e_machine", Header('\x01', 183, 0).substr(0, 19), std::nullopt},
      {"not ELF", "!<arch>\nlibrary text", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::filesystem::path file = folder / "lib.so";
    std::ofstream(file, std::ios::binary) << c.bytes;
    EXPECT_EQ(ForeignElfMachine(file), c.machine) << c.name;
  }
  EXPECT_EQ(ForeignElfMachine(folder / "missing.so"), std::nullopt);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform
