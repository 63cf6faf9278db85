#include "editor/kestrolin_printout.h"

#include <wx/dc.h>
#include <wx/cmndata.h>
#include <wx/graphics.h>
#include <wx/paper.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/kestrolin_view.h"
#include "schematic/cairo_canvas.h"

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
  int dpiY = 0;
  GetPPIPrinter(&page.dpi, &dpiY);
  return page;
}

void CKestrolinPrintout::OnPreparePrinting() {
  // Whatever was being placed ends.
  if (CKestrolinDoc* sheet = view_.ActiveSheet()) sheet->SetEditTool();
}

void CKestrolinPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  // Counted here already: the framework asks before printing begins.
  const int32_t pages = job_.BeginPrinting(Printer());
  job_.EndPrinting();
  *minPage = *pageFrom = 1;
  *maxPage = *pageTo = pages;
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
  // The page is painted in the printer's pixels; a preview's context is
  // smaller than the page by the preview's zoom.
  int pageWidth = 0;
  int pageHeight = 0;
  GetPageSizePixels(&pageWidth, &pageHeight);
  const wxSize size = dc->GetSize();
  if (pageWidth <= 0 || pageHeight <= 0) return false;
  cairo_save(cr);
  cairo_scale(cr, static_cast<double>(size.x) / pageWidth, static_cast<double>(size.y) / pageHeight);
  {
    CairoCanvas canvas(cr);
    PaintPrintedPage(job_, *view_.Design(), canvas, pageWidth, pageHeight, view_.RunState());
    canvas.Flush();
  }
  cairo_restore(cr);
  return true;
}

void CKestrolinPrintout::OnEndPrinting() {
  job_.EndPrinting();
  view_.InvalidateAll();
}
