// The settings record of a sheet: its named colours, its resource tables and
// the default table index of each object type.
//
// The registry-backed values below carry the names of their registry values
// under the application key; a new sheet takes them from there
// (LoadDefaults). The design file keeps the grid and unit flags, the
// simulation and remote-link values and the colours in the sheet's OPTIONS
// element; the editor, table, page and pin values live only in the registry
// and in the record.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "document/colour_table.h"
#include "schematic/geometry.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_fonts.h"
#include "schematic/list_of_meta_files.h"
#include "schematic/list_of_styles.h"
#include "schematic/list_of_symbols.h"
#include "schematic/type_default_map.h"

class CKestrolinDoc;
class CXMLReader;
class CXMLWriter;
class IFontChooser;

struct DesignOptions {
  // The colours from their defaults and the registry. The first entries of
  // the font, style and fill tables hold the tables' defaults, and the
  // picture table's none; all have index 0 and file index 0, so that nothing
  // merges into them until a file read untags the tables.
  DesignOptions();

  // Fills a new sheet's record: the default resources (fonts 0 to 2 of
  // heights -13, -10 and -10 italic, styles 0 and 1, fills 0 and 1) and every
  // registry-backed value from the application key.
  void LoadDefaults(CKestrolinDoc* owner);

  // The OPTIONS element: GRID, UNITS, the simulation and remote-link values
  // in their file order, then the 53 colours.
  void WriteXml(CXMLWriter& writer) const;
  // Reads the OPTIONS element whose start tag was just read. The colours
  // start again from their built-in defaults; a value the element lacks
  // keeps the one the record has. The simulation parameters are brought
  // into the ranges of sim_parameter_ranges.h, so that a file cannot ask
  // for a zero period, the other values into 32 bits; each value read
  // otherwise than written, a text that is not an integer among them, is
  // told to the sheet's owner (ISheetOwner::ReportValueBroughtIntoRange). Without
  // `withRunSettings` (a paste) only GRID, UNITS and the colours are taken:
  // the sheet keeps its simulation and remote-link settings.
  void ReadXml(CXMLReader& reader, bool withRunSettings = true);

  // The font derived from font `fontIndex` by adding `heightChange`,
  // truncated, to its height and, when `width` is not 0, setting its width
  // to `width` truncated; found or added untagged.
  int16_t DeriveFont(int16_t fontIndex, double heightChange, double width);
  // The average character width of font `fontIndex`: its width when it has
  // one; otherwise measured once and kept beside the entry's font, which
  // keeps its width 0.
  int32_t GetFontCharWidth(int16_t fontIndex);
  // Lets the user choose the default font of the object type `typeCode`,
  // starting from the current one; a cancelled choice changes nothing.
  void ChooseTypeFont(int32_t typeCode, IFontChooser& chooser);
  // The index of an entry equal to `font`, found or added untagged.
  int16_t AddFont(const LOGFONTW& font);
  // Clears the used mark of every font, style, fill, picture and symbol
  // entry, so that writing a sheet marks and writes only what its objects
  // use.
  void ClearResourceUsedMarks();

  CKestrolinDoc* sheet = nullptr;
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
  int32_t ShowGrid = 1;
  int32_t Units = 0;  // 0: millimetres
  // The sheet's origin; NaN, NaN: none.
  Point sheetOrigin{std::numeric_limits<double>::quiet_NaN(),
                    std::numeric_limits<double>::quiet_NaN()};

  // Defaults of new objects and the pin pane's last entries.
  int32_t PowerThickness = 1;
  int32_t PinLength = 20;
  int32_t PinWidth = 1;
  int32_t PinNumberPos = 0;
  int32_t PinNumberPosx = 0;
  std::wstring PinName;
  std::wstring PinNumber;
  // Editing: snapping to connections while placing, dragging attached wires
  // along, automatic junctions and the snapping range in internal units.
  int32_t AutoSnap = 1;
  int32_t AutoDrag = 1;
  int32_t AutoJunc = 1;
  int32_t AutoDragRange = 15;
  // Column widths of the pre-set data table.
  int32_t PreloadNumberColWidth = 60;
  int32_t PreloadTypeColWidth = 100;
  int32_t PreloadTypeExColWidth = 100;
  int32_t PreloadDataDecColWidth = 150;
  int32_t PreloadDataHexColWidth = 150;
  int32_t PreloadInfoColWidth = 341;
  // Column widths of the pin-assignment table.
  int32_t GpioNumberColWidth = 60;
  int32_t GpioDeviceNameColWidth = 250;
  int32_t GpioDeviceRefColWidth = 80;
  int32_t GpioPinNumColWidth = 80;
  int32_t GpioPinNameColWidth = 120;
  int32_t GpioPinTypeColWidth = 80;
  int32_t GpioPinDefLevelColWidth = 80;
  int32_t GpioPinTriggerColWidth = 80;
  int32_t GpioPinExtraColWidth = 80;
  int32_t GpioTargetNumColWidth = 250;
  // The page dialog's paper name, orientation and size in millimetres.
  std::wstring PageCodeIndex = L"A4";
  std::wstring PageOrientation = L"水平";
  int32_t PageWidth = 297;
  int32_t PageHeight = 210;
  // Simulation pace (milliseconds unless counts).
  int32_t SimType = 0;
  int32_t SimExecCountPerTime = 10;
  int32_t SimRefreshInterval = 100;
  int32_t SimPeriodInterval = 1000;
  int32_t SimTimeAfterExec = 10;
  // Remote-link pace.
  int32_t WriteRemoteInterval = 1;
  int32_t ReadRemoteInterval = 1;
  int32_t DecodeRemoteInterval = 1;
  int32_t EncodeRemoteInterval = 1;
  int32_t WriteRemoteTimeOut = 1000;
  int32_t ReadRemoteTimeOut = 1000;
  int32_t DecodeRemoteCount = 1;
  int32_t EncodeRemoteCount = 1;
  // Non-zero: the models' run information is shown.
  int32_t AllowShowRunInfo = 0;
  int32_t UserSetTarget = 1;
  // Sampling interval and its unit (0 s, 1 ms, 2 us, 3 ns).
  int32_t SampleTimeValue = 100;
  int32_t SampleTimeUnit = 1;
  // Pin assignment.
  int32_t ReassignNotAllowed = 1;
  int32_t AutoUnassignOther = 1;
  int32_t ReassignGpioWarning = 1;
  int32_t AssignGpioNumExceedAllowed = 1;
  int32_t AssignGpioInvalidWarning = 1;
};
