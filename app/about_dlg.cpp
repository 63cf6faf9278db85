/*
 * Builds the about box by stacking its text lines in a sizer and handing that to LayOutAboutBox,
 * which works on any wxDialog and adds the picture and button around the texts.
 */
#include "app/about_dlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/version_text.h"

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, L"关于 Kestrolin") {
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(new wxStaticText(this, wxID_ANY, L"Kestrolin，版本 " + GetProductVersionText()), 0, wxBOTTOM, 8);
  texts->Add(
      new wxStaticText(this, wxID_ANY, L"电子元器件仿真：原理图编辑、元件模型仿真与远程模块连接"));
  LayOutAboutBox(*this, texts);
}

void LayOutAboutBox(wxDialog& dialog, wxSizer* texts, wxWindowID pictureId) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(&dialog, pictureId,
                              wxArtProvider::GetBitmapBundle(wxART_INFORMATION, wxART_MESSAGE_BOX)),
           0, wxRIGHT, 12);
  row->Add(texts, 1);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(row, 1, wxALL | wxEXPAND, 12);
  all->Add(new wxButton(&dialog, wxID_OK, L"确定"), 0,
           wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  // The dialog owns the whole sizer tree from here. Fitting comes before centring, since the
  // centred position depends on the final size.
  dialog.SetSizerAndFit(all);
  dialog.CentreOnParent();
}
