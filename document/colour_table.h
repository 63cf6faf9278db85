// The named colours of a sheet: page, grid, selection, wire, pin and text
// colours of the schematic, and the cell colours of the pre-set data and
// pin-assignment tables. Three sources give the values, each overriding the
// one before: the built-in defaults, the application's registry key (one
// value per colour the user changed) and a design file's OPTIONS element.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "sdk/types.h"

class CXMLReader;
class CXMLWriter;

// The position of a colour in the key table, 1 to 53.
using ColourId = int32_t;

// The colour ids by key name; the names are the registry value names and the
// file's element names, spelling included.
namespace ColourKey {
enum : ColourId {
  OFFPAGE_COLOR = 1,
  PAGE_COLOR,
  PAGE_OUTLINE_COLOR,
  GRID_COLOR,
  SELECTED_COLOR,
  SELCT_BORDER_COLOR,
  WIRE_COLOR,
  BUS_COLOR,
  JUNCTION_COLOR,
  NOCONNECT_COLOR,
  POWER_COLOR,
  PIN_COLOR,
  DEVICE_BORDER_COLOR,
  HIDDENG_PIN_COLOR,
  DEVICE_NAME_COLOR,
  REFERENCE_COLOR,
  PIN_NUMBER_COLOR,
  PIN_NAME_COLOR,
  NET_NAME_COLOR,
  TEXT_TEXT_COLOR,
  TEXT_FILL_COLOR,
  NOTETEXT_FILL_COLOR,
  NOTETEXT_LINE_COLOR,
  NOTETEXT_TEXT_COLOR,
  POS_VOLTAGE_COLOR,
  GROUND_VOLTAGE_COLOR,
  NEG_VOLTAGE_COLOR,
  LOGIC_HIGH_COLOR,
  LOGIC_LOW_COLOR,
  LOGIC_UNKNOW_COLOR,
  PIN_HOT_SPOT_COLOR,
  ID_SELECTABLE_COLOR,
  PRODATA_OFFTABLE_BKCLR,
  PRODATA_FIXCELL_BKCLR,
  PRODATA_FIXCELL_TXTCLR,
  PRODATA_UNFIXCELL_BKCLR,
  PRODATA_UNFIXCELL_TXTCLR,
  PRODATA_GLINE_CLR,
  PINASSIGN_OFFBK,
  PINASSIGN_FIXCELL_BKCLR,
  PINASSIGNFIXCELL_TXTCLR,
  PINASSIGN_UNFIXODD_BKCLR,
  PINASSIGN_UNFIXEVEN_BKCLR,
  PINASSIGN_UNFIXODD_TXTCLR,
  PINASSIGN_UNFIXEVEN_TXTCLR,
  PINASSIGN_GLINE_CLR,
  PINASSIGN_UNASSIGNED_BKCLR,
  PINASSIGN_ASSIGNED_BKCLR,
  PINASSIGN_EXCEED_BKCLR,
  PINASSIGN_TRIGGER_BKCLR,
  PINASSIGN_CNTLR_BKCLR,
  PINASSIGN_PWRGND_BKCLR,
  PINASSIGN_NOELEC_BKCLR,
};
}  // namespace ColourKey

inline constexpr ColourId kColourCount = ColourKey::PINASSIGN_NOELEC_BKCLR;
static_assert(kColourCount == 53);

// The key name of every id, in ascending id order. The table is constant,
// shared by every colour table and safe to read from any thread.
const std::map<ColourId, std::wstring_view>& ColourKeyNames();

class ColourTable {
 public:
  // An empty table; its owner fills it.
  ColourTable() = default;
  // A table equal to `source` in all 53 colours (0 where the source has none).
  ColourTable(const ColourTable& source);
  // Replaces all entries by the other table's.
  ColourTable& operator=(const ColourTable& other) = default;

  // An absent id is inserted with 0 (black).
  COLORREF& operator[](ColourId id);

  // Clears the table and stores the 53 built-in defaults.
  void SetDefaults();
  // Every colour whose registry value can be read takes that value.
  void LoadFromRegistry();
  // Leaves exactly the colours that differ from the built-in defaults in the
  // registry: the others' values are deleted.
  void SaveToRegistry() const;

  // Reads the colour of the child element `elementName`, whose start tag the
  // reader has just returned, through its end tag. A name that is no key
  // (compared exactly) reads nothing: the caller skips the element.
  void ReadXml(CXMLReader& reader, const std::wstring& elementName);
  // The 53 colours as child elements of the open element, in id order.
  void WriteXml(CXMLWriter& writer) const;

 private:
  // The colour of `id`, 0 when the table has none.
  COLORREF Get(ColourId id) const;

  std::map<ColourId, COLORREF> colours;
};
