// The properties a model reads of its placed component: the component's
// fields in their order (0 the component name, 1 the reference, 3 the model
// library file, model parameters and custom attributes after). Each call
// searches again, by name ignoring case or by id, and takes the first field
// that matches; the typed reads pass over fields of another value kind.
// Strings are new copies that the component frees after the run.
#include <climits>
#include <optional>
#include <string>

#include "platform/text_compare.h"
#include "platform/text_convert.h"
#include "schematic/draw_method.h"

namespace {

// Value kinds of a field (its `pt`).
constexpr int32_t kDecimal = 1;
constexpr int32_t kBoolean = 2;
constexpr int32_t kHexadecimal = 3;

using Fields = std::vector<CComponentField>;

const CComponentField* ByName(const Fields& fields, LPCWSTR name, std::optional<int32_t> kind) {
  const std::wstring_view wanted = TextView(name);
  for (const CComponentField& field : fields) {
    if ((!kind || field.pt == *kind) && EqualIgnoringCase(field.name, wanted)) return &field;
  }
  return nullptr;
}

const CComponentField* ById(const Fields& fields, INT id, std::optional<int32_t> kind) {
  for (const CComponentField& field : fields) {
    if ((!kind || field.pt == *kind) && field.id == id) return &field;
  }
  return nullptr;
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(char c, int base) {
  int digit = -1;
  if (c >= '0' && c <= '9') digit = c - '0';
  if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
  return digit < base ? digit : -1;
}

// A number as the property texts hold them: leading blanks, a sign, for
// base 16 an optional "0x", then digits up to the first other character
// (none: 0); beyond the 32-bit signed range the nearest limit.
INT ParseNumber(const std::string& text, int base) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (base == 16 && (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0)) i += 2;
  long long magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) break;
    if (magnitude <= static_cast<long long>(INT_MAX) + 1) magnitude = magnitude * base + digit;
  }
  const long long value = negative ? -magnitude : magnitude;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<INT>(value);
}

BOOL ReadDecimal(const CComponentField* field, INT* value) {
  if (field == nullptr || value == nullptr) return FALSE;
  *value = ParseNumber(platform::WideToGbkLenient(field->value), 10);
  return TRUE;
}

BOOL ReadBool(const CComponentField* field, INT* value) {
  if (field == nullptr || value == nullptr) return FALSE;
  *value = field->value == L"0" ? 0 : 1;
  return TRUE;
}

// Read through the ANSI code page, as the colours are stored.
BOOL ReadHex(const CComponentField* field, INT* value) {
  if (field == nullptr || value == nullptr) return FALSE;
  *value = ParseNumber(platform::WideToGbkLenient(field->value), 16);
  return TRUE;
}

}  // namespace

LPWSTR CDrawMethod::GetPropertyString(LPCWSTR name) {
  const CComponentField* field = ByName(fields, name, std::nullopt);
  return field != nullptr ? Host().handedTexts.HandOut(field->value) : EmptyHostText();
}

LPWSTR CDrawMethod::GetPropertyStringById(INT id) {
  const CComponentField* field = ById(fields, id, std::nullopt);
  return field != nullptr ? Host().handedTexts.HandOut(field->value) : EmptyHostText();
}

BOOL CDrawMethod::GetPropertyDecimal(LPCWSTR name, INT* value) {
  return ReadDecimal(ByName(fields, name, kDecimal), value);
}

BOOL CDrawMethod::GetPropertyDecimalById(INT id, INT* value) {
  return ReadDecimal(ById(fields, id, kDecimal), value);
}

BOOL CDrawMethod::GetPropertyBool(LPCWSTR name, INT* value) {
  return ReadBool(ByName(fields, name, kBoolean), value);
}

BOOL CDrawMethod::GetPropertyBoolById(INT id, INT* value) {
  return ReadBool(ById(fields, id, kBoolean), value);
}

BOOL CDrawMethod::GetPropertyHex(LPCWSTR name, INT* value) {
  return ReadHex(ByName(fields, name, kHexadecimal), value);
}

BOOL CDrawMethod::GetPropertyHexById(INT id, INT* value) {
  return ReadHex(ById(fields, id, kHexadecimal), value);
}

LPWSTR CDrawMethod::GetReference() { return Host().handedTexts.HandOut(FieldValue(1)); }

LPWSTR CDrawMethod::GetComponentName() { return Host().handedTexts.HandOut(FieldValue(0)); }

INT CDrawMethod::FindProperty(LPCWSTR name) {
  const CComponentField* field = ByName(fields, name, std::nullopt);
  return field != nullptr ? static_cast<INT>(field - fields.data()) : -1;
}

INT CDrawMethod::FindPropertyById(INT id) {
  const CComponentField* field = ById(fields, id, std::nullopt);
  return field != nullptr ? static_cast<INT>(field - fields.data()) : -1;
}

INT CDrawMethod::GetPropertyCount() { return static_cast<INT>(fields.size()); }
