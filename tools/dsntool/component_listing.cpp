/*
 * Formats one component as text, a line per record in the order the component holds them, and
 * leaves the component unchanged. Dump indents the lines under the object they belong to.
 */
#include "tools/dsntool/component_listing.h"

#include "document/symbol_record.h"
#include "platform/format.h"
#include "schematic/draw_method.h"

using platform::FormatW;

std::vector<std::wstring> ListComponent(const CDrawMethod& component) {
  std::vector<std::wstring> lines;
  // Without a symbol the name is listed as empty, while the symbol id still shows what the
  // component refers to.
  const CSymbolRecord* symbol = component.GetSymbol();
  lines.push_back(
      FormatW(L"symbol %d \"%s\", part %d, rotate %d, scale %g x %g, show power %d, "
              L"show other %06X",
              component.symbolId, symbol != nullptr ? symbol->GetName().c_str() : L"",
              component.part, component.rotate, component.xScale, component.yScale,
              component.showPower, component.showOther));
  // The first number is the position in the list; the field's own id is listed separately.
  for (size_t i = 0; i < component.fields.size(); ++i) {
    const CComponentField& field = component.fields[i];
    lines.push_back(FormatW(L"field %d \"%s\" = \"%s\" (id %d, type %d, %s)", static_cast<int>(i),
                            field.name.c_str(), field.value.c_str(), field.id, field.type,
                            field.show != 0 ? L"shown" : L"hidden"));
  }
  for (const PINDATA& pin : component.Records().pinData) {
    lines.push_back(
        FormatW(L"pin %s \"%s\" elec %d level %d extra %d remote %d trigger %d "
                L"controller %d role %d",
                pin.number.c_str(), pin.name.c_str(), pin.elec, pin.deflevel, pin.extra,
                pin.tnumber, pin.ttrigger, pin.tcontroller, pin.tcntlrpin));
  }
  for (const PRODATA& row : component.GetProData()) {
    // The cast matches the %lld of the format, and a row without info is listed with an empty
    // text.
    lines.push_back(FormatW(L"row %d type %d typeex %d data %lld \"%s\"", row.number, row.type,
                            row.typeex, static_cast<long long>(row.lldata),
                            row.info != nullptr ? row.info : L""));
  }
  return lines;
}
