// The symbol-definition table of the placed components. Every entry holds a
// definition, which it owns; the head holds the sheet's "No Symbol Defined"
// definition.
#pragma once

#include <memory>
#include <string>

#include "schematic/doc_resource.h"

// What the table needs of a symbol definition.
class CSymbolDefinition {
 public:
  virtual ~CSymbolDefinition() = default;

  // A new, empty definition of the same kind, for the same sheet.
  virtual std::unique_ptr<CSymbolDefinition> NewDefinition() const = 0;
  virtual std::wstring GetName() const = 0;
  virtual bool IsEqual(const CSymbolDefinition& other) const = 0;
  // The symbol XML inside the element the caller has open.
  virtual void WriteXml(CXMLWriter& writer, bool withRefPoints) const = 0;
  // The symbol XML of the element the reader has entered.
  virtual void ReadXml(CKestrolinDoc* sheet, CXMLReader& reader) = 0;
  // The body of a definition in an older binary file.
  virtual void ReadBinary(CKestrolinDoc* sheet, CStream& stream) = 0;
};

class ListOfSymbols : public CDocResource {
 public:
  // `definition` is not null.
  explicit ListOfSymbols(std::unique_ptr<CSymbolDefinition> definition);

  // Both definitions have a name and they are equal: a definition without a
  // name never merges.
  bool Equals(const CDocResource& other) const override;
  // The definition with its reference points.
  void WriteXml(CKestrolinDoc* sheet, CXMLWriter& writer) const override;
  // A new definition made by the head's reads the body.
  void LoadBinary(CKestrolinDoc* sheet, CStream& stream, int16_t storedIndex) override;
  // A new definition made by the head's reads the element's content.
  void LoadXml(CKestrolinDoc* sheet, CXMLReader& reader) override;

  std::unique_ptr<CSymbolDefinition> symbol;
};
