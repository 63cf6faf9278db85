#include "tools/dsntool/design_pdf.h"

#include <cairo-pdf.h>

#include "document/kestrolin_multi_doc.h"
#include "editor/sheet_printing.h"
#include "schematic/cairo_canvas.h"

namespace {

constexpr int32_t kDotsPerInch = 600;
constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;
constexpr int32_t kStopped = 1;

}  // namespace

bool WriteDesignPdf(CKestrolinMultiDoc& design, int32_t pageWidthMm, int32_t pageHeightMm,
                    const std::string& pdf) {
  const PrinterPage printer{pageWidthMm, pageHeightMm, kDotsPerInch};
  cairo_surface_t* surface = cairo_pdf_surface_create(
      pdf.c_str(), pageWidthMm * kPointsPerInch / kMillimetresPerInch,
      pageHeightMm * kPointsPerInch / kMillimetresPerInch);
  cairo_t* cr = cairo_create(surface);
  const auto pixels = [](int32_t mm) {
    return static_cast<int32_t>(mm * kDotsPerInch / kMillimetresPerInch);
  };
  CSheetPrinting job(design);
  const int32_t pages = job.BeginPrinting(printer);
  for (int32_t page = 1; page <= pages; ++page) {
    job.PreparePage(page);
    cairo_save(cr);
    cairo_scale(cr, kPointsPerInch / kDotsPerInch, kPointsPerInch / kDotsPerInch);
    {
      CairoCanvas canvas(cr);
      PaintPrintedPage(job, design, canvas, pixels(pageWidthMm), pixels(pageHeightMm), kStopped);
      canvas.Flush();
    }
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  job.EndPrinting();
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}
