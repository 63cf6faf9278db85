// wxWidgets' own texts in Chinese whatever the locale: its catalog, and the
// buttons of message boxes that bring none of their own.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include "app/framework_texts.h"

namespace {

class FrameworkTexts : public ::testing::Test {
 protected:
  void TearDown() override { wxTranslations::Set(nullptr); }
};

TEST_F(FrameworkTexts, TheSavePromptAndStockTextsAreChinese) {
  ASSERT_TRUE(UseChineseFrameworkTexts()) << "scripts/install-deps installs wx3.2-i18n";
  EXPECT_EQ(wxString(_("Do you want to save changes to %s?")), L"是否保存修改至 %s？");
  EXPECT_EQ(wxString(_("unnamed")), L"未命名");
  EXPECT_EQ(wxString(_("Black")), L"黑色");
}

TEST_F(FrameworkTexts, MessageBoxesWithoutButtonTextsGetTheCatalogs) {
  ASSERT_TRUE(UseChineseFrameworkTexts());
  CMessageBoxButtonTexts texts;
  wxMessageDialog prompt(nullptr, L"?", L"Kestrolin", wxYES_NO | wxCANCEL | wxICON_QUESTION);
  texts.Enter(&prompt);
  EXPECT_TRUE(prompt.GetYesLabel().Contains(L"是")) << prompt.GetYesLabel();
  EXPECT_TRUE(prompt.GetNoLabel().Contains(L"否")) << prompt.GetNoLabel();
  EXPECT_TRUE(prompt.GetCancelLabel().Contains(L"取消")) << prompt.GetCancelLabel();
  // A box that brings its own texts keeps them.
  wxMessageDialog own(nullptr, L"?", L"Kestrolin", wxOK);
  own.SetOKLabel(L"好");
  texts.Enter(&own);
  EXPECT_EQ(own.GetOKLabel(), L"好");
}

}  // namespace
