// Helpers of the box-object tests: a sheet with its own settings folder (so
// that no colour comes from the user's settings), the tests' fonts and a
// design document that records the repaint hints; writing and reading one
// object element.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "document/kestrolin_doc.h"
#include "document/stream_memory.h"
#include "document/xml_reader.h"
#include "document/xml_writer.h"
#include "schematic/drawing_object.h"
#include "tests/common/test_fonts.h"
#include "tests/platform/config_dir.h"
#include "tests/schematic/recording_owner.h"

namespace testing_support {

struct BoxSheet {
  BoxSheet() { PinTestFonts(); }

  ConfigDir config;
  RecordingOwner owner;
  CKestrolinDoc sheet{&owner};
};

// The UTF-8 text the object writes as its element.
inline std::string WriteElement(const CDrawingObject& object) {
  CStreamMemory stream;
  {
    CXMLWriter writer(stream);
    object.WriteXml(writer);
  }
  const std::vector<uint8_t>& bytes = stream.GetBuffer();
  return std::string(bytes.begin(), bytes.end());
}

// Lets the object read the first element of `xml`, as the sheet reader does
// once it has read the element's start tag.
inline void ReadElement(CDrawingObject& object, std::string_view xml) {
  CStreamMemory stream;
  stream.Write(xml.data(), static_cast<int>(xml.size()));
  stream.Seek(0);
  CXMLReader reader(stream);
  std::wstring name;
  ASSERT_TRUE(reader.ReadTag(name));
  object.ReadXml(reader);
}

}  // namespace testing_support
