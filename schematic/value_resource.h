// The entries of the tables of plain values (line styles, fills, fonts): an
// entry reads and writes its fields itself, and the table reads a new entry
// and finds or adds it.
#pragma once

#include <memory>
#include <string>

#include "schematic/doc_resource.h"

class CValueResource : public CDocResource {
 public:
  void WriteXml(CKestrolinDoc* sheet, CXMLWriter& writer) const override;
  void LoadBinary(CKestrolinDoc* sheet, CStream& stream, int16_t storedIndex) override;
  void LoadXml(CKestrolinDoc* sheet, CXMLReader& reader) override;

  // Resets the fields to their defaults and reads them in the binary form.
  virtual void ReadBinaryFields(CStream& stream) = 0;
  // Resets the fields to their defaults, reads the element's `id` attribute
  // into `id` (left as it was without one), then the children: each known
  // child by name; others are skipped, a missing one keeps the default.
  virtual void ReadXmlAttributes(CXMLReader& reader, int16_t* id);
  // The children holding the fields.
  virtual void WriteXmlAttributes(CXMLWriter& writer) const = 0;

 protected:
  // A new entry of the same kind with default fields.
  virtual std::unique_ptr<CValueResource> NewEntry() const = 0;
  virtual void ResetFields() = 0;
  // Reads the child `name` whose start tag was just read; a child that holds
  // no field is left unread.
  virtual void ReadXmlChild(CXMLReader& reader, const std::wstring& name) = 0;
};
