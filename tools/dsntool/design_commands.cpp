#include "tools/dsntool/design_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "document/document_shell.h"
#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/drawing_object.h"
#include "schematic/draw_method.h"
#include "schematic/net_list.h"
#include "schematic/object_kinds.h"
#include "tools/dsntool/component_listing.h"
#include "tools/dsntool/net_listing.h"

namespace {

// Without views there is nothing to repaint; errors go to standard error
// and there is no one to ask for a file name.
class ConsoleShell : public IDocumentShell {
 public:
  void UpdateAllViews(int32_t, const doc_invalidrect*) override {}
  void RefreshTitles() override {}
  void ReportError(std::wstring_view text) override {
    std::fputs(platform::WideToUtf8(std::wstring(text)).c_str(), stderr);
    if (!text.empty() && text.back() != L'\n') std::fputc('\n', stderr);
  }
  bool PromptSaveFile(std::wstring&, std::wstring_view, std::wstring_view) override {
    return false;
  }
};

void Print(const std::wstring& line) { std::puts(platform::WideToUtf8(line).c_str()); }

// The design at `path` as the editor opens it; null when it did not open
// as it is on disk (the errors were reported).
std::unique_ptr<CKestrolinMultiDoc> OpenDesign(const std::wstring& path, ConsoleShell& shell) {
  auto design = std::make_unique<CKestrolinMultiDoc>(&shell);
  if (!design->OnOpenDocument(path)) return nullptr;
  if (design->GetPathName().empty()) {
    shell.ReportError(platform::FormatW(L"%s: not a design file that reads without errors",
                                        path.c_str()));
    return nullptr;
  }
  return design;
}

int CountEntries(const CDocResource* entry) {
  int count = 0;
  for (; entry != nullptr; entry = entry->next.get()) ++count;
  return count;
}

// The element name of the kind of `object`, or its type code.
std::wstring KindName(const CDrawingObject& object) {
  const int32_t type = object.GetType();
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
  nets.Build(*design);
  for (const std::wstring& line : ListNets(nets)) Print(line);
  return 0;
}

int Dump(const std::wstring& in) {
  ConsoleShell shell;
  const auto design = OpenDesign(in, shell);
  if (!design) return 1;
  Print(platform::FormatW(L"%d sheets", design->GetSheetCount()));
  int number = 0;
  for (const auto& sheet : design->sheets) {
    const SheetSettings& page = sheet->settings;
    const DesignOptions& options = sheet->options;
    Print(platform::FormatW(L"sheet %d \"%s\"", ++number, sheet->GetName().c_str()));
    Print(platform::FormatW(L"  page %d x %d, rulers %s, grid %g snap %s", page.width, page.height,
                            page.showRulers != 0 ? L"on" : L"off", sheet->grid.spacing,
                            sheet->grid.snap != 0 ? L"on" : L"off"));
    Print(platform::FormatW(L"  title \"%s\", author \"%s\", revision \"%s\", sheets \"%s\"",
                            page.title.c_str(), page.author.c_str(), page.revision.c_str(),
                            page.sheetCount.c_str()));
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
  if (sheetNumber > design->GetSheetCount()) {
    shell.ReportError(platform::FormatW(L"%s has %d sheets", in.c_str(), design->GetSheetCount()));
    return 1;
  }
  CKestrolinDoc& sheet = *design->GetSheet(sheetNumber - 1);
  const auto pixels = [zoom](int32_t units) {
    return static_cast<int32_t>(std::clamp(std::ceil(units * zoom), 1.0, 32768.0));
  };
  const auto canvas =
      CairoCanvas::CreateImage(pixels(sheet.settings.width), pixels(sheet.settings.height));
  ViewTransform transform;
  transform.zoom = zoom;
  {
    CContext context(canvas.get(), transform, nullptr);
    for (const auto& object : sheet.objects) object->Draw(context, kDrawNormal, 0xFFFF, 1);
    sheet.settings.Draw(context, sheet.options);
  }
  if (!canvas->WritePng(png)) {
    shell.ReportError(platform::Utf8ToWideLenient("cannot write " + png));
    return 1;
  }
  return 0;
}
