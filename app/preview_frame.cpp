#include "app/preview_frame.h"

#include <wx/choice.h>
#include <wx/display.h>
#include <wx/sizer.h>

#include <algorithm>
#include <vector>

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
  // The canvas has its size once the frame shows: until it has painted,
  // each size it takes gets the zoom that shows the whole page.
  if (m_previewCanvas == nullptr) return;
  m_previewCanvas->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    if (!painted_) ZoomToWholePage();
    event.Skip();
  });
  m_previewCanvas->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    painted_ = true;
    event.Skip();
  });
}

void CPreviewFrame::ZoomToWholePage() {
  auto* choice = m_controlBar != nullptr ? dynamic_cast<wxChoice*>(m_controlBar->FindWindow(wxID_PREVIEW_ZOOM))
                                         : nullptr;
  if (m_printPreview == nullptr || m_previewCanvas == nullptr || choice == nullptr) return;
  // The zooms the list offers ("10%" ... "200%"), smallest first.
  std::vector<int> zooms;
  for (unsigned i = 0; i < choice->GetCount(); ++i) {
    long percent = 0;
    if (choice->GetString(i).BeforeFirst('%').ToLong(&percent) && percent > 0) zooms.push_back(static_cast<int>(percent));
  }
  std::sort(zooms.begin(), zooms.end());
  if (zooms.empty()) return;
  // The preview shows the paper at its true size at 100 %, with this
  // margin on each side, and shows a scroll bar once paper and margins need
  // more than the canvas: the largest zoom that fits, else the smallest.
  wxPrintout* printout = m_printPreview->GetPrintout();
  if (printout == nullptr) return;
  int ppiX = 0;
  int ppiY = 0;
  int widthMm = 0;
  int heightMm = 0;
  printout->GetPPIScreen(&ppiX, &ppiY);
  printout->GetPageSizeMM(&widthMm, &heightMm);
  const double fullX = widthMm / 25.4 * ppiX;
  const double fullY = heightMm / 25.4 * ppiY;
  const int margins = 4 * wxSizerFlags::GetDefaultBorder();
  const wxSize room = m_previewCanvas->GetSize() - wxSize(margins, margins);
  const auto fits = [&](int zoom) {
    // Pixels spared for the paper's size, which the printout keeps in whole
    // millimetres, and the preview's rounding of it.
    constexpr double kSpare = 3;
    return fullX * zoom / 100 + kSpare <= room.x && fullY * zoom / 100 + kSpare <= room.y;
  };
  const auto largest = std::find_if(zooms.rbegin(), zooms.rend(), fits);
  const int chosen = largest != zooms.rend() ? *largest : zooms.front();
  if (chosen != m_printPreview->GetZoom()) m_printPreview->SetZoom(chosen);
  m_controlBar->SetZoomControl(chosen);
}
