// The program's message boxes show over the window the user works in: the
// modal dialog that raised them, or the main window.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <vector>

#include "app/gui_user_messages.h"
#include "tests/app/gui/gui_test_support.h"

namespace {

using testing_support::RunModal;
using testing_support::WaitUntilDrawn;

// Answers every message box with OK, unshown, and records its parent.
class MessageParents final : public wxModalDialogHook {
 public:
  MessageParents() { Register(); }
  ~MessageParents() override { Unregister(); }

  int Enter(wxDialog* dialog) override {
    if (dynamic_cast<wxMessageDialog*>(dialog) == nullptr) return wxID_NONE;
    parents.push_back(dialog->GetParent());
    noDefault.push_back((static_cast<wxMessageDialog*>(dialog)->GetMessageDialogStyle() & wxNO_DEFAULT) != 0);
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}

  std::vector<wxWindow*> parents;
  // Whether 否 was the default button of each box.
  std::vector<bool> noDefault;
};

TEST(UserMessages, AMessageShowsOverTheDialogThatRaisedIt) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
  wxTheApp->SetTopWindow(frame);
  // A hidden window is no parent for a dialog.
  frame->Show();
  ASSERT_TRUE(WaitUntilDrawn(*frame));
  CGuiUserMessages messages;
  MessageParents hook;
  messages.MessageBox(L"主窗口", L"提示", MB_OK);

  wxDialog outer(frame, wxID_ANY, "outer");
  wxWindow* innerShown = nullptr;
  RunModal(outer, [&] {
    messages.MessageBox(L"外层", L"提示", MB_OK);
    wxDialog inner(&outer, wxID_ANY, "inner");
    innerShown = &inner;
    RunModal(inner, [&] {
      messages.MessageBox(L"内层", L"提示", MB_OK);
      inner.EndModal(wxID_OK);
    });
    messages.MessageBox(L"外层", L"提示", MB_OK);
    outer.EndModal(wxID_OK);
  });
  EXPECT_EQ(hook.parents, (std::vector<wxWindow*>{frame, &outer, innerShown, &outer}));
  frame->Destroy();
}

// A question whose first answer loses data can make 否 the default button,
// so that Return does not say yes to it.
TEST(UserMessages, TheSecondButtonIsTheDefaultOnlyWhenAsked) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
  wxTheApp->SetTopWindow(frame);
  frame->Show();
  ASSERT_TRUE(WaitUntilDrawn(*frame));
  CGuiUserMessages messages;
  MessageParents hook;
  messages.MessageBox(L"替换？", L"提示", MB_YESNO | MB_ICONQUESTION);
  messages.MessageBox(L"替换？", L"提示", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  EXPECT_EQ(hook.noDefault, (std::vector<bool>{false, true}));
  frame->Destroy();
}

}  // namespace
