#include "document/design_options.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "document/font_chooser.h"
#include "document/kestrolin_doc.h"
#include "document/sheet_owner.h"
#include "document/sim_parameter_ranges.h"
#include "document/symbol_record.h"
#include "document/xml_children.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "schematic/draw_square.h"
#include "platform/format.h"
#include "platform/registry.h"
#include "platform/text_compare.h"

namespace {

using IntField = int32_t DesignOptions::*;

// A registry-backed integer: its value name is the field's name. A flag is
// stored as 1 when the registry integer is non-zero.
struct RegistryInt {
  std::wstring_view name;
  IntField field;
  int defaultValue;
  bool isFlag;
};

constexpr RegistryInt kRegistryInts[] = {
    {L"ShowGrid", &DesignOptions::ShowGrid, 1, true},
    {L"Units", &DesignOptions::Units, 0, false},
    {L"PowerThickness", &DesignOptions::PowerThickness, 1, false},
    {L"PinLength", &DesignOptions::PinLength, 30, false},
    {L"PinWidth", &DesignOptions::PinWidth, 1, false},
    {L"PinNumberPos", &DesignOptions::PinNumberPos, 0, false},
    {L"PinNumberPosx", &DesignOptions::PinNumberPosx, 0, false},
    {L"AutoSnap", &DesignOptions::AutoSnap, 1, true},
    {L"AutoDrag", &DesignOptions::AutoDrag, 1, true},
    {L"AutoJunc", &DesignOptions::AutoJunc, 1, true},
    {L"AutoDragRange", &DesignOptions::AutoDragRange, 15, false},
    {L"PreloadNumberColWidth", &DesignOptions::PreloadNumberColWidth, 60, false},
    {L"PreloadTypeColWidth", &DesignOptions::PreloadTypeColWidth, 100, false},
    {L"PreloadTypeExColWidth", &DesignOptions::PreloadTypeExColWidth, 100, false},
    {L"PreloadDataDecColWidth", &DesignOptions::PreloadDataDecColWidth, 150, false},
    {L"PreloadDataHexColWidth", &DesignOptions::PreloadDataHexColWidth, 150, false},
    {L"PreloadInfoColWidth", &DesignOptions::PreloadInfoColWidth, 341, false},
    {L"GpioNumberColWidth", &DesignOptions::GpioNumberColWidth, 60, false},
    {L"GpioDeviceNameColWidth", &DesignOptions::GpioDeviceNameColWidth, 250, false},
    {L"GpioDeviceRefColWidth", &DesignOptions::GpioDeviceRefColWidth, 80, false},
    {L"GpioPinNumColWidth", &DesignOptions::GpioPinNumColWidth, 80, false},
    {L"GpioPinNameColWidth", &DesignOptions::GpioPinNameColWidth, 120, false},
    {L"GpioPinTypeColWidth", &DesignOptions::GpioPinTypeColWidth, 80, false},
    {L"GpioPinDefLevelColWidth", &DesignOptions::GpioPinDefLevelColWidth, 80, false},
    {L"GpioPinTriggerColWidth", &DesignOptions::GpioPinTriggerColWidth, 80, false},
    {L"GpioPinExtraColWidth", &DesignOptions::GpioPinExtraColWidth, 80, false},
    {L"GpioTargetNumColWidth", &DesignOptions::GpioTargetNumColWidth, 250, false},
    {L"PageWidth", &DesignOptions::PageWidth, 297, false},
    {L"PageHeight", &DesignOptions::PageHeight, 210, false},
    {L"SimType", &DesignOptions::SimType, 0, false},
    {L"SimExecCountPerTime", &DesignOptions::SimExecCountPerTime, 10, false},
    {L"SimRefreshInterval", &DesignOptions::SimRefreshInterval, 100, false},
    {L"SimPeriodInterval", &DesignOptions::SimPeriodInterval, 1000, false},
    {L"SimTimeAfterExec", &DesignOptions::SimTimeAfterExec, 10, false},
    {L"WriteRemoteInterval", &DesignOptions::WriteRemoteInterval, 1, false},
    {L"ReadRemoteInterval", &DesignOptions::ReadRemoteInterval, 1, false},
    {L"DecodeRemoteInterval", &DesignOptions::DecodeRemoteInterval, 1, false},
    {L"EncodeRemoteInterval", &DesignOptions::EncodeRemoteInterval, 1, false},
    {L"WriteRemoteTimeOut", &DesignOptions::WriteRemoteTimeOut, 1000, false},
    {L"ReadRemoteTimeOut", &DesignOptions::ReadRemoteTimeOut, 1000, false},
    {L"DecodeRemoteCount", &DesignOptions::DecodeRemoteCount, 1, false},
    {L"EncodeRemoteCount", &DesignOptions::EncodeRemoteCount, 1, false},
    {L"AllowShowRunInfo", &DesignOptions::AllowShowRunInfo, 0, true},
    {L"UserSetTarget", &DesignOptions::UserSetTarget, 1, false},
    {L"SampleTimeValue", &DesignOptions::SampleTimeValue, 100, false},
    {L"SampleTimeUnit", &DesignOptions::SampleTimeUnit, 1, false},
    {L"ReassignNotAllowed", &DesignOptions::ReassignNotAllowed, 1, true},
    {L"AutoUnassignOther", &DesignOptions::AutoUnassignOther, 1, true},
    {L"ReassignGpioWarning", &DesignOptions::ReassignGpioWarning, 1, true},
    {L"AssignGpioNumExceedAllowed", &DesignOptions::AssignGpioNumExceedAllowed, 1, true},
    {L"AssignGpioInvalidWarning", &DesignOptions::AssignGpioInvalidWarning, 1, true},
};

struct RegistryText {
  std::wstring_view name;
  std::wstring DesignOptions::*field;
  std::wstring_view defaultValue;
};

constexpr RegistryText kRegistryTexts[] = {
    {L"PinName", &DesignOptions::PinName, L""},
    {L"PinNumber", &DesignOptions::PinNumber, L""},
    {L"PageCodeIndex", &DesignOptions::PageCodeIndex, L"A4"},
    {L"PageOrientation", &DesignOptions::PageOrientation, L"水平"},
};

// The range of an integer child that a simulation parameter's range does
// not narrow: any 32-bit integer.
constexpr SimParameterRange kAnyInt32{std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max()};

// An integer child of OPTIONS, in file order. Run settings (simulation and
// remote link) are not taken from a paste. A value is brought into the
// child's range as it is read.
struct OptionsChild {
  std::wstring_view element;
  IntField field;
  bool runSetting;
  SimParameterRange range = kAnyInt32;
};

constexpr OptionsChild kOptionsChildren[] = {
    {L"GRID", &DesignOptions::ShowGrid, false},
    {L"UNITS", &DesignOptions::Units, false},
    {L"TARGET", &DesignOptions::UserSetTarget, true},
    {L"VTIME", &DesignOptions::SampleTimeValue, true},
    {L"UTIME", &DesignOptions::SampleTimeUnit, true},
    {L"SIMTYPE", &DesignOptions::SimType, true},
    {L"SIMECOUNT", &DesignOptions::SimExecCountPerTime, true, kExecCountRange},
    {L"SIMREFRESH", &DesignOptions::SimRefreshInterval, true, kRefreshRange},
    {L"SIMPEROID", &DesignOptions::SimPeriodInterval, true, kPeriodRange},
    {L"SIMAFTER", &DesignOptions::SimTimeAfterExec, true, kTimeAfterExecRange},
    {L"WRREMOTE", &DesignOptions::WriteRemoteInterval, true, kRemoteTimeRange},
    {L"RDREMOTE", &DesignOptions::ReadRemoteInterval, true, kRemoteTimeRange},
    {L"DEREMOTE", &DesignOptions::DecodeRemoteInterval, true, kRemoteTimeRange},
    {L"ENREMOTE", &DesignOptions::EncodeRemoteInterval, true, kRemoteTimeRange},
    {L"WRRETO", &DesignOptions::WriteRemoteTimeOut, true, kRemoteTimeRange},
    {L"RERETO", &DesignOptions::ReadRemoteTimeOut, true, kRemoteTimeRange},
    {L"DEREPT", &DesignOptions::DecodeRemoteCount, true, kRemoteCountRange},
    {L"ENREPT", &DesignOptions::EncodeRemoteCount, true, kRemoteCountRange},
    {L"ENRUNINFO", &DesignOptions::AllowShowRunInfo, true},
};

// The value of a child: the number its text holds (a whole number, or one
// with a fraction or an exponent, which is truncated) brought into the
// range. A text that is no number gives its leading integer, or 0, as any
// integer child does, also brought into the range. `note` says what was
// read otherwise than written (element, the file's text, the value taken):
// a text that is not an integer ("1e3", "12.5", "0x10") and a number
// beyond the range are told; only an integer within the range is not.
struct RangedValue {
  int32_t value;
  std::wstring note;
};

// A number with a fraction or an exponent, written in decimal ("2.5",
// "1e8"); the C library's hexadecimal, infinite and not-a-number forms are
// texts that are no number.
std::optional<double> DecimalReal(const std::string& text) {
  const bool decimal = std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
  });
  return decimal ? platform::ParseDoubleStrict(text) : std::nullopt;
}

RangedValue ReadRangedValue(std::wstring_view element, const std::wstring& written,
                            SimParameterRange range) {
  const std::wstring text(TrimWhiteSpace(written));
  std::string ascii;
  if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c > 0 && c < 0x80; }))
    ascii.assign(text.begin(), text.end());
  long long number = 0;
  bool whole = true;
  if (const std::optional<long long> integer = platform::ParseIntegerStrict(ascii)) {
    number = *integer;
  } else if (const std::optional<double> real = DecimalReal(ascii)) {
    // Truncated once it lies within one of the range; further out it is
    // out of range whatever its fraction. Within the range it is no integer
    // of the file's form, even when its value is whole.
    const double near = std::clamp(*real, range.low - 1.0, range.high + 1.0);
    number = static_cast<long long>(near);
    whole = near == std::trunc(near) && (number < range.low || number > range.high);
  } else {
    number = platform::ParseInteger(text, 10);
    whole = false;
  }
  const int32_t value = static_cast<int32_t>(std::clamp<long long>(number, range.low, range.high));
  if (whole && value == number) return {value, {}};
  const std::wstring shown = platform::Excerpt(text);
  if (whole) {
    const bool anyInt32 = range.low == kAnyInt32.low && range.high == kAnyInt32.high;
    return {value, platform::FormatW(L"%s 的值“%s”超出了%s的范围（%d 到 %d），读作 %d。",
                                     std::wstring(element).c_str(), shown.c_str(),
                                     anyInt32 ? L" 32 位整数" : L"仿真参数", range.low, range.high,
                                     value)};
  }
  return {value, platform::FormatW(L"%s 的值“%s”不是整数，读作 %d。", std::wstring(element).c_str(),
                                   shown.c_str(), value)};
}

}  // namespace

DesignOptions::DesignOptions() {
  colours.SetDefaults();
  colours.LoadFromRegistry();
  fonts.fileIndex = 0;
  styles.fileIndex = 0;
  fills.fileIndex = 0;
  pictures.fileIndex = 0;
}

void DesignOptions::ClearResourceUsedMarks() {
  for (CDocResource* table : {static_cast<CDocResource*>(&fonts), static_cast<CDocResource*>(&styles),
                              static_cast<CDocResource*>(&fills),
                              static_cast<CDocResource*>(&pictures),
                              static_cast<CDocResource*>(symbols.get())}) {
    for (CDocResource* entry = table; entry != nullptr; entry = entry->Next()) entry->used = 0;
  }
}

void DesignOptions::LoadDefaults(CKestrolinDoc* owner) {
  sheet = owner;

  fonts.RemoveEntries();
  ListOfFonts::SetDefault(fonts);
  fonts.index = 0;
  fonts.fileIndex = 0;
  auto small = std::make_unique<ListOfFonts>();
  small->font.lfHeight = -10;
  auto italic = std::make_unique<ListOfFonts>();
  italic->font.lfHeight = -10;
  italic->font.lfItalic = 1;
  fonts.FindOrAdd(std::move(small), -1);
  fonts.FindOrAdd(std::move(italic), -1);

  styles.RemoveEntries();
  styles.style = 0;
  styles.thickness = 1;
  styles.color = 0;
  AddLineStyle(styles, PENDATA{1, 1, 0});

  fills.RemoveEntries();
  fills.fillStyle = -1;
  fills.color = 0;
  auto solid = std::make_unique<ListOfFillStyles>();
  solid->fillStyle = 0;
  fills.FindOrAdd(std::move(solid), -1);

  for (const RegistryInt& value : kRegistryInts) {
    const int read = CRegistry::GetInt(value.name, value.defaultValue);
    this->*value.field = value.isFlag ? (read != 0 ? 1 : 0) : read;
  }
  for (const RegistryText& value : kRegistryTexts)
    this->*value.field = CRegistry::GetString(value.name, value.defaultValue);

  // The placeholder symbol that components without a definition show: a
  // 40-unit square left of and above its reference point.
  auto placeholder = std::make_unique<CDesignFileSymbol>();
  auto square = std::make_unique<CDrawSquare>(owner, CDrawSquare::kRectangle);
  square->point1 = {0, 0};
  square->point2 = {-40, -40};
  square->awaitingFirstClick = false;
  placeholder->symbolSheets.emplace_back().push_back(std::move(square));
  placeholder->ownerSheet = owner;
  placeholder->nameRecord.Name = L"No Symbol Defined";
  placeholder->nameRecord.Reference = owner != nullptr ? owner->GetDefaultReference() : L"H?";
  placeholder->partsPerPackage = 1;
  symbols = std::make_unique<ListOfSymbols>(std::move(placeholder));
  symbols->fileIndex = 0;
}

void DesignOptions::WriteXml(CXMLWriter& writer) const {
  writer.OpenTag(L"OPTIONS");
  for (const OptionsChild& child : kOptionsChildren)
    WriteXmlIntElement(writer, child.element, this->*child.field);
  colours.WriteXml(writer);
  writer.CloseTag();
}

void DesignOptions::ReadXml(CXMLReader& reader, bool withRunSettings) {
  colours.SetDefaults();
  ReadXmlChildren(reader, [&](const std::wstring& name) {
    if (name == L"FONT" || name == L"STYLE") return;
    for (const OptionsChild& child : kOptionsChildren) {
      if (name != child.element) continue;
      if (!withRunSettings && child.runSetting) return;
      std::wstring text;
      ReadXmlElementText(reader, text);
      RangedValue read = ReadRangedValue(child.element, text, child.range);
      this->*child.field = read.value;
      if (!read.note.empty() && sheet != nullptr && sheet->owner != nullptr)
        sheet->owner->ReportValueBroughtIntoRange(read.note);
      return;
    }
    colours.ReadXml(reader, name);
  });
}

int16_t DesignOptions::DeriveFont(int16_t fontIndex, double heightChange, double width) {
  auto derived = std::make_unique<ListOfFonts>();
  derived->font = ResolveEntry(fonts, fontIndex).font;
  derived->font.lfHeight =
      SaturateToInt(int64_t{derived->font.lfHeight} + TruncateToInt(heightChange));
  if (width != 0) derived->font.lfWidth = TruncateToInt(width);
  return fonts.FindOrAdd(std::move(derived), -1);
}

int32_t DesignOptions::GetFontCharWidth(int16_t fontIndex) {
  ListOfFonts& entry = ResolveEntry(fonts, fontIndex);
  if (entry.font.lfWidth != 0 || sheet == nullptr) return entry.font.lfWidth;
  // Measured once per entry and kept beside its font, which stays as read:
  // a save writes the entry as it was, and the entry's other texts keep
  // the boxes their width 0 gives them.
  if (entry.measuredWidth == 0)
    entry.measuredWidth = std::max(1, RoundHalfAwayFromZero(sheet->GetAverageCharWidth(fontIndex)));
  return entry.measuredWidth;
}

void DesignOptions::ChooseTypeFont(int32_t typeCode, IFontChooser& chooser) {
  uint16_t& typeFont = typeFonts[typeCode];
  LOGFONTW font = ResolveEntry(fonts, static_cast<int16_t>(typeFont)).font;
  if (!chooser.ChooseFont(font)) return;
  typeFont = static_cast<uint16_t>(AddFont(font));
}

int16_t DesignOptions::AddFont(const LOGFONTW& font) {
  auto entry = std::make_unique<ListOfFonts>();
  static_cast<LOGFONTW&>(entry->font) = font;
  return fonts.FindOrAdd(std::move(entry), -1);
}
