/*
 * Loads, compares and writes the symbol definitions of the table. Both loaders have this object's
 * definition make an empty one of its kind, let that read its own content, and hand it to
 * FindOrAdd.
 */
#include "schematic/list_of_symbols.h"

#include "document/xml_reader.h"
#include "document/xml_values.h"

ListOfSymbols::ListOfSymbols(std::unique_ptr<CSymbolDefinition> definition)
    : symbol(std::move(definition)) {}

bool ListOfSymbols::Equals(const CDocResource& other) const {
  const CSymbolDefinition& theirs = *static_cast<const ListOfSymbols&>(other).symbol;
  return !symbol->GetName().empty() && !theirs.GetName().empty() && symbol->IsEqual(theirs);
}

void ListOfSymbols::WriteXml(CKestrolinDoc*, CXMLWriter& writer) const {
  symbol->WriteXml(writer, true);
}

void ListOfSymbols::LoadBinary(CKestrolinDoc* sheet, CStream& stream, int16_t storedIndex) {
  auto entry = std::make_unique<ListOfSymbols>(symbol->NewDefinition());
  entry->symbol->ReadBinary(sheet, stream);
  FindOrAdd(std::move(entry), storedIndex);
}

void ListOfSymbols::LoadXml(CKestrolinDoc* sheet, CXMLReader& reader) {
  int16_t id = -1;
  ReadXmlShortAttribute(reader, L"id", id);
  auto entry = std::make_unique<ListOfSymbols>(symbol->NewDefinition());
  // The id belongs to the element itself and is read before entering; each enter needs its leave,
  // so that the reader ends up past the content.
  reader.EnterElement();
  entry->symbol->ReadXml(sheet, reader);
  reader.LeaveElement();
  FindOrAdd(std::move(entry), id);
}
