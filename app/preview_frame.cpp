#include "app/preview_frame.h"

#include <wx/display.h>

#include <algorithm>

CPreviewFrame::CPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent)
    : wxPreviewFrame(preview, parent, L"打印预览") {
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
      Close();
    else
      event.Skip();
  });
}

void CPreviewFrame::Initialize() {
  wxPreviewFrame::Initialize();
  const wxWindow* parent = GetParent() != nullptr ? GetParent() : this;
  const int display = wxDisplay::GetFromWindow(parent);
  const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  wxSize size = GetSize();
  size.DecTo(screen.GetSize());
  SetSize(size);
  CentreOnParent();
  // Centred on a parent near the screen's edge, it is moved back onto the
  // screen.
  const wxRect rect = GetRect();
  Move(std::clamp(rect.x, screen.x, screen.GetRight() + 1 - rect.width),
       std::clamp(rect.y, screen.y, screen.GetBottom() + 1 - rect.height));
}
