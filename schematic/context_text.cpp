// The text half of CContext: the font cache, measuring in world units and
// the text outputs.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "schematic/context.h"

namespace {

constexpr wchar_t kOverlineMarker = L'`';
// The most spaced texts a context, or a thread's contexts together, keep the
// advances of.
constexpr size_t kMostSpacedRuns = 4096;
// Texts up to this many characters are laid out whole wherever they lie.
constexpr size_t kLongSpacedText = 4096;
// Device pixels past the painted rectangle a text is laid out to.
constexpr int64_t kReachMargin = 64;
// The most font pairs a thread numbers before it starts afresh.
constexpr size_t kMostThreadFontPairs = 1024;

// Folds ASCII letters so that face names compare without regard to case.
wchar_t FoldCase(wchar_t c) {
  return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Fits integer advances to the ideal positions: each character keeps about
// its device width, and the accumulated error is spread over the slack
// allowed for spaces (t) and other characters (o), which grows pass by pass.
std::vector<int32_t> FitAdvances(const std::wstring& visible, const std::vector<int32_t>& dev,
                                 const std::vector<double>& ideal) {
  const size_t n = visible.size();
  std::vector<int32_t> dx(n);
  double t = 0.2;
  double o = 0.0;
  for (int pass = 0; pass < 5; ++pass) {
    int64_t sum = 0;
    double total = 0.0;
    for (size_t k = 0; k < n; ++k) {
      const double v = visible[k] == L' ' ? t : o;
      int32_t e = TruncateToInt(total - static_cast<double>(sum) + ideal[k]);
      const int32_t a = dev[k];
      if (a > 0) {
        if (1.0 - v > e / a) e = TruncateToInt(a - v);
        if (e / a > 1.0 + v) e = TruncateToInt(a + v);
      }
      dx[k] = e;
      sum += dx[k];
      total += ideal[k];
    }
    if (o < 0.1) {
      o = 0.1;
    } else {
      t *= 1.2;
      o *= 1.2;
    }
    if (std::fabs(total - static_cast<double>(sum)) <= 5.0) break;
  }
  return dx;
}

// The fields of a font a context tells its fonts apart by, besides the
// face name.
auto FontInts(const LogFont& f) {
  return std::tuple(f.lfEscapement, f.lfOrientation, f.lfHeight, f.lfWidth, f.lfWeight);
}

auto FontBytes(const LogFont& f) {
  return std::tuple(f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfPitchAndFamily);
}

// Whether the context's fonts of a and b are one font, seen without folding
// the face names' case.
bool SameFont(const LogFont& a, const LogFont& b) {
  return FontInts(a) == FontInts(b) && FontBytes(a) == FontBytes(b) && a.FaceName() == b.FaceName();
}

}  // namespace

struct CContext::ThreadSpacedRuns {
  // What the advances of a font pair depend on besides the text and zoom.
  struct Fonts {
    FontPairKey pair;
    double measureScale;
  };
  struct FontsLess {
    bool operator()(const Fonts& a, const Fonts& b) const {
      const FontPairKeyLess less;
      if (less(a.pair, b.pair)) return true;
      if (less(b.pair, a.pair)) return false;
      return a.measureScale < b.measureScale;
    }
  };

  uint64_t SerialOf(const FontPairKey& pair, double measureScale) {
    // Starting afresh, the serials go on: a pair numbered before keeps a
    // number no other pair takes.
    if (serials.size() >= kMostThreadFontPairs) {
      serials.clear();
      runs.clear();
    }
    const auto [it, inserted] = serials.try_emplace(Fonts{pair, measureScale}, last + 1);
    if (inserted) ++last;
    return it->second;
  }

  std::map<Fonts, uint64_t, FontsLess> serials;
  uint64_t last = 0;
  SpacedRuns runs;
};

CContext::ThreadSpacedRuns& CContext::ThreadShared() {
  thread_local ThreadSpacedRuns shared;
  return shared;
}

bool CContext::FontKeyLess::operator()(const LogFont& a, const LogFont& b) const {
  if (FontInts(a) != FontInts(b)) return FontInts(a) < FontInts(b);
  if (FontBytes(a) != FontBytes(b)) return FontBytes(a) < FontBytes(b);
  const std::wstring_view fa = a.FaceName();
  const std::wstring_view fb = b.FaceName();
  return std::lexicographical_compare(fa.begin(), fa.end(), fb.begin(), fb.end(),
                                      [](wchar_t x, wchar_t y) { return FoldCase(x) < FoldCase(y); });
}

bool CContext::FontPairKeyLess::operator()(const FontPairKey& a, const FontPairKey& b) const {
  const FontKeyLess less;
  if (less(a.device, b.device)) return true;
  if (less(b.device, a.device)) return false;
  return less(a.measure, b.measure);
}

void CContext::SelectFont(const LogFont& font, int32_t direction) {
  FontAsked& asked = fontAsked;
  if (currentFont != nullptr && direction == asked.direction && transform.zoom == asked.zoom &&
      measureScale == asked.measureScale && transform.orientation == asked.orientation &&
      transform.flipY == asked.flipY && std::memcmp(&font, &asked.font, sizeof font) == 0)
    return;
  asked = {font, direction, transform.zoom, measureScale, transform.orientation, transform.flipY};
  const int32_t s = font.lfHeight > 0 ? 1 : -1;
  const int32_t deviceHeight = s * std::max(1, TruncateToInt(std::fabs(static_cast<double>(font.lfHeight)) * transform.zoom));
  const int64_t measured = std::llabs(int64_t{TruncateToInt(font.lfHeight * measureScale)});
  const int32_t measureHeight = s * SaturateToInt(std::max<int64_t>(1, measured));
  const int32_t deviceWidth = font.lfWidth != 0 ? TruncateToInt(font.lfWidth * transform.zoom) : 0;
  const int32_t measureWidth = TruncateToInt(font.lfWidth * measureScale);

  // Vertical text turns a quarter counter-clockwise, clockwise on a flipped
  // device.
  const int32_t d = transform.MapDirection(direction);
  FontPairKey key{font, {}};
  LogFont& device = key.device;
  device.lfHeight = deviceHeight;
  device.lfWidth = deviceWidth;
  device.lfEscapement = (d == DirectionLeft || d == DirectionRight) ? 0 : transform.flipY ? -900 : 900;
  device.lfOutPrecision = 7;  // outline fonts only
  device.lfQuality = 4;       // antialiased
  key.measure = device;
  key.measure.lfHeight = measureHeight;
  key.measure.lfWidth = measureWidth;

  // Objects drawn one after another mostly select the same font.
  if (currentFont != nullptr && SameFont(key.device, currentKey.device) &&
      SameFont(key.measure, currentKey.measure))
    return;
  auto it = fontCache.find(key);
  if (it == fontCache.end()) {
    FontPair pair{dc.CreateFont(key.device), dc.CreateFont(key.measure)};
    if (dc.MeasuresAlikeOnThread()) pair.threadSerial = ThreadShared().SerialOf(key, measureScale);
    it = fontCache.emplace(key, std::move(pair)).first;
  }
  currentFont = &it->second;
  currentKey = key;
}

void CContext::SelectDeviceFont() {
  if (currentFont) dc.SelectFont(currentFont->deviceFont.get());
}

void CContext::SelectMeasureFont() {
  if (currentFont) dc.SelectFont(currentFont->measureFont.get());
}

WorldSize CContext::GetTextExtent(const std::wstring& text) {
  SelectMeasureFont();
  dc.SetTextAlign(kAlignLeft | kAlignBottom);
  // Overline markers take no room; a text without one, as most are, is
  // measured as it is rather than copied.
  DeviceSize extent;
  if (text.find(kOverlineMarker) == std::wstring::npos) {
    extent = dc.TextExtent(text);
  } else {
    std::wstring shown = text;
    std::erase(shown, kOverlineMarker);
    extent = dc.TextExtent(shown);
  }
  return {extent.cx / measureScale, extent.cy / measureScale};
}

double CContext::GetAverageCharWidth() {
  SelectMeasureFont();
  return dc.AverageCharWidth() / measureScale;
}

void CContext::TextOut(double x, double y, const wchar_t* text) {
  SelectDeviceFont();
  dc.TextOut(Map({x, y}), text ? text : L"");
}

// One line right-aligned in a box of `width` world units that starts at
// (x, y) and sits above it.
void CContext::DrawTextBox(double x, double y, int32_t width, const wchar_t* text) {
  const std::wstring_view line = text ? text : L"";
  SelectDeviceFont();
  const DevicePoint p = Map({x, y});
  const int32_t w = TruncateToInt(width * transform.zoom);
  const DeviceSize extent = dc.TextExtent(line);
  const DeviceRect box{p.x, SaturateToInt(int64_t{p.y} - extent.cy), SaturateToInt(int64_t{p.x} + w), p.y};
  const uint32_t previous = dc.SetTextAlign(kAlignLeft | kAlignTop);
  dc.DrawText(box, line, kDtRight | kDtSingleLine | kDtNoPrefix, 8);
  dc.SetTextAlign(previous);
}

void CContext::DrawMultiLineText(const wchar_t* text, const WorldRect& box) {
  DrawMultiLineTextWith(text, box, kDtWordBreak | kDtExpandTabs | kDtEditControl, nullptr);
}

void CContext::DrawMultiLineTextTabs(const wchar_t* text, const WorldRect& box, DRAWTEXTPARAMS* params) {
  DrawMultiLineTextWith(text, box, kDtWordBreak | kDtExpandTabs | kDtTabStop | kDtEditControl, params);
}

void CContext::DrawMultiLineTextWith(const wchar_t* text, const WorldRect& box, uint32_t flags,
                                     const DRAWTEXTPARAMS* params) {
  SelectDeviceFont();
  const DevicePoint a = Map({box.x1, box.y1});
  const DevicePoint b = Map({box.x2, box.y2});
  ExtendDrawnRect(a);
  ExtendDrawnRect(b);
  dc.SetTextAlign(kAlignLeft | kAlignTop);
  DeviceRect rect{a.x, a.y, b.x, b.y};
  int32_t tabLength = 8;
  if (params) {
    rect.left = SaturateToInt(int64_t{rect.left} + params->iLeftMargin);
    rect.right = SaturateToInt(int64_t{rect.right} - params->iRightMargin);
    tabLength = params->iTabLength;
  }
  dc.DrawText(rect, text ? text : L"", flags, tabLength);
}

void CContext::DrawSpacedText(const wchar_t* text, Point at, int32_t /*ignored*/, int32_t direction) {
  DrawSpacedText(std::wstring_view(text ? text : L""), at, direction);
}

size_t CContext::SpacedKeyHash::operator()(const SpacedKeyView& key) const {
  const size_t zoom = key.zoom == 0 ? 0 : std::bit_cast<uint64_t>(key.zoom);
  return std::hash<std::wstring_view>{}(key.text) ^ (key.font * 31 + zoom);
}

// A text's advances depend only on the text, the current font pair and the
// zoom: they are worked out once a paint, or once while the thread's
// canvases measure alike.
const CContext::SpacedRun& CContext::SpacedRunOf(std::wstring_view text) {
  const bool threadWide = currentFont != nullptr && currentFont->threadSerial != 0;
  SpacedRuns& runs = threadWide ? ThreadShared().runs : spacedRuns;
  const uint64_t font = threadWide ? currentFont->threadSerial : reinterpret_cast<uintptr_t>(currentFont);
  if (currentFont) {
    const auto found = runs.find(SpacedKeyView{font, transform.zoom, text});
    if (found != runs.end()) return found->second;
  }
  SpacedRun run;
  bool pending = false;
  for (wchar_t c : text) {
    if (c == kOverlineMarker) {
      pending = true;
      continue;
    }
    run.visible += c;
    run.marked.push_back(pending);
    pending = false;
  }
  const size_t n = run.visible.size();
  std::vector<double> ideal(n);
  SelectMeasureFont();
  const double pixelsPerMeasureUnit = static_cast<int32_t>(measureScale) / transform.zoom;
  for (size_t k = 0; k < n; ++k) ideal[k] = dc.CharWidth(run.visible[k]) / pixelsPerMeasureUnit;
  std::vector<int32_t> dev(n);
  SelectDeviceFont();
  for (size_t k = 0; k < n; ++k) dev[k] = dc.CharWidth(run.visible[k]);
  run.dx = FitAdvances(run.visible, dev, ideal);
  for (int32_t advance : run.dx) run.width += advance;
  run.overlineHeight = GetTextExtent(L"A").cy;
  if (!currentFont) {
    uncachedRun = std::move(run);
    return uncachedRun;
  }
  if (runs.size() >= kMostSpacedRuns) runs.clear();
  return runs.emplace(SpacedKey{font, transform.zoom, std::wstring(text)}, std::move(run)).first->second;
}

// A text running right or up from its start is laid out only as far as it
// can reach the painted rectangle: a text of millions of characters costs
// the characters shown, not the whole text's advances and glyphs. Fitted
// advances keep at least half a character's device width, so characters
// past twice the room left (and a margin) cannot be seen.
CContext::ReachingPart CContext::PartReachingPaint(std::wstring_view text, DevicePoint start,
                                                   int32_t d) {
  if (text.size() <= kLongSpacedText || (d != DirectionRight && d != DirectionUp))
    return {text, 0, false};
  const DeviceRect paint = dc.PaintRect();
  // A canvas that names no painted rectangle is given the whole text.
  if (paint.right <= paint.left || paint.bottom <= paint.top) return {text, 0, false};
  const int64_t room =
      d == DirectionRight ? int64_t{paint.right} - start.x : int64_t{start.y} - paint.top;
  const int64_t reach = 2 * std::max<int64_t>(room, 0) + kReachMargin;
  SelectDeviceFont();
  int64_t length = 0;
  size_t end = text.size();
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == kOverlineMarker) continue;
    length += dc.CharWidth(text[k]);
    if (end == text.size() && length > reach) end = k + 1;
  }
  return {text.substr(0, end), length, end < text.size()};
}

// Text whose character positions follow the world-scaled widths of the
// font, so that it looks the same at every zoom; a grave accent marks the
// next character for an overline.
void CContext::DrawSpacedText(std::wstring_view text, Point at, int32_t direction) {
  const DevicePoint p0 = Map(at);
  const int32_t d = transform.MapDirection(direction);
  const ReachingPart part = PartReachingPaint(text, p0, d);
  const SpacedRun& run = SpacedRunOf(part.text);
  const std::wstring& visible = run.visible;
  const std::vector<int32_t>& dx = run.dx;
  const size_t n = visible.size();
  const int64_t s = run.width;
  SelectDeviceFont();

  const uint32_t previousAlign = dc.SetTextAlign(kAlignLeft | kAlignBottom);
  dc.SetROP2(kRopCopyPen);
  dc.SetBkMode(kBkTransparent);
  const int64_t xs = d == DirectionLeft ? p0.x - s : p0.x;
  const int64_t ys = d == DirectionDown ? p0.y + s : p0.y;
  ExtendDrawnRect(DevicePoint{SaturateToInt(xs), SaturateToInt(ys)});
  dc.ExtTextOut({SaturateToInt(xs), SaturateToInt(ys)}, visible, dx);

  SelectMeasureFont();
  const int64_t g = TruncateToInt(run.overlineHeight * transform.zoom * 0.92);
  SelectPenEx(0, 1, 0x7F7FFF, 0, 0, 0);
  const bool horizontal = d >= DirectionLeft;
  int64_t c = 0;
  for (size_t k = 0; k < n; ++k) {
    if (run.marked[k]) {
      if (horizontal) {
        dc.MoveTo({SaturateToInt(xs + c), SaturateToInt(ys - g)});
        dc.LineTo({SaturateToInt(xs + c + dx[k]), SaturateToInt(ys - g)});
      } else {
        dc.MoveTo({SaturateToInt(xs - g), SaturateToInt(ys - c)});
        dc.LineTo({SaturateToInt(xs - g), SaturateToInt(ys - c - dx[k])});
      }
    }
    c += dx[k];
  }
  // A text left out in part reaches as far as the whole text measures.
  const int64_t drawn = part.cut ? std::max(s, part.length) : s;
  ExtendDrawnRect(horizontal ? DevicePoint{SaturateToInt(xs + drawn), SaturateToInt(ys - g)}
                             : DevicePoint{SaturateToInt(xs - g), SaturateToInt(ys - drawn)});
  dc.SetTextAlign(previousAlign);
}
