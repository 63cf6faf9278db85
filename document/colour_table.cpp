/*
 * Maps colour ids to colours and moves them between built-in defaults, the registry and XML. One
 * constant row table supplies both the key names and the defaults; the registry and XML methods
 * walk its id-ordered name map, so the same key names a colour in both places. SetDefaults must
 * run before LoadFromRegistry, because loading uses the present colours as its fallback. Ids that
 * a table lacks read as 0.
 */
#include "document/colour_table.h"

#include <array>

#include "document/xml_values.h"
#include "platform/registry.h"

namespace {

// Blue is in the high byte of a colour: the 0xFF0000 of WIRE_COLOR is pure blue and 0x0000FF is
// pure red.
struct ColourRow {
  std::wstring_view key;
  COLORREF defaultColour;  // 0x00BBGGRR
};

// Row i holds id i + 1.
constexpr std::array<ColourRow, kColourCount> kColourRows = {{
    {L"OFFPAGE_COLOR", 0xC0C0C0},
    {L"PAGE_COLOR", 0xFFFFFF},
    {L"PAGE_OUTLINE_COLOR", 0x0000FF},
    {L"GRID_COLOR", 0x000000},
    {L"SELECTED_COLOR", 0x0000FF},
    {L"SELCT_BORDER_COLOR", 0xFF0000},
    {L"WIRE_COLOR", 0xFF0000},
    {L"BUS_COLOR", 0x0000FF},
    {L"JUNCTION_COLOR", 0x000080},
    {L"NOCONNECT_COLOR", 0x000000},
    {L"POWER_COLOR", 0x000000},
    {L"PIN_COLOR", 0x4040C0},
    {L"DEVICE_BORDER_COLOR", 0x4040C0},
    {L"HIDDENG_PIN_COLOR", 0x208020},
    {L"DEVICE_NAME_COLOR", 0x000000},
    {L"REFERENCE_COLOR", 0x000000},
    {L"PIN_NUMBER_COLOR", 0x000000},
    {L"PIN_NAME_COLOR", 0x000000},
    {L"NET_NAME_COLOR", 0x000000},
    {L"TEXT_TEXT_COLOR", 0x000000},
    {L"TEXT_FILL_COLOR", 0xAFFFFF},
    {L"NOTETEXT_FILL_COLOR", 0xAFFFFF},
    {L"NOTETEXT_LINE_COLOR", 0x0000FF},
    {L"NOTETEXT_TEXT_COLOR", 0x000000},
    {L"POS_VOLTAGE_COLOR", 0xAFFFFF},
    {L"GROUND_VOLTAGE_COLOR", 0xFF0000},
    {L"NEG_VOLTAGE_COLOR", 0xAFFFFF},
    {L"LOGIC_HIGH_COLOR", 0x0000FF},
    {L"LOGIC_LOW_COLOR", 0xFF0000},
    {L"LOGIC_UNKNOW_COLOR", 0x404040},
    {L"PIN_HOT_SPOT_COLOR", 0xD0D0D0},
    {L"ID_SELECTABLE_COLOR", 0xD0D0D0},
    {L"PRODATA_OFFTABLE_BKCLR", 0xC0C0C0},
    {L"PRODATA_FIXCELL_BKCLR", 0xE0FFFF},
    {L"PRODATA_FIXCELL_TXTCLR", 0x000000},
    {L"PRODATA_UNFIXCELL_BKCLR", 0xE0FFFF},
    {L"PRODATA_UNFIXCELL_TXTCLR", 0x000000},
    {L"PRODATA_GLINE_CLR", 0xA0A0A0},
    {L"PINASSIGN_OFFBK", 0xC0C0C0},
    {L"PINASSIGN_FIXCELL_BKCLR", 0xE0FFFF},
    {L"PINASSIGNFIXCELL_TXTCLR", 0x000000},
    {L"PINASSIGN_UNFIXODD_BKCLR", 0xA6CAF0},
    {L"PINASSIGN_UNFIXEVEN_BKCLR", 0xE0FFFF},
    {L"PINASSIGN_UNFIXODD_TXTCLR", 0x000000},
    {L"PINASSIGN_UNFIXEVEN_TXTCLR", 0x000000},
    {L"PINASSIGN_GLINE_CLR", 0xA0A0A0},
    {L"PINASSIGN_UNASSIGNED_BKCLR", 0x0000FF},
    {L"PINASSIGN_ASSIGNED_BKCLR", 0x00FF00},
    {L"PINASSIGN_EXCEED_BKCLR", 0x00FFFF},
    {L"PINASSIGN_TRIGGER_BKCLR", 0xFFFF00},
    {L"PINASSIGN_CNTLR_BKCLR", 0x9B39FF},
    {L"PINASSIGN_PWRGND_BKCLR", 0x0014D7},
    {L"PINASSIGN_NOELEC_BKCLR", 0xC0C0C0},
}};

// Ids start at 1 and rows at 0, so WIRE_COLOR, id 7, is row 6. The id is not checked and must lie
// in 1 to kColourCount.
const ColourRow& RowOf(ColourId id) { return kColourRows[static_cast<size_t>(id - 1)]; }

}  // namespace

// Built once, on the first call. The views point into the constant rows, so they stay valid for
// the whole run.
const std::map<ColourId, std::wstring_view>& ColourKeyNames() {
  static const std::map<ColourId, std::wstring_view> names = [] {
    std::map<ColourId, std::wstring_view> built;
    for (ColourId id = 1; id <= kColourCount; ++id) built.emplace(id, RowOf(id).key);
    return built;
  }();
  return names;
}

// Copies through Get, so the new table has an entry for each id even when the source is empty; the
// defaulted assignment copies the map as it is.
ColourTable::ColourTable(const ColourTable& source) {
  for (ColourId id = 1; id <= kColourCount; ++id) colours[id] = source.Get(id);
}

// The reference stays valid while other ids are inserted, but not after SetDefaults, which clears
// the map.
COLORREF& ColourTable::operator[](ColourId id) { return colours[id]; }

// Looks up with find, so that asking for a missing colour does not insert it.
COLORREF ColourTable::Get(ColourId id) const {
  const auto found = colours.find(id);
  return found == colours.end() ? 0 : found->second;
}

void ColourTable::SetDefaults() {
  colours.clear();
  for (ColourId id = 1; id <= kColourCount; ++id) colours[id] = RowOf(id).defaultColour;
}

void ColourTable::LoadFromRegistry() {
  // The present colour is the fallback, so a key without a registry value leaves its colour as it
  // was.
  for (const auto& [id, key] : ColourKeyNames()) colours[id] = CRegistry::GetDword(key, Get(id));
}

void ColourTable::SaveToRegistry() const {
  for (const auto& [id, key] : ColourKeyNames()) {
    const COLORREF colour = Get(id);
    // Deleting the value is enough, because SetDefaults followed by LoadFromRegistry brings the
    // default back. A wire colour of 0xFF0000 is deleted, while 0x00FF00 is stored as 65280. A
    // missing id counts as 0 and is stored unless its default is also black.
    if (colour == RowOf(id).defaultColour)
      CRegistry::DeleteValue(key);
    else
      CRegistry::SetInt(key, static_cast<int>(colour));
  }
}

void ColourTable::ReadXml(CXMLReader& reader, const std::wstring& elementName) {
  for (const auto& [id, key] : ColourKeyNames()) {
    if (key != elementName) continue;
    uint32_t colour = 0;
    ReadXmlColor(reader, colour);
    colours[id] = colour;
    return;
  }
}

// Writes defaults too, unlike SaveToRegistry, so the file carries its full set of colours and does
// not depend on the reader's defaults.
void ColourTable::WriteXml(CXMLWriter& writer) const {
  for (const auto& [id, key] : ColourKeyNames()) WriteXmlColorElement(writer, key, Get(id));
}
