// The fill table: fill style (-1 none, 0-6) and colour.
#pragma once

#include "schematic/value_resource.h"
#include "sdk/records.h"

class ListOfFillStyles : public CValueResource {
 public:
  bool Equals(const CDocResource& other) const override;
  // 8 bytes: fill style, colour.
  void ReadBinaryFields(CStream& stream) override;
  // Children INDEX (the fill style), COLOR.
  void WriteXmlAttributes(CXMLWriter& writer) const override;

  int32_t fillStyle = -1;
  COLORREF color = 0;

 protected:
  std::unique_ptr<CValueResource> NewEntry() const override;
  void ResetFields() override;
  void ReadXmlChild(CXMLReader& reader, const std::wstring& name) override;
};

// Finds or adds the entry {fill style, colour} of `fill`, untagged; answers
// its index.
int16_t AddFillStyle(ListOfFillStyles& head, const FILLDATA& fill);
