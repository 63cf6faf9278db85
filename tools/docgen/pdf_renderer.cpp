/*
 * Flows blocks down the page from a single vertical position in points that carries over from
 * block to block and page to page. RenderHelpPdf picks a style for each block and adds its
 * spacing; text goes through Layout and ShowLines, tables through Table, which sizes its columns
 * before it draws. Whatever would pass the bottom limit first causes a new page. A page gets its
 * footer as it is left, so the last page depends on Finish being called before the cairo context
 * is destroyed.
 */
#include "tools/docgen/pdf_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace {

// A4 in points, with 2 cm margins.
constexpr double kPageWidth = 595.0;
constexpr double kPageHeight = 842.0;
constexpr double kMargin = 56.0;
// The margins leave 595 - 2 * 56 = 483 points of text width and a bottom limit at 786. The page
// number starts at 842 - 28 = 814, below that limit.
constexpr double kTextWidth = kPageWidth - 2 * kMargin;
constexpr double kBottom = kPageHeight - kMargin;
constexpr double kCellPadding = 4.0;

// The font is a Pango description string; both spaces are in points.
struct BlockStyle {
  const char* font;
  double spaceBefore;
  double spaceAfter;
};

// Paragraphs, items and tables share the default. For a table only the spacing counts, since Table
// takes its fonts from CellFont.
BlockStyle Style(HelpBlock::Kind kind) {
  switch (kind) {
    case HelpBlock::Kind::kTitle:
      return {"Sans Bold 20", 0, 14};
    case HelpBlock::Kind::kHeading:
      return {"Sans Bold 14", 10, 6};
    case HelpBlock::Kind::kSubheading:
      return {"Sans Bold 11", 6, 4};
    case HelpBlock::Kind::kCode:
      return {"Monospace 8.5", 2, 6};
    default:
      return {"Sans 10", 0, 6};
  }
}

// A layout is a GObject, so it is given up by dropping the reference and not by delete.
struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

class PageWriter {
 public:
  explicit PageWriter(cairo_t* cr) : cr_(cr) {}

  // The width is in points and is scaled to Pango units here. Pango copies the text, so callers
  // may pass a temporary string.
  LayoutPtr Layout(const std::string& text, const char* font, double width) const {
    LayoutPtr layout(pango_cairo_create_layout(cr_));
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    // A negative width leaves the text on one line.
    pango_layout_set_width(layout.get(), width < 0 ? -1 : static_cast<int>(width * PANGO_SCALE));
    // Lines break between words, and inside a word only when it does not fit a line by itself.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
  }

  // Shows the layout at x line by line from the current position, going on
  // to a new page where a line would pass the bottom margin.
  void ShowLines(PangoLayout* layout, double x) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
      PangoRectangle logical;
      // The extents and the baseline both count from the top of the whole layout. Their difference
      // is the baseline's depth within its own line, which holds on whichever page the line lands:
      // a line with its top at 30 and its baseline at 41 is drawn 11 points below y_.
      pango_layout_iter_get_line_extents(iter, nullptr, &logical);
      const double height = logical.height / double(PANGO_SCALE);
      if (y_ + height > kBottom) NewPage();
      const double baseline = pango_layout_iter_get_baseline(iter) / double(PANGO_SCALE) -
                              logical.y / double(PANGO_SCALE);
      cairo_move_to(cr_, x + logical.x / double(PANGO_SCALE), y_ + baseline);
      pango_cairo_show_layout_line(cr_, pango_layout_iter_get_line_readonly(iter));
      y_ += height;
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
  }

  // Stops at the bottom limit, so spacing never starts a page by itself: from 780, a space of 14
  // gives 786, and the next line then moves to a new page.
  void Space(double points) { y_ = std::min(y_ + points, kBottom); }

  // Keeps `height` points together on one page.
  void Reserve(double height) {
    // At the top of a page another break would gain no room and only leave an empty page behind.
    if (y_ + height > kBottom && y_ > kMargin) NewPage();
  }

  void Table(const std::vector<std::vector<std::string>>& rows) {
    const std::vector<double> widths = ColumnWidths(rows);
    const size_t columns = widths.size();
    for (size_t r = 0; r < rows.size(); ++r) {
      std::vector<LayoutPtr> cells;
      double height = 0;
      for (size_t c = 0; c < columns; ++c) {
        // A row shorter than the widest one is filled up with empty cells, so that the ruling
        // spans every column.
        const std::string text = c < rows[r].size() ? rows[r][c] : std::string();
        cells.push_back(Layout(text, CellFont(r), widths[c] - 2 * kCellPadding));
        int w = 0, h = 0;
        pango_layout_get_size(cells.back().get(), &w, &h);
        height = std::max(height, h / double(PANGO_SCALE) + 2 * kCellPadding);
      }
      // The header row stays with the first row under it.
      Reserve(r == 0 && rows.size() > 1 ? 2 * height : height);
      // The grey fill goes down before the text, which it would otherwise cover, and the colour
      // goes back to black for everything drawn after it.
      if (r == 0) {
        cairo_set_source_rgb(cr_, 0.9, 0.9, 0.9);
        cairo_rectangle(cr_, kMargin, y_, kTextWidth, height);
        cairo_fill(cr_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
      }
      double x = kMargin;
      for (size_t c = 0; c < columns; ++c) {
        cairo_move_to(cr_, x + kCellPadding, y_ + kCellPadding);
        pango_cairo_show_layout(cr_, cells[c].get());
        cairo_rectangle(cr_, x, y_, widths[c], height);
        x += widths[c];
      }
      // The loop only collected the cell rectangles in the path; one stroke rules the whole row.
      cairo_set_line_width(cr_, 0.5);
      cairo_stroke(cr_);
      y_ += height;
    }
  }

  void Finish() { Footer(); }

 private:
  static const char* CellFont(size_t row) { return row == 0 ? "Sans Bold 9.5" : "Sans 9.5"; }

  // Columns as wide as their widest cell when the table fits the text
  // width, widened alike to fill it; otherwise the columns narrower than an
  // even share keep their width and the others share the rest by theirs.
  std::vector<double> ColumnWidths(const std::vector<std::vector<std::string>>& rows) const {
    size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    // Starting at 9 points keeps the text width of an empty column positive; Layout would take a
    // negative one as a request not to wrap.
    std::vector<double> widths(columns, 2 * kCellPadding + 1);
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t c = 0; c < rows[r].size(); ++c) {
        LayoutPtr cell = Layout(rows[r][c], CellFont(r), -1);
        int w = 0, h = 0;
        pango_layout_get_size(cell.get(), &w, &h);
        // The extra point absorbs the rounding when the same text is laid out again at its final
        // width.
        widths[c] = std::max(widths[c], w / double(PANGO_SCALE) + 2 * kCellPadding + 1);
      }
    }
    double total = 0;
    for (double w : widths) total += w;
    if (total <= kTextWidth) {
      // Widths of 61 and 100 add up to 161, so both are tripled, to 183 and 300.
      for (double& w : widths) w *= kTextWidth / total;
      return widths;
    }
    // For widths of 50, 300 and 400 the share is 161. The first column keeps its 50, and the
    // others are scaled by 433 / 700 to about 186 and 247. A total above the text width means at
    // least one column exceeds the share, so wide is not zero here.
    const double share = kTextWidth / double(columns);
    double narrow = 0, wide = 0;
    for (double w : widths) (w <= share ? narrow : wide) += w;
    for (double& w : widths)
      if (w > share) w *= (kTextWidth - narrow) / wide;
    return widths;
  }

  void NewPage() {
    // The footer has to come before the page is shown and before page_ goes up, as it prints the
    // number of the page being left.
    Footer();
    cairo_show_page(cr_);
    ++page_;
    y_ = kMargin;
  }

  void Footer() {
    LayoutPtr number = Layout(std::to_string(page_), "Sans 8", kTextWidth);
    pango_layout_set_alignment(number.get(), PANGO_ALIGN_CENTER);
    cairo_move_to(cr_, kMargin, kPageHeight - kMargin / 2);
    pango_cairo_show_layout(cr_, number.get());
  }

  cairo_t* cr_;
  // The top of whatever is drawn next, in points from the top of the page.
  double y_ = kMargin;
  int page_ = 1;
};

}  // namespace

bool RenderHelpPdf(const std::vector<HelpBlock>& blocks, const std::string& title,
                   const std::string& path) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
  // Cairo hands back a surface in an error state rather than null, and that one has to be
  // destroyed too.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  PageWriter page(cr);
  for (const HelpBlock& block : blocks) {
    const BlockStyle style = Style(block.kind);
    page.Space(style.spaceBefore);
    if (block.kind == HelpBlock::Kind::kTable) {
      page.Table(block.rows);
    } else if (block.kind == HelpBlock::Kind::kItem) {
      // A bullet, the lines after the first hanging under the text.
      LayoutPtr layout = page.Layout("\u2022  " + block.text, style.font, kTextWidth - 8);
      // The negative indent shifts the lines after the first; ShowLines picks the shift up from
      // each line's logical.x.
      pango_layout_set_indent(layout.get(), -10 * PANGO_SCALE);
      page.ShowLines(layout.get(), kMargin + 8);
    } else {
      LayoutPtr layout = page.Layout(block.text, style.font, kTextWidth);
      // A heading stays with the first lines that follow it.
      if (block.kind == HelpBlock::Kind::kHeading || block.kind == HelpBlock::Kind::kSubheading)
        page.Reserve(60);
      page.ShowLines(layout.get(), kMargin);
    }
    page.Space(style.spaceAfter);
  }
  page.Finish();
  cairo_destroy(cr);
  // Finishing writes out the rest of the PDF, so the status is read after it, to catch late write
  // errors, and before the surface is destroyed.
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}
