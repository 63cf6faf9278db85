#include "tests/schematic/component_sheets.h"

#include "schematic/list_of_fonts.h"

namespace testing_support {

void PrepareSheet(CKestrolinDoc& sheet, FakeMeasuringWindow& window) {
  auto font = std::make_unique<ListOfFonts>();
  font->font = DefaultFont();
  font->font.lfHeight = -10;
  sheet.options.fonts.FindOrAdd(std::move(font), -1);
  sheet.SetMeasuringWindow(&window);
}

}  // namespace testing_support
