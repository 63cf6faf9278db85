/*
 * Carries out the commands over a design that OpenDesign has loaded, and turns the outcome into an
 * exit status: 0 when done, 1 when the design did not open or the output could not be written. In
 * each command the shell is declared before the design, so it still exists while the design is
 * destroyed. Listings come from ListNets and ListComponent as finished lines; pictures and PDFs
 * are left to their own writers, which explain a failure through `problem`.
 */
#include "tools/dsntool/design_commands.h"

#include <cstdio>
#include <memory>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "editor/sheet_printing.h"
#include "platform/format.h"
#include "schematic/drawing_object.h"
#include "schematic/draw_method.h"
#include "schematic/net_list.h"
#include "schematic/object_kinds.h"
#include "tools/dsntool/component_listing.h"
#include "tools/dsntool/console_design.h"
#include "tools/dsntool/net_listing.h"
#include "tools/dsntool/design_pdf.h"
#include "tools/dsntool/sheet_png.h"

namespace {

// Counts the given entry and those linked after it. A table passed by the address of its first
// entry therefore counts at least 1, while a null pointer counts 0.
int CountEntries(const CDocResource* entry) {
  int count = 0;
  for (; entry != nullptr; entry = entry->Next()) ++count;
  return count;
}

// The element name of the kind of `object`, or its type code.
std::wstring KindName(const CDrawingObject& object) {
  const int32_t type = object.GetType();
  // A kind without an element name is passed over, so its objects are listed by code, such as
  // "type 7".
  for (const ObjectKind& kind : object_kinds::kAll)
    if (kind.typeCode == type && !kind.element.empty()) return std::wstring(kind.element);
  return platform::FormatW(L"type %d", type);
}

}  // namespace

int RoundTrip(const std::wstring& in, const std::wstring& out) {
  ConsoleShell shell;
  const auto design = OpenDesign(in, shell);
  if (!design) return 1;
  return design->DoSave(out, false) ? 0 : 1;
}

int Nets(const std::wstring& in) {
  ConsoleShell shell;
  const auto design = OpenDesign(in, shell);
  if (!design) return 1;
  CNetList nets;
  // The nets are built over the whole design, not sheet by sheet.
  nets.Build(*design);
  for (const std::wstring& line : ListNets(nets)) Print(line);
  return 0;
}

int Dump(const std::wstring& in) {
  ConsoleShell shell;
  const auto design = OpenDesign(in, shell);
  if (!design) return 1;
  Print(platform::FormatW(L"%d sheets", design->GetSheetCount()));
  // Sheets are numbered from 1, as the render command takes them, whereas objects are numbered
  // from 0 within their sheet.
  int number = 0;
  for (const auto& sheet : design->sheets) {
    const SheetSettings& page = sheet->settings;
    const DesignOptions& options = sheet->options;
    Print({platform::FormatW(L"sheet %d \"", ++number), sheet->name, L"\""});
    Print(platform::FormatW(L"  page %d x %d, rulers %s, grid %g snap %s", page.width, page.height,
                            page.showRulers != 0 ? L"on" : L"off", sheet->grid.spacing,
                            sheet->grid.snap != 0 ? L"on" : L"off"));
    // The sheet count here is a text from the sheet's settings; the real number of sheets is the
    // one printed first.
    Print({L"  title \"", page.title, L"\", author \"", page.author, L"\", revision \"",
           page.revision, L"\", sheets \"", page.sheetCount, L"\""});
    Print(platform::FormatW(L"  tables: %d fonts, %d styles, %d fills, %d pictures, %d symbols",
                            CountEntries(&options.fonts), CountEntries(&options.styles),
                            CountEntries(&options.fills), CountEntries(&options.pictures),
                            CountEntries(options.symbols.get())));
    Print(platform::FormatW(L"  %d objects", static_cast<int>(sheet->objects.size())));
    int index = 0;
    for (const auto& object : sheet->objects) {
      Print(platform::FormatW(L"  %4d %-10s (%g, %g) (%g, %g)", index++, KindName(*object).c_str(),
                              object->point1.x, object->point1.y, object->point2.x,
                              object->point2.y));
      // The type code is what justifies the cast below, so the check has to stay ahead of it.
      if (object->GetType() == object_kinds::kMethod.typeCode) {
        for (const std::wstring& line : ListComponent(static_cast<const CDrawMethod&>(*object)))
          Print(L"         " + line);
      }
    }
  }
  return 0;
}

int Render(const std::wstring& in, int sheetNumber, const std::string& png, double zoom) {
  ConsoleShell shell;
  const auto design = OpenDesign(in, shell);
  if (!design) return 1;
  // Only the upper end is checked here. The caller must pass at least 1, as RunRender does,
  // because sheet 0 would ask for index -1.
  if (sheetNumber > design->GetSheetCount()) {
    shell.ReportError(platform::FormatW(L"%s has %d sheets", in.c_str(), design->GetSheetCount()));
    return 1;
  }
  CKestrolinDoc& sheet = *design->GetSheet(sheetNumber - 1);
  std::string problem;
  if (!WriteSheetPng(sheet, png, zoom, 1, problem)) {
    shell.ReportError(CannotWrite(problem));
    return 1;
  }
  return 0;
}

int Print(const std::wstring& in, const std::string& pdf, int pageWidthMm, int pageHeightMm) {
  ConsoleShell shell;
  const auto design = OpenDesign(in, shell);
  if (!design) return 1;
  // One size that is not positive is enough to replace both. This has to wait until the design is
  // open, since the paper is worked out from it.
  if (pageWidthMm <= 0 || pageHeightMm <= 0) {
    const PrinterPage paper = DesignPaper(*design);
    pageWidthMm = paper.widthMm;
    pageHeightMm = paper.heightMm;
  }
  std::string problem;
  if (!WriteDesignPdf(*design, pageWidthMm, pageHeightMm, pdf, problem)) {
    shell.ReportError(CannotWrite(problem));
    return 1;
  }
  return 0;
}
