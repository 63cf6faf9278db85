#include "editor/kestrolin_printout.h"

#include <wx/dc.h>
#include <wx/cmndata.h>
#include <wx/graphics.h>
#include <wx/paper.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/kestrolin_view.h"
#include "schematic/cairo_canvas.h"

namespace {

constexpr double kPointsPerInch = 72;

// Lays a printer's page of `width` x `height` pixels at `dpi` with its
// corner at the paper's. GTK starts a page at the corner of the printable
// area, moved in by the margins of the paper edges that lie left and top in
// the page's orientation (the bottom and left margins for landscape), and
// wxWidgets moves it back by the left and top margins whatever the
// orientation, so a landscape page would lie off the paper by the
// difference. A page printed at its true size is placed anew from the
// paper's corner, which is where the print surface's origin lies; a page
// the print dialog scales (several pages to a sheet) stays where GTK puts
// it.
void PlaceOnPaper(cairo_t* cr, int width, int height, int dpi) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const double trueSize = kPointsPerInch / dpi;
  const auto isTrueSize = [&](double x, double y) { return std::abs(std::hypot(x, y) - trueSize) <= 1e-6 * trueSize; };
  if (!isTrueSize(m.xx, m.yx) || !isTrueSize(m.xy, m.yy)) return;
  // The page's corner nearest the paper's, on the device.
  const double w = width;
  const double h = height;
  m.x0 = -std::min({0.0, m.xx * w, m.xy * h, m.xx * w + m.xy * h});
  m.y0 = -std::min({0.0, m.yx * w, m.yy * h, m.yx * w + m.yy * h});
  cairo_set_matrix(cr, &m);
}

}  // namespace

void SetPrintPaper(wxPrintData& data, const PrinterPage& paper) {
  const bool landscape = paper.widthMm > paper.heightMm;
  // The framework's papers are kept upright, in tenths of a millimetre.
  const wxSize upright(std::min(paper.widthMm, paper.heightMm), std::max(paper.widthMm, paper.heightMm));
  wxPaperSize id = wxPAPER_NONE;
  for (size_t i = 0; i < wxThePrintPaperDatabase->GetCount(); ++i) {
    const wxPrintPaperType* type = wxThePrintPaperDatabase->Item(i);
    const wxSize size = type->GetSize();
    if (std::abs(size.x - 10 * upright.x) <= 10 && std::abs(size.y - 10 * upright.y) <= 10) {
      id = type->GetId();
      break;
    }
  }
  data.SetPaperId(id);
  data.SetPaperSize(upright);
  data.SetOrientation(landscape ? wxLANDSCAPE : wxPORTRAIT);
}

CKestrolinPrintout::CKestrolinPrintout(CKestrolinView& view)
    : wxPrintout(view.GetDocument()->GetUserReadableName()), view_(view), job_(*view.Design()) {}

PrinterPage CKestrolinPrintout::Printer() {
  PrinterPage page;
  GetPageSizeMM(&page.widthMm, &page.heightMm);
  page.dpi = kPrintDotsPerInch;
  return page;
}

void CKestrolinPrintout::OnPreparePrinting() {
  // Whatever was being placed ends.
  if (CKestrolinDoc* sheet = view_.ActiveSheet()) sheet->SetEditTool();
}

void CKestrolinPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  // The framework asks before printing begins, when the pages are counted
  // here already, and again for every page it prints, when the job's count
  // holds.
  if (!job_.IsPrinting()) {
    job_.BeginPrinting(Printer());
    job_.EndPrinting();
  }
  *minPage = *pageFrom = 1;
  *maxPage = *pageTo = job_.PageCount();
}

void CKestrolinPrintout::OnBeginPrinting() { job_.BeginPrinting(Printer()); }

bool CKestrolinPrintout::HasPage(int page) { return page >= 1 && page <= job_.PageCount(); }

bool CKestrolinPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (dc == nullptr) return false;
  job_.PreparePage(page);
  std::unique_ptr<wxGraphicsContext> graphics(wxGraphicsContext::CreateFromUnknownDC(*dc));
  if (!graphics) return false;
  auto* cr = static_cast<cairo_t*>(graphics->GetNativeContext());
  // The page is painted in pixels of the printing resolution, as dsntool
  // print paints it, and scaled to the printer's; a preview's context is
  // smaller than the printer's page by the preview's zoom.
  int pageWidth = 0;
  int pageHeight = 0;
  GetPageSizePixels(&pageWidth, &pageHeight);
  int dpiX = 0;
  int dpiY = 0;
  GetPPIPrinter(&dpiX, &dpiY);
  const wxSize size = dc->GetSize();
  if (pageWidth <= 0 || pageHeight <= 0 || dpiX <= 0 || dpiY <= 0) return false;
  const double paintedWidth = static_cast<double>(pageWidth) * kPrintDotsPerInch / dpiX;
  const double paintedHeight = static_cast<double>(pageHeight) * kPrintDotsPerInch / dpiY;
  cairo_save(cr);
  if (!IsPreview()) PlaceOnPaper(cr, pageWidth, pageHeight, dpiX);
  cairo_scale(cr, size.x / paintedWidth, size.y / paintedHeight);
  {
    CairoCanvas canvas(cr);
    PaintPrintedPage(job_, *view_.Design(), canvas, static_cast<int32_t>(std::lround(paintedWidth)),
                     static_cast<int32_t>(std::lround(paintedHeight)), view_.RunState());
    canvas.Flush();
  }
  cairo_restore(cr);
  return true;
}

void CKestrolinPrintout::OnEndPrinting() {
  job_.EndPrinting();
  view_.InvalidateAll();
}
