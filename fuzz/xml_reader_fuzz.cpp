// Feeds arbitrary bytes to the XML reader the way the loaders walk a file:
// the older format's header probe, then tags, attributes, element texts,
// UUENCODE payloads and skipped elements at every level. Any outcome but a
// clean result or a CXMLException is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/stream_memory.h"
#include "document/xml_exception.h"
#include "document/xml_reader.h"
#include "document/xml_values.h"

namespace {

void ReadAttributes(const CXMLReader& reader) {
  double x = 0, y = 0, d = 0;
  int i = 0;
  int16_t s = 0;
  uint32_t c = 0;
  std::wstring text;
  ReadPointAttribute(reader, L"pos", x, y);
  ReadXmlDoubleAttribute(reader, L"width", d);
  ReadXmlIntAttribute(reader, L"id", i);
  ReadXmlShortAttribute(reader, L"style", s);
  ReadXmlColorAttribute(reader, L"color", c);
  ReadXmlStringAttribute(reader, L"name", text);
}

// Reads the children of the element just read; the name decides how each
// child is consumed, so every path of the reader is reached.
void Walk(CXMLReader& reader) {
  reader.EnterElement();
  std::wstring name;
  for (;;) {
    reader.SkipElement();
    reader.text.clear();
    if (!reader.ReadTag(name)) break;
    ReadAttributes(reader);
    if (name == L"UUENCODE") {
      reader.ReadBinary(16);
    } else if (name.size() % 3 == 0) {
      std::wstring text;
      ReadXmlElementText(reader, text);
    } else if (name.size() % 3 == 1) {
      Walk(reader);
    }
  }
  reader.LeaveElement();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CStreamMemory stream;
  stream.Write(data, static_cast<int>(size));
  std::wstring probe;
  stream.ReadString(probe);
  stream.Seek(0);
  CXMLReader reader(stream);
  try {
    std::wstring name;
    while (reader.ReadTag(name)) {
      ReadAttributes(reader);
      Walk(reader);
    }
  } catch (const CXMLException&) {
  }
  return 0;
}
