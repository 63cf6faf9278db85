// An object's file element as text, and an object read from such text, for
// round-trip tests of the object elements.
#pragma once

#include <string>

#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "schematic/drawing_object.h"

namespace testing_support {

// The element the object writes, as UTF-8 bytes.
inline std::string ElementText(const CDrawingObject& object) {
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    object.WriteXml(writer);
  }
  const auto& bytes = stream.GetBuffer();
  return std::string(bytes.begin(), bytes.end());
}

// Lets `object` read the first element of `text`.
inline void ReadElement(CDrawingObject& object, const std::string& text) {
  CStreamMemory stream;
  stream.Write(text.data(), static_cast<int>(text.size()));
  CXMLReader reader(stream);
  std::wstring name;
  reader.ReadTag(name);
  object.ReadXml(reader);
}

}  // namespace testing_support
