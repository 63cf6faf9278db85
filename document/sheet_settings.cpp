/*
 * Moves a page's size, ruler divisions and title-block texts between the registry, the XML form,
 * two binary forms and the drawing context. Both binary readers begin with Reset through a shared
 * page reader, so they start from the defaults, while the XML reader overwrites just what it finds
 * on top of the current values. One table of element names and member pointers drives the texts in
 * all of these forms, so its order is part of the file format. Drawing works from the size and the
 * divisions and does nothing while the rulers are off.
 */
#include "document/sheet_settings.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <ctime>
#include <locale.h>

#include "document/design_options.h"
#include "document/grid_xml.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_children.h"
#include "document/xml_reader.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "platform/registry.h"
#include "platform/text_compare.h"
#include "platform/text_convert.h"
#include "schematic/canvas.h"
#include "schematic/context.h"

namespace {

constexpr std::wstring_view kRegShowRulers = L"ShowDesignRulers";
constexpr std::wstring_view kRegHorizRulerSize = L"HorizRulerSize";
constexpr std::wstring_view kRegVertRulerSize = L"VertRulerSize";
constexpr int32_t kDefaultHorizDivisions = 7;
constexpr int32_t kDefaultVertDivisions = 5;

// The title-block texts in file order, with their element names.
struct TextField {
  std::wstring_view element;
  std::wstring SheetSettings::*field;
};
// The binary page stores these strings in this order with no names to tell them apart, so moving a
// row would put a file's texts into the wrong fields. The XML reader matches by name and does not
// depend on the order.
constexpr TextField kTextFields[] = {
    {L"TITLE", &SheetSettings::title},         {L"AUTHOR", &SheetSettings::author},
    {L"REVISION", &SheetSettings::revision},   {L"DOCNUMBER", &SheetSettings::docNumber},
    {L"ORGANISATION", &SheetSettings::organisation}, {L"SHEETS", &SheetSettings::sheetCount},
};

void ReadBinaryPage(SheetSettings& settings, CStream& stream) {
  settings.Reset();
  ReadStreamInt32(stream, settings.width);
  ReadStreamInt32(stream, settings.height);
  for (const TextField& text : kTextFields) stream.ReadString(settings.*text.field);
}

uint8_t ReadStreamByte(CStream& stream) {
  // Starts at 0, so that a stream already at its end reads as a byte with no flags set.
  uint8_t value = 0;
  stream.Read(&value, 1);
  return value;
}

// How many divisions apart the ruler's ticks are drawn: every one, or, when
// several share a device pixel, one for each pixel, so that a count from a
// file costs no more than the pixels along the page.
int64_t DivisionStride(int32_t count, double step, const CContext& context) {
  const double pixels = step * std::fabs(context.transform.zoom);
  if (pixels >= 1) return 1;
  // A step of 0.25 pixels gives ceil(4) = 4, so each fourth tick is drawn. The limit to `count`
  // keeps a huge quotient within the integer cast, and at zero pixels the stride is the whole
  // count, which ends the caller's loop after one tick.
  return pixels > 0 ? static_cast<int64_t>(std::min<double>(std::ceil(1 / pixels), count)) : count;
}

// The Size element's "W x H" as the file writes it, when a side lies
// beyond 32 bits; empty when both fit (their values are what it says).
std::wstring SizeTextBeyondInt(const CXMLReader& reader, int32_t width, int32_t height) {
  const std::wstring* widthText = reader.FindAttribute(L"width");
  const std::wstring* heightText = reader.FindAttribute(L"height");
  const auto beyond = [](const std::wstring* text) {
    if (text == nullptr) return false;
    // Parsed at 64 bits because the 32-bit side no longer shows that the text was larger:
    // 3000000000 lies above INT32_MAX, 2147483647.
    const long long value = platform::ParseInteger(*text, 10);
    return value < INT32_MIN || value > INT32_MAX;
  };
  if (!beyond(widthText) && !beyond(heightText)) return {};
  // Once one side is too large, both are shown: from the file's text where there is one, otherwise
  // from the value already held.
  const auto shown = [](const std::wstring* text, int32_t value) {
    return text != nullptr ? platform::Excerpt(TrimWhiteSpace(*text)) : std::to_wstring(value);
  };
  return shown(widthText, width) + L" x " + shown(heightText, height);
}

}  // namespace

SheetSettings::SheetSettings() { Reset(); }

void SheetSettings::Reset() {
  showFlag = 1;
  date.clear();
  // Brought to 0 or 1 whatever the registry holds, since WriteXml packs it as a single bit.
  showRulers = CRegistry::GetInt(kRegShowRulers, 0) != 0 ? 1 : 0;
  horizDivisions = CRegistry::GetInt(kRegHorizRulerSize, kDefaultHorizDivisions);
  vertDivisions = CRegistry::GetInt(kRegVertRulerSize, kDefaultVertDivisions);
  title.clear();
  author.clear();
  docNumber.clear();
  organisation.clear();
  revision = L"1.0";
  sheetCount = L"1 of 1";
  const RegistryPoint page = CRegistry::GetPoint(kRegPageSize);
  width = page.x;
  height = page.y;
}

void SheetSettings::SetRulers(bool show) {
  showRulers = show ? 1 : 0;
  // The divisions return to the defaults when hiding as well as when showing, so counts read from
  // a file do not survive this call.
  horizDivisions = kDefaultHorizDivisions;
  vertDivisions = kDefaultVertDivisions;
  CRegistry::SetInt(kRegShowRulers, show ? 1 : 0);
  CRegistry::SetInt(kRegHorizRulerSize, horizDivisions);
  CRegistry::SetInt(kRegVertRulerSize, vertDivisions);
}

void SheetSettings::WriteXml(CXMLWriter& writer) const {
  writer.OpenTag(L"Size");
  writer.AddAttribute(L"width", std::to_wstring(width));
  writer.AddAttribute(L"height", std::to_wstring(height));
  writer.CloseTag();
  writer.OpenTag(L"GUIDES");
  writer.AddAttribute(L"horiz", std::to_wstring(horizDivisions));
  writer.AddAttribute(L"vert", std::to_wstring(vertDivisions));
  writer.CloseTag();
  for (const TextField& text : kTextFields) WriteXmlTextElement(writer, text.element, this->*text.field);
  // Bit 0 is the flag and bit 1 the rulers: rulers without the flag are written as 2, both as 3.
  WriteXmlIntElement(writer, L"SHOWS", showFlag + 2 * showRulers);
  WriteXmlTextElement(writer, L"DATE", date);
}

void SheetSettings::ReadXml(CXMLReader& reader, GridSetting& grid) {
  ReadXmlChildren(reader, [&](const std::wstring& name) {
    if (name == L"Size") {
      ReadXmlIntAttribute(reader, L"width", width);
      ReadXmlIntAttribute(reader, L"height", height);
      // Must follow the two reads above, because a side without its attribute is shown by its held
      // value.
      sizeText = SizeTextBeyondInt(reader, width, height);
    } else if (name == L"GUIDES") {
      ReadXmlIntAttribute(reader, L"horiz", horizDivisions);
      ReadXmlIntAttribute(reader, L"vert", vertDivisions);
    } else if (name == L"SHOWS") {
      int shows = 0;
      ReadXmlElementInt(reader, shows);
      // Bits above the second are dropped: 6 gives a flag of 0 and rulers of 1.
      showFlag = shows & 1;
      showRulers = (shows >> 1) & 1;
    } else if (name == L"DATE") {
      ReadXmlElementText(reader, date);
    } else if (name == L"GRID") {
      ReadGridXml(reader, grid);
    } else {
      for (const TextField& text : kTextFields)
        if (name == text.element) ReadXmlElementText(reader, this->*text.field);
    }
  });
}

void SheetSettings::ReadBinaryOld(CStream& stream) {
  ReadBinaryPage(*this, stream);
  // This form has no bit for the rulers, so they and the divisions stay as Reset took them from
  // the registry.
  showFlag = ReadStreamByte(stream) != 0 ? 1 : 0;
  int32_t seconds = 0;
  ReadStreamInt32(stream, seconds);
  date = TitleBlockDate(seconds);
}

void SheetSettings::ReadBinary(CStream& stream) {
  ReadBinaryPage(*this, stream);
  const uint8_t flags = ReadStreamByte(stream);
  showFlag = flags & 1;
  // Bit 1 has the same meaning as in SHOWS. Going through SetRulers also sets 7 by 5 divisions and
  // stores the choice in the registry, so reading such a record changes what later calls of Reset
  // give.
  SetRulers((flags & 2) != 0);
  stream.ReadString(date);
}

void SheetSettings::Draw(CContext& context, const DesignOptions& options) const {
  if (showRulers == 0) return;
  // The band between the outer and the inner frame holds the rulers.
  constexpr double kBand = 17;
  const double w = width;
  const double h = height;
  const auto line = [&context](double x1, double y1, double x2, double y2) {
    context.MoveTo({x1, y1});
    context.LineTo({x2, y2});
  };
  // The outer frame stops 2 units short of the right and bottom page edges; the inner one lies 17
  // units in, and four short diagonals join their corners.
  context.SelectPenEx(0, 1, 0, 0, 0, 0);
  line(0, 0, w - 2, 0);
  line(w - 2, 0, w - 2, h - 2);
  line(w - 2, h - 2, 0, h - 2);
  line(0, h - 2, 0, 0);
  line(kBand, kBand, w - kBand, kBand);
  line(w - kBand, kBand, w - kBand, h - kBand);
  line(w - kBand, h - kBand, kBand, h - kBand);
  line(kBand, h - kBand, kBand, kBand);
  line(0, 0, kBand, kBand);
  line(w - 2, h - 2, w - kBand, h - kBand);
  line(w - 2, 0, w - kBand, kBand);
  line(0, h - 2, kBand, h - kBand);

  context.SetTextAlign(kAlignCenter | kAlignBottom);
  context.SetTextColor(0);
  context.SetROP2(kRopCopyPen);
  context.SetBkMode(kBkTransparent);
  const LogFont& font = ResolveEntry(options.fonts, 1).font;
  // A portrait page is divided 5 across and 7 down, whatever the settings.
  const bool portrait = w < h;
  // A square page counts as landscape, because the test above is strict.
  const int32_t across = portrait ? 5 : horizDivisions;
  const int32_t down = portrait ? 7 : vertDivisions;

  context.SelectFont(font, 3);
  // A count from a file may be zero or negative; it then draws no ticks and never reaches the
  // division.
  if (across >= 1) {
    const double step = (w - 2) / across;
    // The index is 64 bits wide because adding a stride to a count near INT32_MAX would overflow
    // 32 bits. A page 702 wide with 7 divisions has a step of 100: ticks at 0, 100 and so on to
    // 600, with the numbers centred at 50, 150 and onward.
    for (int64_t i = 0; i < across; i += DivisionStride(across, step, context)) {
      const double x = static_cast<double>(i) * step;
      const std::wstring number = platform::FormatW(L"%lld", static_cast<long long>(i + 1));
      line(x, 0, x, kBand);
      context.TextOut(x + step / 2, 15, number.c_str());
      line(x, h - 2, x, h - kBand);
      context.TextOut(x + step / 2, h - 4, number.c_str());
    }
  }
  context.SelectFont(font, 0);
  if (down >= 1) {
    const double step = (h - 2) / down;
    for (int64_t i = 0; i < down; i += DivisionStride(down, step, context)) {
      const double y = static_cast<double>(i) * step;
      // Rows are lettered from the top, so 5 divisions run from A to E.
      const std::wstring letter =
          platform::FormatW(L"%c", static_cast<wchar_t>(int64_t{L'A'} + i));
      line(0, y, kBand, y);
      context.TextOut(15, y + step / 2, letter.c_str());
      line(w - 2, y, w - kBand, y);
      context.TextOut(w - 3, y + step / 2, letter.c_str());
    }
  }
}

std::wstring TitleBlockDate(int64_t seconds) {
  if (seconds < 0) return {};
  const time_t time = static_cast<time_t>(seconds);
  tm local{};
  if (localtime_r(&time, &local) == nullptr) return {};
  // Month names as the C library gives them, whatever locale the GUI set.
  const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (cLocale == static_cast<locale_t>(0)) return {};
  char text[128];
  const size_t length = strftime_l(text, sizeof text, "%d %B %Y", &local, cLocale);
  // A locale object of its own leaves the process's locale untouched, but has to be freed here
  // once the text is made.
  freelocale(cLocale);
  return platform::Utf8ToWideLenient(std::string_view(text, length));
}
