/*
 * Builds the small sheets the component tests run on. A test first prepares the sheet with a font
 * and a measuring window, then makes pins and a symbol owned by that sheet, and adds the symbol to
 * the sheet's table to get the index a component is created with.
 */
#include "tests/schematic/component_sheets.h"

#include "schematic/list_of_fonts.h"

namespace testing_support {

// The window goes in by address, so the caller keeps owning it.
void PrepareSheet(CKestrolinDoc& sheet, FakeMeasuringWindow& window) {
  auto font = std::make_unique<ListOfFonts>();
  font->font = DefaultFont();
  font->font.lfHeight = -10;
  sheet.options.fonts.FindOrAdd(std::move(font), -1);
  sheet.SetMeasuringWindow(&window);
}

}  // namespace testing_support

namespace testing_support {

int16_t AddSymbol(CKestrolinDoc& sheet, std::unique_ptr<CSymbolRecord> symbol) {
  return sheet.options.symbols->FindOrAdd(std::make_unique<ListOfSymbols>(std::move(symbol)), -1);
}

std::unique_ptr<CSymbolRecord> MakeSymbol(CKestrolinDoc& sheet, const std::wstring& name,
                                          OwnedObjectList objects) {
  auto symbol = std::make_unique<CDesignFileSymbol>();
  symbol->nameRecord.Name = name;
  symbol->ownerSheet = &sheet;
  symbol->symbolSheets.push_back(std::move(objects));
  return symbol;
}

std::unique_ptr<CDrawPin> MakePin(CKestrolinDoc& sheet, Point at, uint8_t direction,
                                  const std::wstring& number, uint8_t which) {
  auto pin = std::make_unique<CDrawPin>(&sheet);
  pin->point1 = at;
  pin->direction = direction;
  pin->number = number;
  pin->name = L"P" + number;
  pin->show = 2;
  pin->which = which;
  pin->length = 10;
  pin->awaitingFirstClick = false;
  // Runs last, since the far end follows from the point, direction and length set above.
  pin->UpdateEndPoint();
  return pin;
}

}  // namespace testing_support
