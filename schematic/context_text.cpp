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

// The slack a pass of fitting allows spaces (t) and other characters (o);
// it grows pass by pass.
struct FitSlack {
  double t = 0.2;
  double o = 0.0;
  void Grow() {
    if (o < 0.1) {
      o = 0.1;
    } else {
      t *= 1.2;
      o *= 1.2;
    }
  }
};

// The most passes fitting makes.
constexpr int kFitPasses = 5;

// One pass of fitting integer advances to the ideal positions: each
// character keeps about its device width a, and the error accumulated so far
// is spread over the slack v allowed it.
struct FitPass {
  int32_t Next(double ideal, int32_t a, double v) {
    int32_t e = TruncateToInt(total - static_cast<double>(sum) + ideal);
    if (a > 0) {
      if (1.0 - v > e / a) e = TruncateToInt(a - v);
      if (e / a > 1.0 + v) e = TruncateToInt(a + v);
    }
    sum += e;
    total += ideal;
    return e;
  }
  // Whether the pass ended close enough to the ideal for no other to follow.
  bool Fitted() const { return std::fabs(total - static_cast<double>(sum)) <= 5.0; }

  int64_t sum = 0;
  double total = 0.0;
};

// Fits integer advances to the ideal positions, with slack growing pass by
// pass until the whole text ends close to its ideal length.
std::vector<int32_t> FitAdvances(const std::wstring& visible, const std::vector<int32_t>& dev,
                                 const std::vector<double>& ideal) {
  const size_t n = visible.size();
  std::vector<int32_t> dx(n);
  FitSlack slack;
  for (int pass = 0; pass < kFitPasses; ++pass) {
    FitPass fit;
    for (size_t k = 0; k < n; ++k) dx[k] = fit.Next(ideal[k], dev[k], visible[k] == L' ' ? slack.t : slack.o);
    slack.Grow();
    if (fit.Fitted()) break;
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

// A long text is laid out only where it can reach the painted rectangle: a
// text of millions of characters costs passes over its characters' widths
// and the glyphs of those shown, not the whole text's advances and glyphs.
// Its advances are fitted pass by pass as FitAdvances fits them, so that
// the characters kept lie exactly where the whole text puts them.
std::optional<CContext::ReachingPart> CContext::PartReachingPaint(std::wstring_view text,
                                                                  DevicePoint start, int32_t d) {
  if (text.size() <= kLongSpacedText) return std::nullopt;
  const DeviceRect paint = dc.PaintRect();
  // A canvas that names no painted rectangle is given the whole text.
  if (paint.right <= paint.left || paint.bottom <= paint.top) return std::nullopt;

  // The widths of each character, asked of the canvas once.
  struct Widths {
    bool known = false;
    int32_t device = 0;
    double ideal = 0.0;
  };
  std::vector<Widths> basic(0x10000);
  std::unordered_map<wchar_t, Widths> others;
  const double pixelsPerMeasureUnit = static_cast<int32_t>(measureScale) / transform.zoom;
  auto widthsOf = [&](wchar_t c) -> const Widths& {
    const auto code = static_cast<uint32_t>(c);
    Widths& w = code < basic.size() ? basic[code] : others[c];
    if (!w.known) {
      SelectMeasureFont();
      w.ideal = dc.CharWidth(c) / pixelsPerMeasureUnit;
      SelectDeviceFont();
      w.device = dc.CharWidth(c);
      w.known = true;
    }
    return w;
  };
  // One pass over the characters shown (overline marks left out), giving
  // each with its distance from the start, its advance and its mark.
  auto fitPass = [&](const FitSlack& slack, auto&& each) {
    FitPass fit;
    bool pending = false;
    for (wchar_t c : text) {
      if (c == kOverlineMarker) {
        pending = true;
        continue;
      }
      const Widths& w = widthsOf(c);
      const int64_t at = fit.sum;
      each(c, at, fit.Next(w.ideal, w.device, c == L' ' ? slack.t : slack.o), pending);
      pending = false;
    }
    return fit;
  };

  // The pass whose advances stand, and the whole text's length in it.
  FitSlack slack;
  FitSlack standing;
  int64_t length = 0;
  for (int pass = 0; pass < kFitPasses; ++pass) {
    standing = slack;
    const FitPass fit = fitPass(slack, [](wchar_t, int64_t, int32_t, bool) {});
    length = fit.sum;
    slack.Grow();
    if (fit.Fitted()) break;
  }

  // The distances along the text that the painted rectangle spans, with a
  // margin for glyphs reaching past their advances.
  const int64_t margin = kReachMargin + 2 * std::abs(int64_t{currentKey.device.lfHeight});
  const int64_t xs = d == DirectionLeft ? start.x - length : start.x;
  const int64_t ys = d == DirectionDown ? start.y + length : start.y;
  const bool horizontal = d == DirectionLeft || d == DirectionRight;
  const int64_t low = horizontal ? paint.left - margin - xs : ys - paint.bottom - margin;
  const int64_t high = horizontal ? paint.right + margin - xs : ys - paint.top + margin;
  ReachingPart part;
  part.length = length;
  SpacedRun& run = part.run;
  int64_t last = 0;
  fitPass(standing, [&](wchar_t c, int64_t at, int32_t advance, bool marked) {
    if (std::max<int64_t>(at, at + advance) < low || std::min<int64_t>(at, at + advance) > high) return;
    // A character kept after others left out is placed by the advance of
    // the one kept before it: as far as the whole text puts it.
    if (run.visible.empty())
      part.from = at;
    else
      run.dx.back() = SaturateToInt(at - last);
    last = at;
    run.visible += c;
    run.marked.push_back(marked);
    run.dx.push_back(advance);
    part.advances.push_back(advance);
  });
  run.overlineHeight = GetTextExtent(L"A").cy;
  return part;
}

// Text whose character positions follow the world-scaled widths of the
// font, so that it looks the same at every zoom; a grave accent marks the
// next character for an overline.
void CContext::DrawSpacedText(std::wstring_view text, Point at, int32_t direction) {
  const DevicePoint p0 = Map(at);
  const int32_t d = transform.MapDirection(direction);
  const std::optional<ReachingPart> part = PartReachingPaint(text, p0, d);
  const SpacedRun& run = part ? part->run : SpacedRunOf(text);
  const std::wstring& visible = run.visible;
  const std::vector<int32_t>& dx = run.dx;
  // The characters' own advances, which their overlines span.
  const std::vector<int32_t>& advances = part ? part->advances : run.dx;
  const size_t n = visible.size();
  const int64_t s = part ? part->length : run.width;
  const int64_t from = part ? part->from : 0;
  SelectDeviceFont();

  const uint32_t previousAlign = dc.SetTextAlign(kAlignLeft | kAlignBottom);
  dc.SetROP2(kRopCopyPen);
  dc.SetBkMode(kBkTransparent);
  const int64_t xs = d == DirectionLeft ? p0.x - s : p0.x;
  const int64_t ys = d == DirectionDown ? p0.y + s : p0.y;
  const bool horizontal = d >= DirectionLeft;
  ExtendDrawnRect(DevicePoint{SaturateToInt(xs), SaturateToInt(ys)});
  dc.ExtTextOut(horizontal ? DevicePoint{SaturateToInt(xs + from), SaturateToInt(ys)}
                           : DevicePoint{SaturateToInt(xs), SaturateToInt(ys - from)},
                visible, dx);

  SelectMeasureFont();
  const int64_t g = TruncateToInt(run.overlineHeight * transform.zoom * 0.92);
  SelectPenEx(0, 1, 0x7F7FFF, 0, 0, 0);
  int64_t c = from;
  for (size_t k = 0; k < n; ++k) {
    if (run.marked[k]) {
      if (horizontal) {
        dc.MoveTo({SaturateToInt(xs + c), SaturateToInt(ys - g)});
        dc.LineTo({SaturateToInt(xs + c + advances[k]), SaturateToInt(ys - g)});
      } else {
        dc.MoveTo({SaturateToInt(xs - g), SaturateToInt(ys - c)});
        dc.LineTo({SaturateToInt(xs - g), SaturateToInt(ys - c - advances[k])});
      }
    }
    c += dx[k];
  }
  ExtendDrawnRect(horizontal ? DevicePoint{SaturateToInt(xs + s), SaturateToInt(ys - g)}
                             : DevicePoint{SaturateToInt(xs - g), SaturateToInt(ys - s)});
  dc.SetTextAlign(previousAlign);
}
