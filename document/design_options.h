// The settings record of a sheet: its named colours, its resource tables and
// the default table index of each object type.
#pragma once

#include <memory>

#include "document/colour_table.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_fonts.h"
#include "schematic/list_of_meta_files.h"
#include "schematic/list_of_styles.h"
#include "schematic/list_of_symbols.h"
#include "schematic/type_default_map.h"

struct DesignOptions {
  // The colours from their defaults and the registry. The first entries of
  // the font, style and fill tables hold the tables' defaults, and the
  // picture table's none; all have index 0 and file index 0, so that nothing
  // merges into them until a file read untags the tables.
  DesignOptions();

  ColourTable colours;
  ListOfFonts fonts;
  ListOfStyles styles;
  ListOfFillStyles fills;
  ListOfMetaFiles pictures;
  std::unique_ptr<ListOfSymbols> symbols;
  TypeDefaultMap typeFonts;
  TypeDefaultMap typeStyles;
  TypeDefaultMap typeFills;
  // New polygons are drawn closed.
  int32_t polygonClosed = 0;
};
