#include "schematic/pango_text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "schematic/cairo_colour.h"
#include "schematic/display_text.h"
#include "schematic/glyph_stamps.h"
#include "schematic/text_sizes.h"

namespace {

constexpr double kMaxEmPixels = kLargestCharacterPixels;
// Advances beyond this (in pixels) are cut, keeping Pango's sums of glyph
// widths (ints of 1/1024 pixel) in range.
constexpr double kMaxAdvance = 65536.0;
// Glyphs larger than this are filled as outlines rather than rasterised
// into the glyph cache.
constexpr double kPathEmPixels = 1000.0;
// The cell height a device uses for a height of 0.
constexpr int32_t kDefaultCellHeight = 16;
constexpr int32_t kDefaultTabLength = 8;
constexpr COLORREF kWhite = 0xFFFFFF;
// The most fonts and laid-out paragraphs a thread keeps between paints;
// beyond them it starts afresh (fonts still in use stay with their users).
constexpr size_t kMostSharedFonts = 512;
constexpr size_t kMostSharedParagraphs = 2048;
// Wrapped paragraphs longer than this are laid out a part at a time, the
// first this long, only as far as their rectangle shows them.
constexpr size_t kLongParagraph = 4096;
constexpr size_t kFirstParagraphPart = 1024;
// Pixels past the painted rectangle a paragraph's lines are laid out to.
constexpr double kShownLinesMargin = 64.0;

struct ObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
struct DescriptionFree {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, ObjectUnref>;
using DescriptionPtr = std::unique_ptr<PangoFontDescription, DescriptionFree>;

double Pixels(int pangoUnits) {
  return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

// Byte offset of every character of UTF-8 text, and the length at the end.
std::vector<int> CharOffsets(const std::string& utf8) {
  std::vector<int> offsets;
  for (size_t b = 0; b < utf8.size(); ++b) {
    if ((static_cast<unsigned char>(utf8[b]) & 0xC0) != 0x80) offsets.push_back(static_cast<int>(b));
  }
  offsets.push_back(static_cast<int>(utf8.size()));
  return offsets;
}

// The character that holds a byte.
size_t CharAt(const std::vector<int>& offsets, int byte) {
  return static_cast<size_t>(std::upper_bound(offsets.begin(), offsets.end(), byte) - offsets.begin()) - 1;
}

// Text without its prefix marks: "&&" shows one ampersand and "&x" shows x
// underlined.
std::wstring RemovePrefixes(std::wstring_view text, std::vector<size_t>& underlined) {
  std::wstring shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'&') {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == L'&') {
      shown += L'&';
      ++i;
    } else if (i + 1 < text.size()) {
      underlined.push_back(shown.size());
    }
  }
  return shown;
}

// Characters of the scripts whose characters are drawn alone exactly as in
// a line: no marks, joining, reordering or combining jamo.
bool DrawsAlone(wchar_t c) {
  const auto u = static_cast<gunichar>(c);
  if (!g_unichar_validate(u) || g_unichar_ismark(u) || g_unichar_iszerowidth(u)) return false;
  if ((u >= 0x1100 && u <= 0x11FF) || (u >= 0xA960 && u <= 0xA97F) || (u >= 0xD7B0 && u <= 0xD7FF)) return false;
  switch (g_unichar_get_script(u)) {
    case G_UNICODE_SCRIPT_COMMON:
    case G_UNICODE_SCRIPT_LATIN:
    case G_UNICODE_SCRIPT_GREEK:
    case G_UNICODE_SCRIPT_CYRILLIC:
    case G_UNICODE_SCRIPT_HAN:
    case G_UNICODE_SCRIPT_HIRAGANA:
    case G_UNICODE_SCRIPT_KATAKANA:
    case G_UNICODE_SCRIPT_BOPOMOFO:
    case G_UNICODE_SCRIPT_HANGUL:
      return true;
    default:
      return false;
  }
}

// A context for the program's texts: unhinted advances keep measured
// widths independent of the drawing transform, and Han characters take their
// Chinese forms (the user interface is Chinese).
PangoContext* NewTextContext() {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_language(context, pango_language_from_string("zh-cn"));
  return context;
}

}  // namespace

class PangoText::Font : public CanvasFont {
 public:
  // `context` lays the font's texts out for the device; `metrics` gives its
  // ascent, descent and lines.
  Font(PangoContext* context, PangoContext* metrics, const LogFont& font) : CanvasFont(font), serial(NextSerial()) {
    description.reset(pango_font_description_new());
    std::string family = DisplayUtf8(font.FaceName());
    pango_font_description_set_family(description.get(), family.empty() ? "Sans" : family.c_str());
    const int32_t weight = font.lfWeight <= 0 ? 400 : std::clamp(font.lfWeight, 100, 1000);
    pango_font_description_set_weight(description.get(), static_cast<PangoWeight>(weight));
    if (font.lfItalic) pango_font_description_set_style(description.get(), PANGO_STYLE_ITALIC);

    // A negative height is the em height, a positive one the cell height.
    double em = 0.0;
    if (font.lfHeight < 0) {
      em = -static_cast<double>(font.lfHeight);
    } else {
      const int32_t cell = font.lfHeight == 0 ? kDefaultCellHeight : font.lfHeight;
      em = cell * EmPerCell(metrics);
    }
    em = std::clamp(em, 1.0, kMaxEmPixels);
    pango_font_description_set_absolute_size(description.get(), em * PANGO_SCALE);

    PangoFontMetrics* measured = pango_context_get_metrics(metrics, description.get(), nullptr);
    ascent = Pixels(pango_font_metrics_get_ascent(measured));
    descent = Pixels(pango_font_metrics_get_descent(measured));
    averageCharWidth = Pixels(pango_font_metrics_get_approximate_char_width(measured));
    underlinePosition = Pixels(pango_font_metrics_get_underline_position(measured));
    underlineThickness = Pixels(pango_font_metrics_get_underline_thickness(measured));
    strikePosition = Pixels(pango_font_metrics_get_strikethrough_position(measured));
    strikeThickness = Pixels(pango_font_metrics_get_strikethrough_thickness(measured));
    pango_font_metrics_unref(measured);

    // A width asks for that average character width: stretch horizontally.
    if (font.lfWidth != 0 && averageCharWidth > 0) xScale = std::fabs(double(font.lfWidth)) / averageCharWidth;
    angle = font.lfEscapement / 10.0 * std::numbers::pi / 180.0;
    asPaths = em * std::max(1.0, xScale) > kPathEmPixels;
    underline = font.lfUnderline != 0;
    strike = font.lfStrikeOut != 0;

    layout.reset(pango_layout_new(context));
    pango_layout_set_font_description(layout.get(), description.get());
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  }

  // Sets the font's single-line layout to the text.
  PangoLayout* Lay(const std::string& utf8) const {
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
    return layout.get();
  }

  void ShowLine(cairo_t* cr, PangoLayoutLine* line) const {
    if (asPaths) {
      pango_cairo_layout_line_path(cr, line);
      cairo_fill(cr);
    } else {
      pango_cairo_show_layout_line(cr, line);
    }
  }

  void ShowGlyphs(cairo_t* cr, PangoFont* font, PangoGlyphString* glyphs) const {
    if (asPaths) {
      pango_cairo_glyph_string_path(cr, font, glyphs);
      cairo_fill(cr);
    } else {
      pango_cairo_show_glyph_string(cr, font, glyphs);
    }
  }

  // Tells fonts apart for the thread's paragraph cache, even one made where
  // a font no longer used was.
  const uint64_t serial;
  DescriptionPtr description;
  LayoutPtr layout;
  double ascent = 0.0;
  double descent = 0.0;
  double averageCharWidth = 0.0;
  double underlinePosition = 0.0;  // above the baseline
  double underlineThickness = 0.0;
  double strikePosition = 0.0;
  double strikeThickness = 0.0;
  double xScale = 1.0;
  double angle = 0.0;  // counter-clockwise, radians
  bool asPaths = false;
  bool underline = false;
  bool strike = false;

  // One character as the font draws it on its own.
  struct Glyphs {
    int32_t advance = 0;  // device pixels, stretched
    // Drawn from the glyphs below, without shaping the line it is in.
    bool alone = false;
    PangoFont* font = nullptr;  // referenced while alone
    cairo_scaled_font_t* scaled = nullptr;  // the font's, while alone
    std::vector<PangoGlyphInfo> glyphs;
  };

  ~Font() override {
    for (auto& entry : chars) {
      if (entry.second.font) g_object_unref(entry.second.font);
    }
  }

  const Glyphs& Char(wchar_t c) const {
    const bool ascii = c >= 0 && c < static_cast<wchar_t>(kAsciiChars);
    if (ascii && asciiChars[c] != nullptr) return *asciiChars[c];
    auto [it, inserted] = chars.try_emplace(c);
    Glyphs& g = it->second;
    if (ascii) asciiChars[c] = &g;
    if (!inserted) return g;
    PangoLayout* single = Lay(DisplayUtf8(std::wstring_view(&c, 1)));
    PangoRectangle logical;
    pango_layout_get_extents(single, nullptr, &logical);
    g.advance = RoundHalfAwayFromZero(Pixels(logical.width) * xScale);
    PangoLayoutLine* line = pango_layout_get_line_readonly(single, 0);
    if (!DrawsAlone(c) || !line || !line->runs || line->runs->next) return g;
    const auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
    const PangoGlyphString* string = run->glyphs;
    g.glyphs.assign(string->glyphs, string->glyphs + string->num_glyphs);
    // Characters the fonts lack are drawn by Pango as boxes with their code.
    if (std::any_of(g.glyphs.begin(), g.glyphs.end(),
                    [](const PangoGlyphInfo& info) { return (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0; })) {
      g.glyphs.clear();
      return g;
    }
    g.font = static_cast<PangoFont*>(g_object_ref(run->item->analysis.font));
    g.scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(g.font));
    g.alone = true;
    return g;
  }

  mutable std::unordered_map<wchar_t, Glyphs> chars;
  // The entries of the characters below 128 found without hashing (a map's
  // entries never move).
  static constexpr size_t kAsciiChars = 128;
  mutable std::array<const Glyphs*, kAsciiChars> asciiChars{};

 private:
  static uint64_t NextSerial() {
    thread_local uint64_t next = 0;
    return ++next;
  }

  // Em height per pixel of cell height (ascent + descent) of the face.
  double EmPerCell(PangoContext* context) const {
    constexpr double kReference = 1000.0;
    pango_font_description_set_absolute_size(description.get(), kReference * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, description.get(), nullptr);
    const double cell = Pixels(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    return cell > 0 ? kReference / cell : 1.0;
  }
};

// A font made by CreateFont: the thread's shared font of its LogFont.
class PangoText::FontHandle final : public CanvasFont {
 public:
  FontHandle(const LogFont& font, std::shared_ptr<const Font> shared)
      : CanvasFont(font), shared(std::move(shared)) {}
  std::shared_ptr<const Font> shared;
};

class PangoText::Shared {
 public:
  Shared() : context(NewTextContext()), metrics(NewTextContext()) {}
  ~Shared() {
    paragraphs.clear();
    fonts.clear();
    stock.reset();
    if (targetOptions != nullptr) cairo_font_options_destroy(targetOptions);
    g_object_unref(metrics);
    g_object_unref(context);
  }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  // Takes the target's font options (antialiasing) and transform, the
  // metrics staying unhinted. Pango lays every paragraph out again after a
  // change, so a target like the last one changes nothing.
  void FollowTarget(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), options);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const bool same = targetOptions != nullptr && cairo_font_options_equal(options, targetOptions) &&
                      std::memcmp(&matrix, &targetMatrix, sizeof matrix) == 0;
    if (same) {
      cairo_font_options_destroy(options);
      return;
    }
    if (targetOptions != nullptr) cairo_font_options_destroy(targetOptions);
    targetOptions = options;
    targetMatrix = matrix;
    pango_cairo_update_context(cr, context);
  }

  std::shared_ptr<const Font> FontOf(const LogFont& font) {
    const FontKey key = KeyOf(font);
    const auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    if (fonts.size() >= kMostSharedFonts) {
      paragraphs.clear();
      fonts.clear();
    }
    auto made = std::make_shared<const Font>(context, metrics, font);
    fonts.emplace(key, made);
    return made;
  }

  const Font& Stock() {
    if (!stock) stock = std::make_unique<Font>(context, metrics, Canvas::StockFont());
    return *stock;
  }

  // What lays a paragraph out: the font, the text as given, the flags, the
  // frame width and the tab stop (both in Pango units).
  using ParagraphKey = std::tuple<uint64_t, std::wstring, uint32_t, int, int>;

  PangoContext* context;
  // Never follows a target: Pango gives the vertical metrics of a font in a
  // context with a transform divided by its scale, so a font measured while
  // a printer's or a preview's page was painted would sit its texts off
  // their places, there and on every target after.
  PangoContext* metrics;
  std::map<ParagraphKey, LayoutPtr> paragraphs;

 private:
  // A LogFont's fields, its face name up to the terminator.
  using FontKey = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t, uint8_t, uint8_t,
                             uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, std::wstring>;
  static FontKey KeyOf(const LogFont& f) {
    return {f.lfHeight,    f.lfWidth,          f.lfEscapement,    f.lfOrientation,
            f.lfWeight,    f.lfItalic,         f.lfUnderline,     f.lfStrikeOut,
            f.lfCharSet,   f.lfOutPrecision,   f.lfClipPrecision, f.lfQuality,
            f.lfPitchAndFamily, std::wstring(f.FaceName())};
  }

  std::map<FontKey, std::shared_ptr<const Font>> fonts;
  std::unique_ptr<Font> stock;
  cairo_font_options_t* targetOptions = nullptr;
  cairo_matrix_t targetMatrix{};
};

PangoText::Shared& PangoText::ThreadShared() {
  thread_local Shared shared;
  return shared;
}

PangoText::PangoText(cairo_t* cr, std::function<const ImageTarget*()> target)
    : cr_(cr), target_(std::move(target)), shared_(ThreadShared()), context_(shared_.context) {
  shared_.FollowTarget(cr);
}

PangoText::~PangoText() {
  FlushGlyphs();
  for (const FontUse& use : fontsUsed_) {
    cairo_scaled_font_destroy(use.font);
    cairo_scaled_font_destroy(use.used);
  }
}

void PangoText::FlushGlyphs() {
  if (pendingFont_ == nullptr) return;
  if (!pendingGlyphs_.empty()) ShowGlyphs(target_(), pendingFont_, pendingColour_, pendingGlyphs_);
  pendingGlyphs_.clear();
  cairo_scaled_font_destroy(pendingFont_);
  pendingFont_ = nullptr;
}

void PangoText::ShowGlyphs(const ImageTarget* target, cairo_scaled_font_t* font, COLORREF colour,
                           std::span<const cairo_glyph_t> glyphs) {
  if (target != nullptr) {
    cairo_matrix_t ctm;
    cairo_get_matrix(cr_, &ctm);
    cairo_scaled_font_t* used = FontUsed(font);
    if (used != nullptr && GlyphStamps::ThreadShared().Show(*target, ctm, used, colour, glyphs, left_)) {
      if (left_.empty()) return;
      glyphs = left_;
    }
  }
  // The font set here must not stay for the texts drawn at once later.
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  SetSourceColour(cr_, colour);
  cairo_set_scaled_font(cr_, font);
  cairo_show_glyphs(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
  cairo_restore(cr_);
}

bool PangoText::ShowLineGlyphs(const ImageTarget& target, PangoLayoutLine* line, COLORREF colour) {
  double x = 0, y = 0;
  cairo_get_current_point(cr_, &x, &y);
  lineGlyphs_.clear();
  lineRuns_.clear();
  int offset = 0;  // Pango units
  for (GSList* l = line->runs; l; l = l->next) {
    const auto* run = static_cast<PangoGlyphItem*>(l->data);
    const PangoAnalysis& analysis = run->item->analysis;
    if (analysis.extra_attrs != nullptr || (analysis.flags & PANGO_ANALYSIS_FLAG_CENTERED_BASELINE) ||
        run->y_offset != 0 || run->start_x_offset != 0 || run->end_x_offset != 0)
      return false;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(analysis.font));
    if (scaled == nullptr || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return false;
    // Placed as the renderer places them, to the bit.
    const double runX = x + static_cast<double>(offset) / PANGO_SCALE;
    int position = 0;
    for (const PangoGlyphInfo& info : std::span(run->glyphs->glyphs, run->glyphs->num_glyphs)) {
      if (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) return false;
      if (info.glyph != PANGO_GLYPH_EMPTY) {
        const double glyphX = runX + static_cast<double>(position + info.geometry.x_offset) / PANGO_SCALE;
        const double glyphY =
            info.geometry.y_offset == 0 ? y : y + static_cast<double>(info.geometry.y_offset) / PANGO_SCALE;
        lineGlyphs_.push_back({info.glyph, glyphX, glyphY});
      }
      position += info.geometry.width;
    }
    lineRuns_.push_back({scaled, lineGlyphs_.size()});
    offset += pango_glyph_string_get_width(run->glyphs);
  }
  size_t first = 0;
  for (const auto& [scaled, end] : lineRuns_) {
    if (end > first) ShowGlyphs(&target, scaled, colour, std::span(lineGlyphs_).subspan(first, end - first));
    first = end;
  }
  return true;
}

cairo_scaled_font_t* PangoText::FontUsed(cairo_scaled_font_t* font) {
  cairo_matrix_t transform;
  cairo_get_matrix(cr_, &transform);
  transform.x0 = transform.y0 = 0;  // fonts follow the rest of the transform only
  for (const FontUse& use : fontsUsed_) {
    if (use.font == font && std::memcmp(&use.transform, &transform, sizeof transform) == 0) return use.used;
  }
  cairo_save(cr_);
  cairo_set_scaled_font(cr_, font);
  cairo_scaled_font_t* used = cairo_get_scaled_font(cr_);
  if (cairo_scaled_font_status(used) != CAIRO_STATUS_SUCCESS) used = nullptr;
  if (used != nullptr)
    fontsUsed_.push_back({cairo_scaled_font_reference(font), transform, cairo_scaled_font_reference(used)});
  cairo_restore(cr_);
  return used;
}

std::unique_ptr<CanvasFont> PangoText::CreateFont(const LogFont& font) {
  return std::make_unique<FontHandle>(font, shared_.FontOf(font));
}

// A font made here is told from others by its exact type (a look-up
// cheaper than a dynamic_cast, asked for every text).
const PangoText::Font& PangoText::Resolve(const CanvasFont* font) {
  if (font != nullptr && typeid(*font) == typeid(FontHandle)) return *static_cast<const FontHandle*>(font)->shared;
  return shared_.Stock();
}

// A device measures a line as the sum of its characters' advances, without
// kerning.
DeviceSize PangoText::Extent(const CanvasFont* font, std::wstring_view text) {
  const Font& f = Resolve(font);
  int64_t width = 0;
  for (wchar_t c : text) width += f.Char(c).advance;
  return {SaturateToInt(width), RoundHalfAwayFromZero(f.ascent + f.descent)};
}

int32_t PangoText::CharWidth(const CanvasFont* font, wchar_t c) {
  return Resolve(font).Char(c).advance;
}

double PangoText::AverageCharWidth(const CanvasFont* font) {
  const Font& f = Resolve(font);
  return f.averageCharWidth * f.xScale;
}

void PangoText::Show(const CanvasFont* font, DevicePoint p, std::wstring_view text,
                     std::span<const int32_t> advances, const Style& style) {
  const Font& f = Resolve(font);
  // Text whose characters all draw alone is placed glyph by glyph, each
  // character at its advance, as a device places it; other text is shaped
  // as a line.
  const bool alone = std::all_of(text.begin(), text.end(), [&](wchar_t c) { return f.Char(c).alone; });
  if (alone && advances.empty()) {
    natural_.clear();
    for (wchar_t c : text) natural_.push_back(f.Char(c).advance);
    advances = natural_;
  }
  std::string utf8;
  PangoLayoutLine* line = nullptr;
  if (!alone) {
    utf8 = DisplayUtf8(text);
    line = pango_layout_get_line_readonly(f.Lay(utf8), 0);
  }
  double width = 0.0;  // in the font's own (unstretched) units
  if (alone || !advances.empty()) {
    for (int32_t advance : advances) width += advance;
    width /= f.xScale;
  } else {
    PangoRectangle logical;
    pango_layout_get_extents(f.layout.get(), nullptr, &logical);
    width = Pixels(logical.width);
  }
  double x = 0.0;
  switch (style.align & kAlignHorizontalMask) {
    case kAlignRight:
      x = -width;
      break;
    case kAlignCenter:
      x = -width / 2;
      break;
  }
  double baseline = f.ascent;
  switch (style.align & kAlignVerticalMask) {
    case kAlignBottom:
      baseline = -f.descent;
      break;
    case kAlignBaseline:
      baseline = 0.0;
      break;
  }

  // Plain glyphs upright at their natural width wait to be shown together
  // with those of the texts that follow.
  if (alone && !style.opaque && f.angle == 0.0 && f.xScale == 1.0 && !f.asPaths && !f.underline &&
      !f.strike) {
    QueueAlone(f, text, advances, p.x + x, p.y + baseline, style.colour);
    return;
  }
  FlushGlyphs();
  // Found before the text's own transform is set.
  const ImageTarget* target = alone && !f.asPaths ? target_() : nullptr;
  cairo_save(cr_);
  cairo_translate(cr_, p.x, p.y);
  cairo_rotate(cr_, -f.angle);
  cairo_scale(cr_, f.xScale, 1.0);
  if (style.opaque) {
    cairo_rectangle(cr_, x, baseline - f.ascent, width, f.ascent + f.descent);
    SetSourceColour(cr_, kWhite);
    cairo_fill(cr_);
  }
  SetSourceColour(cr_, style.colour);
  if (alone) {
    ShowAlone(f, text, advances, x, baseline, style.colour, target);
  } else if (!advances.empty()) {
    ShowShaped(f, line, utf8, advances, x, baseline);
  } else if (line) {
    cairo_move_to(cr_, x, baseline);
    f.ShowLine(cr_, line);
  }
  if (f.underline) {
    cairo_rectangle(cr_, x, baseline - f.underlinePosition, width, f.underlineThickness);
    cairo_fill(cr_);
  }
  if (f.strike) {
    cairo_rectangle(cr_, x, baseline - f.strikePosition, width, f.strikeThickness);
    cairo_fill(cr_);
  }
  cairo_restore(cr_);
}

void PangoText::ShowAlone(const Font& f, std::wstring_view text, std::span<const int32_t> advances, double x,
                          double baseline, COLORREF colour, const ImageTarget* target) {
  std::vector<cairo_glyph_t> glyphs;
  cairo_scaled_font_t* scaled = nullptr;
  // Glyphs of one font are shown together.
  auto flush = [&] {
    if (scaled && !glyphs.empty()) {
      if (f.asPaths) {
        cairo_set_scaled_font(cr_, scaled);
        cairo_glyph_path(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
        cairo_fill(cr_);
      } else {
        ShowGlyphs(target, scaled, colour, glyphs);
      }
    }
    glyphs.clear();
  };
  double pen = x;
  for (size_t k = 0; k < text.size(); ++k) {
    const Font::Glyphs& g = f.Char(text[k]);
    if (g.scaled != scaled) {
      flush();
      scaled = g.scaled;
    }
    double at = pen;
    for (const PangoGlyphInfo& info : g.glyphs) {
      if (info.glyph != PANGO_GLYPH_EMPTY) {
        glyphs.push_back({info.glyph, at + Pixels(info.geometry.x_offset), baseline + Pixels(info.geometry.y_offset)});
      }
      at += Pixels(info.geometry.width);
    }
    pen += (k < advances.size() ? advances[k] : 0) / f.xScale;
  }
  flush();
}

void PangoText::QueueAlone(const Font& f, std::wstring_view text, std::span<const int32_t> advances,
                           double x, double baseline, COLORREF colour) {
  double pen = x;
  for (size_t k = 0; k < text.size(); ++k) {
    const Font::Glyphs& g = f.Char(text[k]);
    cairo_scaled_font_t* scaled = g.scaled;
    if (scaled != nullptr && (scaled != pendingFont_ || colour != pendingColour_)) {
      FlushGlyphs();
      pendingFont_ = cairo_scaled_font_reference(scaled);
      pendingColour_ = colour;
    }
    double at = pen;
    for (const PangoGlyphInfo& info : g.glyphs) {
      if (scaled != nullptr && info.glyph != PANGO_GLYPH_EMPTY) {
        pendingGlyphs_.push_back(
            {info.glyph, at + Pixels(info.geometry.x_offset), baseline + Pixels(info.geometry.y_offset)});
      }
      at += Pixels(info.geometry.width);
    }
    pen += k < advances.size() ? advances[k] : 0;
  }
}

// Each cluster's first glyph advances by the advances of the characters of
// its cluster; its other glyphs do not advance. Each cluster is placed by
// the sum of the advances before it, rounded to Pango units once: a long
// text does not drift from its device positions, and a part of it shown
// from where the whole text puts that part looks as the whole does there.
void PangoText::ShowShaped(const Font& f, PangoLayoutLine* line, const std::string& utf8,
                           std::span<const int32_t> advances, double x, double baseline) {
  const std::vector<int> offsets = CharOffsets(utf8);
  double pen = x;
  int64_t pixels = 0;  // the device advances of the clusters placed
  double placed = 0;   // the Pango units they took
  for (GSList* l = line ? line->runs : nullptr; l; l = l->next) {
    const auto* run = static_cast<PangoGlyphItem*>(l->data);
    const PangoItem* item = run->item;
    PangoGlyphString* glyphs = pango_glyph_string_copy(run->glyphs);
    std::vector<int> starts(glyphs->log_clusters, glyphs->log_clusters + glyphs->num_glyphs);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    int64_t runWidth = 0;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      const int cluster = glyphs->log_clusters[i];
      int glyphWidth = 0;
      if (i == 0 || glyphs->log_clusters[i - 1] != cluster) {
        const auto next = std::upper_bound(starts.begin(), starts.end(), cluster);
        const int end = next != starts.end() ? *next : item->length;
        for (size_t k = CharAt(offsets, item->offset + cluster); k < CharAt(offsets, item->offset + end); ++k) {
          if (k < advances.size()) pixels += advances[k];
        }
        const double at = std::round(static_cast<double>(pixels) / f.xScale * PANGO_SCALE);
        glyphWidth = TruncateToInt(std::clamp(at - placed, -kMaxAdvance * PANGO_SCALE, kMaxAdvance * PANGO_SCALE));
        placed += glyphWidth;
      }
      glyphs->glyphs[i].geometry.width = glyphWidth;
      runWidth += glyphWidth;
    }
    cairo_move_to(cr_, pen, baseline);
    f.ShowGlyphs(cr_, item->analysis.font, glyphs);
    pen += static_cast<double>(runWidth) / PANGO_SCALE;
    pango_glyph_string_free(glyphs);
  }
}

namespace {

// A paragraph of text in the font `description`, laid out by DrawText
// flags: `width` the wrapping width in Pango units (-1: no wrapping), `tab`
// the tab stop in pixels (0: none).
LayoutPtr LayParagraph(PangoContext* context, const PangoFontDescription* description,
                       std::wstring_view text, uint32_t flags, int width, double tab) {
  std::vector<size_t> underlined;
  const std::string utf8 = DisplayUtf8((flags & kDtNoPrefix) ? std::wstring(text) : RemovePrefixes(text, underlined));
  LayoutPtr layout(pango_layout_new(context));
  pango_layout_set_font_description(layout.get(), description);
  if (flags & kDtSingleLine) {
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  } else if (width >= 0) {
    pango_layout_set_width(layout.get(), width);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  if (tab > 0) {
    PangoTabArray* tabs = pango_tab_array_new(2, FALSE);
    pango_tab_array_set_tab(tabs, 0, PANGO_TAB_LEFT, static_cast<int>(tab * PANGO_SCALE));
    pango_tab_array_set_tab(tabs, 1, PANGO_TAB_LEFT, static_cast<int>(2 * tab * PANGO_SCALE));
    pango_layout_set_tabs(layout.get(), tabs);
    pango_tab_array_free(tabs);
  }
  pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
  if (!underlined.empty()) {
    const std::vector<int> offsets = CharOffsets(utf8);
    PangoAttrList* attributes = pango_attr_list_new();
    for (size_t k : underlined) {
      PangoAttribute* attribute = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
      attribute->start_index = offsets[k];
      attribute->end_index = offsets[k + 1];
      pango_attr_list_insert(attributes, attribute);
    }
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
  }
  return layout;
}

// How many lines of a laid-out paragraph start at or below `top`.
int LinesBelow(PangoLayout* layout, double top) {
  int below = 0;
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    below += Pixels(logical.y) >= top;
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  return below;
}

}  // namespace

void PangoText::ShowInRect(const CanvasFont* font, const DeviceRect& rect, std::wstring_view text, uint32_t flags,
                           int32_t tabLength, const Style& style) {
  const Font& f = Resolve(font);
  const DeviceRect r = Normalized(rect);
  if (r.right <= r.left || r.bottom <= r.top) return;  // everything is clipped away

  const double frameWidth = (static_cast<double>(r.right) - r.left) / f.xScale;
  const double frameHeight = static_cast<double>(r.bottom) - r.top;
  const double tab = (tabLength > 0 ? tabLength : kDefaultTabLength) * f.averageCharWidth;
  const bool tabs = (flags & kDtExpandTabs) && tab > 0 && tab < 1.0e5;
  const int width = (flags & kDtSingleLine) || !(flags & kDtWordBreak)
                        ? -1
                        : static_cast<int>(std::min(frameWidth * PANGO_SCALE, 1.0e9));
  auto paragraph = [&](std::wstring_view part) {
    const Shared::ParagraphKey key{f.serial, std::wstring(part), flags, width,
                                   tabs ? static_cast<int>(tab * PANGO_SCALE) : 0};
    auto found = shared_.paragraphs.find(key);
    if (found == shared_.paragraphs.end()) {
      if (shared_.paragraphs.size() >= kMostSharedParagraphs) shared_.paragraphs.clear();
      found = shared_.paragraphs
                  .emplace(key, LayParagraph(context_, f.description.get(), part, flags, width,
                                             tabs ? tab : 0))
                  .first;
    }
    return found->second.get();
  };
  PangoLayout* layout = nullptr;
  if (width >= 0 && text.size() > kLongParagraph) {
    // A long wrapped paragraph is laid out from its start, a part twice as
    // long each time, until two lines lie below what the rectangle and the
    // painted area show: the lines above those of a part are the whole
    // text's, as each line breaks where the text before it and the line's
    // own characters say.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    const double shown = std::min(frameHeight, y2 - r.top + kShownLinesMargin);
    for (size_t length = kFirstParagraphPart;; length = std::min(text.size(), 2 * length)) {
      layout = paragraph(text.substr(0, length));
      if (length == text.size() || LinesBelow(layout, shown) >= 2) break;
    }
  } else {
    layout = paragraph(text);
  }

  // The lines' glyphs are blended into the image within the rectangle.
  std::optional<ImageTarget> lineTarget;
  if (const ImageTarget* target = f.asPaths ? nullptr : target_()) {
    auto shift = [](int32_t v, int32_t by) {
      return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + by, INT32_MIN, INT32_MAX));
    };
    lineTarget = *target;
    DeviceRect& clip = lineTarget->clip.front();
    clip = {std::max(clip.left, shift(r.left, target->dx)), std::max(clip.top, shift(r.top, target->dy)),
            std::min(clip.right, shift(r.right, target->dx)), std::min(clip.bottom, shift(r.bottom, target->dy))};
  }
  cairo_save(cr_);
  cairo_rectangle(cr_, r.left, r.top, static_cast<double>(r.right) - r.left, frameHeight);
  cairo_clip(cr_);
  cairo_translate(cr_, r.left, r.top);
  cairo_scale(cr_, f.xScale, 1.0);
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    const double top = Pixels(logical.y);
    const double height = Pixels(logical.height);
    // Like an edit control, a line that would show only in part is left out.
    if ((flags & kDtEditControl) && top + height > frameHeight) break;
    const double lineWidth = Pixels(logical.width);
    const double x = (flags & kDtRight) ? frameWidth - lineWidth : Pixels(logical.x);
    if (style.opaque) {
      cairo_rectangle(cr_, x, top, lineWidth, height);
      SetSourceColour(cr_, kWhite);
      cairo_fill(cr_);
    }
    SetSourceColour(cr_, style.colour);
    cairo_move_to(cr_, x, Pixels(pango_layout_iter_get_baseline(it)));
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    if (!lineTarget || !ShowLineGlyphs(*lineTarget, line, style.colour)) f.ShowLine(cr_, line);
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  cairo_restore(cr_);
}
