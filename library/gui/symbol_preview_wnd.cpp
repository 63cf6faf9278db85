/*
 * Keeps a record and a part number and draws them through Cairo on each paint. The record is
 * borrowed, so its owner must have another one or null shown before freeing it.
 */
#include "library/gui/symbol_preview_wnd.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <memory>

#include "library/symbol_preview.h"
#include "schematic/cairo_canvas.h"

CSymbolPreviewWnd::CSymbolPreviewWnd(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE) {
  // The paint handler covers the whole box itself, so the system need not erase it first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CSymbolPreviewWnd::OnPaint, this);
}

void CSymbolPreviewWnd::ShowSymbol(LibraryNameRecord* record, int part) {
  record_ = part >= 0 ? record : nullptr;
  part_ = part;
  Refresh();
}

void CSymbolPreviewWnd::OnPaint(wxPaintEvent&) {
  // The paint DC must be made in every paint event, even when no graphics context follows.
  wxPaintDC dc(this);
  // On GTK the graphics context of a window's DC is a Cairo context.
  std::unique_ptr<wxGraphicsContext> graphics(wxGraphicsContext::CreateFromUnknownDC(dc));
  if (!graphics) return;
  auto* cr = static_cast<cairo_t*>(graphics->GetNativeContext());
  const wxSize size = GetClientSize();
  CairoCanvas canvas(cr);
  DrawSymbolPreview(canvas, {0, 0, size.x, size.y}, record_, part_);
  canvas.Flush();
}
