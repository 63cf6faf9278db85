#include "app/dlg_about_team.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/about_dlg.h"

CDlgAboutTeam::CDlgAboutTeam(wxWindow* parent) : wxDialog(parent, wxID_ANY, L"关于创作团队") {
  auto* text = new wxStaticText(this, kTextId,
                                L"Kestrolin 由一个小小的开发团队编写：\n"
                                L"无需给单片机编程，就能看到电子元器件如何工作。\n"
                                L"原理图、元件模型与远程模块，都为学习而设计。");
  // The text takes the menus' font; GTK draws menus in the interface font.
  text->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(text, 1);
  LayOutAboutBox(*this, texts, kPictureId);
}
