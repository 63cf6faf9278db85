// The line-style table: pen style (0-4: solid, dash, dot, dash-dot,
// dash-dot-dot), thickness and colour.
#pragma once

#include "schematic/value_resource.h"
#include "sdk/records.h"

class ListOfStyles : public CValueResource {
 public:
  bool Equals(const CDocResource& other) const override;
  // 12 bytes: style, thickness, colour (int32 each).
  void ReadBinaryFields(CStream& stream) override;
  // Children STYLE, COLOR, THICKNESS.
  void WriteXmlAttributes(CXMLWriter& writer) const override;

  int32_t style = 0;
  int32_t thickness = 1;
  COLORREF color = 0;

 protected:
  std::unique_ptr<CValueResource> NewEntry() const override;
  void ResetFields() override;
  void ReadXmlChild(CXMLReader& reader, const std::wstring& name) override;
};

// Finds or adds the entry {style, thickness = width, colour} of `pen`,
// untagged; answers its index.
int16_t AddLineStyle(ListOfStyles& head, const PENDATA& pen);
