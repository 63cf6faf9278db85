/*
 * Builds a library record's field list and its matching text members from one set of properties.
 * BuildFieldList lays down the fixed fields through FixedField, turns the model kind into its
 * index with ModelKindCode, then appends the user attributes. The description goes to the record
 * alone and has no fixed field.
 */
#include "library/component_fields.h"

#include "library/library_name_record.h"
#include "library/same_text.h"
#include "schematic/word_lists.h"

namespace {

SymbolField FixedField(SymbolFieldId id, const wchar_t* name, const std::wstring& value,
                       int32_t showAtt) {
  SymbolField field;
  field.Id = static_cast<int32_t>(id);
  field.Name = name;
  field.Default = value;
  field.ShowAtt = showAtt;
  return field;
}

}  // namespace

std::wstring ModelKindCode(std::wstring_view kind) {
  for (size_t i = 0; i < ModelKindNames.size(); ++i) {
    if (SameTextIgnoringCase(ModelKindNames[i], kind)) return std::to_wstring(i);
  }
  return L"0";
}

void BuildFieldList(LibraryNameRecord& record, const ComponentProperties& properties,
                    std::vector<SymbolField> attributes) {
  std::vector<SymbolField>& fields = record.Attributes;
  // The attributes came in by value, so they survive this even if the caller passed the record's
  // own list.
  fields.clear();
  fields.push_back(FixedField(SymbolFieldId::Name, L"Name", properties.name, 0));
  fields.push_back(FixedField(SymbolFieldId::Ref, L"Ref", properties.reference, 0));
  fields.push_back(
      FixedField(SymbolFieldId::SimType, L"SimType", ModelKindCode(properties.modelKind), 1));
  fields.push_back(FixedField(SymbolFieldId::SimFile, L"SimFile", properties.modelFile, 1));
  fields.push_back(
      FixedField(SymbolFieldId::SimParam, L"SimParam", properties.modelParameter, 1));
  fields.push_back(FixedField(SymbolFieldId::Val, L"Val", properties.value, 0));
  int32_t id = static_cast<int32_t>(SymbolFieldId::FirstCustom);
  for (SymbolField& attribute : attributes) {
    // Overwrites any id the attribute brought; two attributes give eight fields, the last with id
    // 101.
    attribute.Id = id++;
    fields.push_back(std::move(attribute));
  }
  record.Name = properties.name;
  record.Reference = properties.reference;
  record.Description = properties.description;
  // The record keeps the kind's name, while the SimType field holds its index.
  record.SimType = properties.modelKind;
  record.SimFile = properties.modelFile;
  record.SimExtra = properties.modelParameter;
}
