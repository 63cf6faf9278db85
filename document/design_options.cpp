#include "document/design_options.h"

#include "schematic/geometry.h"

DesignOptions::DesignOptions() {
  colours.SetDefaults();
  colours.LoadFromRegistry();
  fonts.fileIndex = 0;
  styles.fileIndex = 0;
  fills.fileIndex = 0;
  pictures.fileIndex = 0;
}

int16_t DesignOptions::DeriveFont(int16_t fontIndex, double heightChange, double width) {
  auto derived = std::make_unique<ListOfFonts>();
  derived->font = ResolveEntry(fonts, fontIndex).font;
  derived->font.lfHeight =
      SaturateToInt(int64_t{derived->font.lfHeight} + TruncateToInt(heightChange));
  if (width != 0) derived->font.lfWidth = TruncateToInt(width);
  return fonts.FindOrAdd(std::move(derived), -1);
}
