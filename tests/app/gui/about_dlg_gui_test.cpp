/*
 * Builds the two about boxes without showing them and checks their titles, texts and buttons.
 */
#include "app/about_dlg.h"
#include "app/dlg_about_team.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <vector>

namespace {

TEST(AboutBox, ShowsTheProgramNameAndVersion) {
  CAboutDlg dialog(nullptr);
  EXPECT_EQ(dialog.GetTitle(), L"关于 Kestrolin");
  std::vector<wxString> texts;
  for (wxWindow* child : dialog.GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text->GetLabel());
  // Stops here on any other count, so that the index below is valid.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], L"Kestrolin，版本 2.1.2");
  EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
}

TEST(AboutTeamBox, ShowsAPictureATextAndOk) {
  CDlgAboutTeam dialog(nullptr);
  EXPECT_EQ(dialog.GetTitle(), L"关于创作团队");
  // The cast gives null both when no window has this id and when it is not a static text, so one
  // check covers both.
  auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow(CDlgAboutTeam::kTextId));
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->GetLabel().empty());
  EXPECT_NE(dialog.FindWindow(CDlgAboutTeam::kPictureId), nullptr);
  EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
}

}  // namespace
