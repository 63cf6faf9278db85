/*
 * Paints the printed pages through a cairo PDF surface that streams into a file replacement, which
 * is committed only once both cairo and the file report no failure. The print job sets the number
 * of pages and is driven in order: BeginPrinting, PreparePage before each page is painted, then
 * EndPrinting.
 */
#include "tools/dsntool/design_pdf.h"

#include <cairo-pdf.h>

#include "document/kestrolin_multi_doc.h"
#include "editor/sheet_printing.h"
#include "platform/file_replacement.h"
#include "schematic/cairo_canvas.h"
#include "schematic/cairo_file_output.h"

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;
constexpr int32_t kStopped = 1;

}  // namespace

bool WriteDesignPdf(CKestrolinMultiDoc& design, int32_t pageWidthMm, int32_t pageHeightMm,
                    const std::string& pdf, std::string& problem) {
  const PrinterPage printer{pageWidthMm, pageHeightMm, kPrintDotsPerInch};
  platform::FileReplacement file(pdf);
  if (file.Create() < 0) {
    problem = file.Problem();
    return false;
  }
  // The surface is measured in points: 210 x 297 mm becomes about 595.3 x 841.9.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      WriteToFileReplacement, &file, pageWidthMm * kPointsPerInch / kMillimetresPerInch,
      pageHeightMm * kPointsPerInch / kMillimetresPerInch);
  cairo_t* cr = cairo_create(surface);
  const auto pixels = [](int32_t mm) {
    return static_cast<int32_t>(mm * kPrintDotsPerInch / kMillimetresPerInch);
  };
  CSheetPrinting job(design);
  const int32_t pages = job.BeginPrinting(printer);
  for (int32_t page = 1; page <= pages; ++page) {
    job.PreparePage(page);
    cairo_save(cr);
    // Lets the canvas draw in print dots on a page measured in points. The save and restore around
    // it keep the scale from building up from page to page.
    cairo_scale(cr, kPointsPerInch / kPrintDotsPerInch, kPointsPerInch / kPrintDotsPerInch);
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
  // Finishing sends the rest of the PDF through the stream, so it must come before the status
  // check and the commit.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // cairo's PDF surface stops writing at a failed write but does not always
  // report it: the file's own failure counts too.
  if (status == CAIRO_STATUS_SUCCESS && file.Problem().empty() && file.Commit()) return true;
  // The file's own problem is preferred; cairo's status is used only when the file has none.
  problem = file.Problem().empty() ? pdf + ": " + cairo_status_to_string(status) : file.Problem();
  return false;
}
