#include "app/dlg_about_team.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CDlgAboutTeam::CDlgAboutTeam(wxWindow* parent) : wxDialog(parent, wxID_ANY, L"关于创作团队") {
  auto* text = new wxStaticText(this, kTextId,
                                L"Kestrolin 由一个小小的开发团队编写：\n"
                                L"无需给单片机编程，就能看到电子元器件如何工作。\n"
                                L"原理图、元件模型与远程模块，都为学习而设计。");
  // The regular interface font, sized, weighted and slanted as the menus'.
  const wxFont menu = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetPointSize(menu.GetPointSize());
  font.SetWeight(menu.GetWeight());
  font.SetStyle(menu.GetStyle());
  text->SetFont(font);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, kPictureId,
                              wxArtProvider::GetBitmapBundle(wxART_INFORMATION, wxART_MESSAGE_BOX)),
           0, wxRIGHT, 12);
  row->Add(text, 1);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(row, 1, wxALL | wxEXPAND, 12);
  all->Add(new wxButton(this, wxID_OK, L"确定"), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM,
           12);
  SetSizerAndFit(all);
  CentreOnParent();
}
