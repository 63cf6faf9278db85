#include "platform/elf_machine.h"

#include <elf.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

// The e_machine field of an ELF header, in the file's own byte order;
// nothing when the file cannot be read or is not ELF.
std::optional<uint16_t> ElfMachine(const std::filesystem::path& file) {
  std::array<unsigned char, EI_NIDENT + 4> header{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  if (std::memcmp(header.data(), ELFMAG, SELFMAG) != 0) return std::nullopt;
  // e_machine follows e_ident and the two bytes of e_type.
  const unsigned char* machine = header.data() + EI_NIDENT + 2;
  switch (header[EI_DATA]) {
    case ELFDATA2LSB:
      return static_cast<uint16_t>(machine[0] | machine[1] << 8);
    case ELFDATA2MSB:
      return static_cast<uint16_t>(machine[0] << 8 | machine[1]);
    default:
      return std::nullopt;
  }
}

std::string MachineName(uint16_t machine) {
  switch (machine) {
    case EM_386: return "i386";
    case EM_X86_64: return "x86-64";
    case EM_ARM: return "arm";
    case EM_AARCH64: return "aarch64";
    case EM_RISCV: return "riscv";
    case EM_PPC: return "powerpc";
    case EM_PPC64: return "powerpc64";
    case EM_MIPS: return "mips";
    case EM_S390: return "s390";
    case EM_SPARCV9: return "sparc64";
    default: return "ELF machine " + std::to_string(machine);
  }
}

}  // namespace

std::optional<std::string> ForeignElfMachine(const std::filesystem::path& file) {
  static const std::optional<uint16_t> own = ElfMachine("/proc/self/exe");
  const std::optional<uint16_t> machine = ElfMachine(file);
  if (!machine || !own || *machine == *own) return std::nullopt;
  return MachineName(*machine);
}

}  // namespace platform
