// The font table: one font description per entry. Two fonts are equal when
// height, width, weight, italic, underline, strike-out, character set and
// face name (case-sensitive) are; escapement, orientation, precisions,
// quality and pitch are not compared.
#pragma once

#include "schematic/drawing_records.h"
#include "schematic/value_resource.h"

// The font of the table's default entry, of every new entry before reading
// and of new drawing objects: height -13, weight 400, clipping precision
// 0x10, pitch and family 0x20, face DefaultFontFace, everything else 0.
LogFont DefaultFont();

class ListOfFonts : public CValueResource {
 public:
  ListOfFonts();

  bool Equals(const CDocResource& other) const override;
  // 60 bytes: the 28 bytes of numbers and flags in LOGFONTW order, then a
  // 32-byte face name in the ANSI code page (GBK).
  void ReadBinaryFields(CStream& stream) override;
  // Children HEIGHT, WIDTH, WEIGHT, ITALIC, UNDERLINE, STRIKEOUT, CHARSET,
  // FACENAME.
  void WriteXmlAttributes(CXMLWriter& writer) const override;

  // Fills the entry's font with the default font.
  static void SetDefault(ListOfFonts& entry);

  LogFont font;
  // The average character width measured for a font without a width
  // (DesignOptions::GetFontCharWidth), 0 until measured. It is kept beside
  // the font, not in it: the entry stays as it was read or made, and is
  // compared and written so.
  int32_t measuredWidth = 0;

 protected:
  std::unique_ptr<CValueResource> NewEntry() const override;
  void ResetFields() override;
  void ReadXmlChild(CXMLReader& reader, const std::wstring& name) override;
};
