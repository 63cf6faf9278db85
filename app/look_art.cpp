/*
 * Turns a look into a palette and puts that palette into the docking manager's art provider and
 * the design tabs. LookPalette chooses by family and passes Office 2007 on to Office2007Palette
 * for its style; ApplyLookArt then sets the colours, the gradient, the tab art and, for some
 * looks, the docking hints. The dock art is changed in place and nothing is laid out again here,
 * so the caller updates the manager afterwards.
 */
#include "app/look_art.h"

#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/aui/framemanager.h>

namespace {

// The palettes below fill these fields by position. Eight colours come in a row, so swapping two
// fields would still compile and only show as wrong colours.
struct Palette {
  // Each top and bottom pair gives the two colours of a caption's gradient.
  wxColour active_top;
  wxColour active_bottom;
  wxColour active_text;
  wxColour inactive_top;
  wxColour inactive_bottom;
  wxColour inactive_text;
  wxColour background;
  wxColour border;
  int gradient;
  // True gives the tabs wxAuiSimpleTabArt, false wxAuiGenericTabArt.
  bool simple_tabs;
};

// The four styles share the active caption, from (255, 213, 140) to (255, 189, 105) with black
// text. They differ in the inactive caption, the background and the border.
Palette Office2007Palette(Office2007Style style) {
  using C = wxColour;
  switch (style) {
    case Office2007Style::Black:
      return {
          C(255, 213, 140), C(255, 189, 105), *wxBLACK,      C(83, 83, 83),           C(61, 61, 61),
          *wxWHITE,         C(83, 83, 83),    C(40, 40, 40), wxAUI_GRADIENT_VERTICAL, false};
    case Office2007Style::Silver:
      return {C(255, 213, 140),
              C(255, 189, 105),
              *wxBLACK,
              C(235, 238, 245),
              C(201, 205, 214),
              *wxBLACK,
              C(208, 212, 221),
              C(145, 153, 164),
              wxAUI_GRADIENT_VERTICAL,
              false};
    case Office2007Style::Aqua:
      return {C(255, 213, 140),
              C(255, 189, 105),
              *wxBLACK,
              C(226, 240, 240),
              C(170, 210, 214),
              *wxBLACK,
              C(196, 226, 228),
              C(102, 153, 158),
              wxAUI_GRADIENT_VERTICAL,
              false};
    case Office2007Style::Blue:
      // Blue leaves the switch for the palette after it, which thus also serves a value that
      // matches no case.
      break;
  }
  return {C(255, 213, 140),
          C(255, 189, 105),
          *wxBLACK,
          C(227, 239, 255),
          C(175, 210, 255),
          C(21, 66, 139),
          C(191, 219, 255),
          C(101, 147, 207),
          wxAUI_GRADIENT_VERTICAL,
          false};
}

// Windows2000 and OfficeXP are the flat looks: no gradient, the same colour twice for each
// caption, and simple tabs. The others have a gradient and generic tabs.
Palette LookPalette(LookFamily family, Office2007Style office_style) {
  using C = wxColour;
  switch (family) {
    case LookFamily::Windows2000:
      return {C(10, 36, 106),
              C(10, 36, 106),
              *wxWHITE,
              C(128, 128, 128),
              C(128, 128, 128),
              C(212, 208, 200),
              C(212, 208, 200),
              C(128, 128, 128),
              wxAUI_GRADIENT_NONE,
              true};
    case LookFamily::OfficeXP:
      return {C(182, 189, 210),
              C(182, 189, 210),
              *wxBLACK,
              C(219, 216, 209),
              C(219, 216, 209),
              *wxBLACK,
              C(236, 233, 216),
              C(172, 168, 153),
              wxAUI_GRADIENT_NONE,
              true};
    case LookFamily::WindowsXP:
      return {
          C(0, 84, 227), C(61, 149, 255),  *wxWHITE,      C(122, 150, 223),        C(157, 185, 235),
          *wxWHITE,      C(236, 233, 216), C(0, 60, 116), wxAUI_GRADIENT_VERTICAL, false};
    case LookFamily::Office2003:
      return {C(255, 213, 140),
              C(255, 173, 85),
              *wxBLACK,
              C(227, 239, 255),
              C(135, 173, 228),
              *wxBLACK,
              C(195, 218, 249),
              C(59, 97, 156),
              wxAUI_GRADIENT_VERTICAL,
              false};
    case LookFamily::VisualStudio2005:
      // Only the active caption shades, from (59, 128, 237) to (49, 106, 197). The inactive pair
      // is equal and so stays flat despite the gradient type.
      return {C(59, 128, 237),
              C(49, 106, 197),
              *wxWHITE,
              C(204, 199, 186),
              C(204, 199, 186),
              *wxBLACK,
              C(236, 233, 216),
              C(127, 157, 185),
              wxAUI_GRADIENT_HORIZONTAL,
              false};
    case LookFamily::VisualStudio2008:
      return {C(59, 128, 237),
              C(153, 180, 209),
              *wxWHITE,
              C(191, 205, 219),
              C(220, 226, 232),
              *wxBLACK,
              C(233, 236, 238),
              C(142, 155, 188),
              wxAUI_GRADIENT_HORIZONTAL,
              false};
    case LookFamily::Windows7:
      return {C(219, 230, 244),
              C(199, 216, 237),
              *wxBLACK,
              C(241, 245, 251),
              C(227, 235, 245),
              C(60, 60, 60),
              C(233, 240, 248),
              C(160, 175, 195),
              wxAUI_GRADIENT_VERTICAL,
              false};
    case LookFamily::Office2007:
      return Office2007Palette(office_style);
  }
  // Reached only by a family value without a case: the colours are unset, the gradient is 0 and
  // the tabs are generic.
  return {};
}

}  // namespace

void ApplyLookArt(const LookDef& look, Office2007Style office_style, wxAuiManager& manager,
                  wxAuiNotebook& design_tabs) {
  const Palette palette = LookPalette(look.family, office_style);
  // The manager keeps ownership of its art provider, so the pointer is only borrowed.
  wxAuiDockArt* art = manager.GetArtProvider();
  art->SetMetric(wxAUI_DOCKART_GRADIENT_TYPE, palette.gradient);
  art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, palette.active_top);
  art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR, palette.active_bottom);
  art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, palette.active_text);
  art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, palette.inactive_top);
  art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, palette.inactive_bottom);
  art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, palette.inactive_text);
  art->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, palette.background);
  // Sashes take the background colour, so they blend into the area around the panes.
  art->SetColour(wxAUI_DOCKART_SASH_COLOUR, palette.background);
  art->SetColour(wxAUI_DOCKART_BORDER_COLOUR, palette.border);
  // The notebook owns the art it is given and deletes the one before, so each call needs a new
  // object.
  if (palette.simple_tabs)
    design_tabs.SetArtProvider(new wxAuiSimpleTabArt);
  else
    design_tabs.SetArtProvider(new wxAuiGenericTabArt);
  // The looks with docking guides show a shaded preview where a dragged pane
  // will dock; the others keep the hint they had.
  if (look.smart_docking) {
    unsigned int flags = manager.GetFlags();
    // The frame starts with the rectangle hint. Clearing both older hint styles leaves the
    // transparent one as the only style set, while unrelated flags such as floating stay.
    flags &= ~(wxAUI_MGR_RECTANGLE_HINT | wxAUI_MGR_VENETIAN_BLINDS_HINT);
    flags |= wxAUI_MGR_TRANSPARENT_HINT | wxAUI_MGR_HINT_FADE;
    manager.SetFlags(flags);
  }
}
