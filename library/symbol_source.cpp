/*
 * Walks an XML stream one element at a time and turns its components into symbol documents.
 * ReadSymbolSource checks the root and hands the reader to ReadComponent at each COMPONENT; both
 * use the same skip, clear and read-tag loop. The drawing is parsed by the symbol document itself,
 * while names, model data and attributes are gathered here and joined to it at the end. Structural
 * errors go through Fail, which throws, so the caller gets the complete list or none.
 */
#include "library/symbol_source.h"

#include <string_view>

#include "document/xml_reader.h"
#include "library/attribute_type_names.h"
#include "library/component_fields.h"
#include "library/kestrolin_multi_symbol_doc.h"
#include "platform/text_convert.h"
#include "schematic/word_lists.h"

namespace {

constexpr std::wstring_view kRootElement = L"SYMBOLS";
constexpr std::wstring_view kComponentElement = L"COMPONENT";
constexpr std::wstring_view kAttributeElement = L"ATTRIBUTE";
constexpr std::wstring_view kSheetsElement = L"KestrolinSheets";
constexpr std::wstring_view kPresetElement = L"PRESET";

// The value starts out empty, so a missing attribute reads like an empty one; callers that need a
// value test for that.
std::wstring Attribute(const CXMLReader& reader, std::wstring_view name) {
  std::wstring value;
  reader.GetAttribute(name, value);
  return value;
}

// With an empty component name the prefix is dropped, as in errors raised before a name is known.
[[noreturn]] void Fail(const std::wstring& component, const std::wstring& problem) {
  const std::wstring text = component.empty() ? problem : L"component " + component + L": " + problem;
  throw SymbolSourceError(platform::WideToUtf8(text));
}

// The position in AttributeTypeNames becomes the stored type number, so reordering that table
// changes what existing sources produce. The match is exact.
int32_t AttributeType(const std::wstring& component, const std::wstring& type) {
  for (size_t i = 0; i < AttributeTypeNames.size(); ++i) {
    if (type == AttributeTypeNames[i]) return static_cast<int32_t>(i);
  }
  Fail(component, L"unknown attribute type \"" + type + L"\"");
}

SymbolField ReadAttribute(const CXMLReader& reader, const std::wstring& component) {
  SymbolField field;
  field.Name = Attribute(reader, L"name");
  if (field.Name.empty()) Fail(component, L"an ATTRIBUTE without a name");
  field.PropAtt = AttributeType(component, Attribute(reader, L"type"));
  field.Default = Attribute(reader, L"value");
  field.Extra = Attribute(reader, L"extra");
  field.Description = Attribute(reader, L"description");
  // User attributes are not shown on a placed component.
  field.ShowAtt = 1;
  return field;
}

std::unique_ptr<CKestrolinMultiSymbolDoc> ReadComponent(CXMLReader& reader,
                                                        CLibraryStore* library) {
  ComponentProperties properties;
  properties.name = Attribute(reader, L"name");
  // The name is checked first because the later errors of this component carry it as their prefix.
  if (properties.name.empty()) Fail(L"", L"a COMPONENT without a name");
  properties.reference = Attribute(reader, L"ref");
  properties.description = Attribute(reader, L"description");
  properties.modelKind = ModelKindNames[0];
  properties.modelFile = Attribute(reader, L"model");
  properties.modelParameter = Attribute(reader, L"param");
  properties.value = Attribute(reader, L"value");

  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  set.Library = library;
  auto symbol = std::make_unique<CKestrolinMultiSymbolDoc>(library, set);
  std::vector<SymbolField> attributes;
  bool drawn = false;
  reader.EnterElement();
  std::wstring name;
  for (;;) {
    // The PRESET branch below reads nothing and leaves its content to this skip on the next pass.
    reader.SkipElement();
    reader.text.clear();
    if (!reader.ReadTag(name)) break;
    if (name == kAttributeElement) {
      attributes.push_back(ReadAttribute(reader, properties.name));
    } else if (name == kPresetElement) {
      // What the model takes as pre-set data, for the reference manual.
    } else if (name == kSheetsElement && !drawn) {
      // After one drawing has been read, a second KestrolinSheets falls through to the
      // unexpected-element error.
      if (!symbol->ReadParts(reader, true) || symbol->partSheets.empty())
        Fail(properties.name, L"the drawing cannot be read");
      drawn = true;
    } else {
      Fail(properties.name, L"unexpected element " + name);
    }
  }
  reader.LeaveElement();
  if (!drawn) Fail(properties.name, L"no KestrolinSheets drawing");
  // The fields wait until the loop ends because an ATTRIBUTE may also follow the drawing. Their
  // source order is kept, as it decides their property numbers. front() needs the record that
  // ResetToNewSymbol is relied on to leave.
  BuildFieldList(symbol->nameSet.Records.front(), properties, std::move(attributes));
  symbol->nameSet.LinkRecords();
  return symbol;
}

}  // namespace

std::vector<std::unique_ptr<CKestrolinMultiSymbolDoc>> ReadSymbolSource(CStream& source,
                                                                        CLibraryStore* library) {
  CXMLReader reader(source);
  std::wstring name;
  if (!reader.ReadTag(name) || name != kRootElement) Fail(L"", L"the root element is not SYMBOLS");
  std::vector<std::unique_ptr<CKestrolinMultiSymbolDoc>> symbols;
  reader.EnterElement();
  for (;;) {
    reader.SkipElement();
    reader.text.clear();
    if (!reader.ReadTag(name)) break;
    if (name != kComponentElement) Fail(L"", L"unexpected element " + name);
    // The list owns the symbols, so those already read are released if a later component throws.
    symbols.push_back(ReadComponent(reader, library));
  }
  reader.LeaveElement();
  return symbols;
}
