/*
 * Makes the default font, and compares, reads and writes the entries of the font table. The
 * constructor and ResetFields both start an entry from that default, and reading then replaces
 * fields one by one. XML carries just the eight fields that Equals compares, whereas the binary
 * form carries the whole font record.
 */
#include "schematic/list_of_fonts.h"

#include <algorithm>
#include <string>

#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/text_convert.h"
#include "schematic/word_lists.h"

namespace {

// Size of the binary face name, in bytes of the ANSI code page.
constexpr int kBinaryFaceBytes = 32;

}  // namespace

LogFont DefaultFont() {
  LogFont font;
  // By the Windows convention a negative height is the character height without internal leading;
  // a positive one would be the cell height.
  font.lfHeight = -13;
  font.lfWeight = 400;
  font.lfClipPrecision = 0x10;
  font.lfPitchAndFamily = 0x20;
  font.SetFaceName(DefaultFontFace);
  return font;
}

ListOfFonts::ListOfFonts() : font(DefaultFont()) {}

bool ListOfFonts::Equals(const CDocResource& other) const {
  // The cast is unchecked: the caller must pass another font entry.
  const LogFont& theirs = static_cast<const ListOfFonts&>(other).font;
  return font.lfHeight == theirs.lfHeight && font.lfWidth == theirs.lfWidth &&
         font.lfWeight == theirs.lfWeight && font.lfItalic == theirs.lfItalic &&
         font.lfUnderline == theirs.lfUnderline && font.lfStrikeOut == theirs.lfStrikeOut &&
         font.lfCharSet == theirs.lfCharSet && font.FaceName() == theirs.FaceName();
}

void ListOfFonts::ReadBinaryFields(CStream& stream) {
  // This also clears measuredWidth, which belonged to the font being replaced.
  ResetFields();
  ReadStreamInt32(stream, font.lfHeight);
  ReadStreamInt32(stream, font.lfWidth);
  ReadStreamInt32(stream, font.lfEscapement);
  ReadStreamInt32(stream, font.lfOrientation);
  ReadStreamInt32(stream, font.lfWeight);
  // These eight bytes follow five 32-bit numbers: 5 * 4 + 8 = 28 bytes before the face name. They
  // are assigned whatever the read delivered, so the defaults 0x10 and 0x20 set by the reset do
  // not survive here.
  uint8_t flags[8] = {};
  stream.Read(flags, sizeof flags);
  font.lfItalic = flags[0];
  font.lfUnderline = flags[1];
  font.lfStrikeOut = flags[2];
  font.lfCharSet = flags[3];
  font.lfOutPrecision = flags[4];
  font.lfClipPrecision = flags[5];
  font.lfQuality = flags[6];
  font.lfPitchAndFamily = flags[7];
  char face[kBinaryFaceBytes] = {};
  stream.Read(face, kBinaryFaceBytes);
  // A name that fills all 32 bytes has no terminator: it ends with the field.
  const size_t length = static_cast<size_t>(std::find(face, face + kBinaryFaceBytes, '\0') - face);
  // GBK takes one or two bytes a character, so a full field may stop in the middle of a character.
  font.SetFaceName(platform::GbkToWideLenient(std::string_view(face, length)));
}

// Escapement, orientation, precisions, quality and pitch have no element, so an entry read back
// from XML keeps the default font's values for them.
void ListOfFonts::WriteXmlAttributes(CXMLWriter& writer) const {
  WriteXmlIntElement(writer, L"HEIGHT", font.lfHeight);
  WriteXmlIntElement(writer, L"WIDTH", font.lfWidth);
  WriteXmlIntElement(writer, L"WEIGHT", font.lfWeight);
  WriteXmlByteElement(writer, L"ITALIC", font.lfItalic);
  WriteXmlByteElement(writer, L"UNDERLINE", font.lfUnderline);
  WriteXmlByteElement(writer, L"STRIKEOUT", font.lfStrikeOut);
  WriteXmlByteElement(writer, L"CHARSET", font.lfCharSet);
  writer.OpenTag(L"FACENAME");
  writer.AddEscapedText(font.FaceName());
  writer.CloseTag();
}

void ListOfFonts::SetDefault(ListOfFonts& entry) {
  entry.font = DefaultFont();
  entry.measuredWidth = 0;
}

std::unique_ptr<CValueResource> ListOfFonts::NewEntry() const {
  return std::make_unique<ListOfFonts>();
}

void ListOfFonts::ResetFields() { SetDefault(*this); }

void ListOfFonts::ReadXmlChild(CXMLReader& reader, const std::wstring& name) {
  if (name == L"HEIGHT") {
    ReadXmlElementInt(reader, font.lfHeight);
  } else if (name == L"WIDTH") {
    ReadXmlElementInt(reader, font.lfWidth);
  } else if (name == L"WEIGHT") {
    ReadXmlElementInt(reader, font.lfWeight);
  } else if (name == L"ITALIC") {
    ReadXmlElementByte(reader, font.lfItalic);
  } else if (name == L"UNDERLINE") {
    ReadXmlElementByte(reader, font.lfUnderline);
  } else if (name == L"STRIKEOUT") {
    ReadXmlElementByte(reader, font.lfStrikeOut);
  } else if (name == L"CHARSET") {
    ReadXmlElementByte(reader, font.lfCharSet);
  } else if (name == L"FACENAME") {
    // The text goes through a local string because the face is set by SetFaceName, not read
    // straight into a field like the numbers.
    std::wstring face;
    ReadXmlElementText(reader, face);
    font.SetFaceName(face);
  }
}
