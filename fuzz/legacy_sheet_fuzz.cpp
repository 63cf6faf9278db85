// Feeds arbitrary bytes to the reader of the older binary sheets: behind a
// valid header, so that the record reader takes them, or as they are, so
// that the header probe and the fall-back to the sheet element see them.
// The first byte chooses which, and whether the sheet-level records apply.
// The objects read are then written as a sheet element. Any outcome but a
// read that stops by itself (reported or not) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/kestrolin_doc.h"
#include "document/legacy_sheet.h"
#include "document/stream_memory.h"
#include "document/xml_exception.h"
#include "document/xml_writer.h"
#include "schematic/drawing_object.h"

namespace {

// The header in the memory streams' form: the signature's count and UTF-16
// units, version 6, magic 3162.
void WriteHeader(CStreamMemory& stream) {
  const std::string word = "Quorvelix";
  const uint8_t count[4] = {static_cast<uint8_t>(word.size()), 0, 0, 0};
  stream.Write(count, 4);
  for (char c : word) {
    const uint8_t unit[2] = {static_cast<uint8_t>(c), 0};
    stream.Write(unit, 2);
  }
  const uint8_t versionAndMagic[3] = {6, 3162 & 0xFF, 3162 >> 8};
  stream.Write(versionAndMagic, 3);
}

}  // namespace

// Notes measure their text through fontconfig, which keeps its matched
// patterns behind offsets that LeakSanitizer cannot follow.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The settings the sheets read and the title-block records write go to a
// folder of the fuzzer's own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string folder = (std::filesystem::temp_directory_path() / "kestrolin-fuzz-XXXXXX").string();
  if (::mkdtemp(folder.data()) != nullptr) ::setenv("KESTROLIN_CONFIG_HOME", folder.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  CStreamMemory stream;
  if ((choice & 1) != 0) WriteHeader(stream);
  stream.Write(data + 1, static_cast<int>(size - 1));
  CKestrolinDoc sheet(nullptr);
  CKestrolinDoc::ObjectList read;
  ReadLegacySheet(sheet, stream, (choice & 2) != 0, read);
  CKestrolinDoc::ObjectRefs objects;
  for (const auto& object : read) objects.push_back(object.get());
  CStreamMemory written;
  CXMLWriter writer(written);
  try {
    sheet.WriteSheetXml(writer, objects, true, false, true, false);
  } catch (const CXMLException&) {
  }
  return 0;
}
