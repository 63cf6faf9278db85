// A design printed through the framework's print and preview path: every
// sheet, tile by tile (CSheetPrinting), painted on the printer's or the
// preview's device context through a Cairo canvas.
#pragma once

#include <wx/print.h>

#include "editor/sheet_printing.h"

class CKestrolinView;
class wxPrintData;

// Makes `data` print on `paper` (DesignPaper): a standard paper of the
// framework's when one has the size within a millimetre, else a paper of
// that size; landscape when it is wider than high.
void SetPrintPaper(wxPrintData& data, const PrinterPage& paper);

class CKestrolinPrintout : public wxPrintout {
 public:
  explicit CKestrolinPrintout(CKestrolinView& view);

  void OnPreparePrinting() override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  void OnBeginPrinting() override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;
  void OnEndPrinting() override;

  CSheetPrinting& Job() { return job_; }
  // The printer's page as the framework gives it, painted at the printing
  // resolution.
  PrinterPage Printer();

 private:
  CKestrolinView& view_;
  CSheetPrinting job_;
};
