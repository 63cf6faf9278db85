// The question before an edited design closes, by every way of closing it:
// asked once for each edited design; 否 closes it leaving its file as it
// was, 是 saves it and closes it, 取消 keeps it open in its tab, marked, and
// closes nothing after it.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>
#include <wx/modalhook.h>
#include <wx/translation.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/design_windows.h"
#include "editor/view_window.h"
#include "platform/command_ids.h"
#include "remote/gui/dlg_gpio_assign.h"
#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"
#include "simulation/gui/dlg_preload_data.h"
#include "tests/app/gui/design_window_fixture.h"

namespace {

using testing_support::Settle;

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers the message boxes in their own call, as the user's button would,
// taking the answers in turn (取消 once they run out), and notes each
// box's text.
class Answers : public wxModalDialogHook {
 public:
  explicit Answers(std::deque<int> answers) : answers_(std::move(answers)) { Register(); }
  ~Answers() override { Unregister(); }
  Answers(const Answers&) = delete;
  Answers& operator=(const Answers&) = delete;

  std::vector<std::wstring> asked;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (box == nullptr) return wxID_NONE;
    asked.push_back(box->GetMessage().ToStdWstring());
    if (answers_.empty()) return wxID_CANCEL;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  void Exit(wxDialog*) override {}

 private:
  std::deque<int> answers_;
};

enum class Route { FileClose, WindowClose, Quit };

const char* Name(Route route) {
  switch (route) {
    case Route::FileClose: return "文件 › 关闭";
    case Route::WindowClose: return "the window's close (tab button, 窗口 dialog)";
    case Route::Quit: return "退出 / SIGTERM";
  }
  return "";
}

class CloseQuestion : public testing_support::DesignWindow {
 protected:
  void TearDown() override {
    if (quit_) NewFrame();
    DesignWindow::TearDown();
  }

  // After a quit: the closed frame goes, and a new one shows, as on the
  // program's next start. (Quitting let go of the document templates.)
  void NewFrame() {
    wxTheApp->SetTopWindow(nullptr);
    Settle();
    quit_ = false;
    ShowFrame();
  }

  // Opens a copy of the example named `name` and turns all its components,
  // the first edit after opening, as Ctrl+A and Ctrl+R do.
  CKestrolinView* OpenEdited(const char* name) {
    CKestrolinView* view = OpenUnedited(name);
    if (view == nullptr) return nullptr;
    Command(ID_EDIT_SELECT_ALL);
    Command(ID_ROTATE_RIGHT);
    Settle();
    return view;
  }
  CKestrolinView* OpenUnedited(const char* name) {
    CKestrolinView* view = OpenCopy("../../examples/hello.dsn", name);
    if (view != nullptr) original_ = FileBytes(CopyPath(name));
    return view;
  }

  // Closes the active design, or all of them for Route::Quit; true when
  // the route went through.
  bool Close(Route route) {
    switch (route) {
      case Route::FileClose:
        Command(ID_FILE_CLOSE);
        break;
      case Route::WindowClose:
        CDesignWindows(*frame_).Close(frame_->GetActiveChild());
        break;
      case Route::Quit:
        quit_ = frame_->Close();
        Settle();
        return quit_;
    }
    Settle();
    return true;
  }

  // The framework's question, in the language of the test's texts.
  static std::wstring Question(const char* name) {
    return wxString::Format(_("Do you want to save changes to %s?"), wxString::FromUTF8(name))
        .ToStdWstring();
  }
  size_t Designs() { return manager_.GetDocumentsVector().size(); }
  wxDocument* Design(const char* name) {
    for (wxDocument* document : manager_.GetDocumentsVector())
      if (document->GetUserReadableName() == wxString::FromUTF8(name)) return document;
    return nullptr;
  }

  std::string original_;
  bool quit_ = false;
};

TEST_F(CloseQuestion, EachRouteAsksOnceAndDoesWhatTheAnswerSays) {
  for (const Route route : {Route::FileClose, Route::WindowClose, Route::Quit}) {
    for (const int answer : {wxID_NO, wxID_YES, wxID_CANCEL}) {
      SCOPED_TRACE(testing::Message() << Name(route) << ", answer " << answer);
      const std::string name = "route" + std::to_string(static_cast<int>(route)) + "_" +
                               std::to_string(answer) + ".dsn";
      CKestrolinView* view = OpenEdited(name.c_str());
      ASSERT_NE(view, nullptr);
      ASSERT_TRUE(view->GetDocument()->IsModified());
      {
        Answers answers({answer});
        Close(route);
        EXPECT_EQ(answers.asked, std::vector<std::wstring>{Question(name.c_str())});
      }
      const std::string file = FileBytes(CopyPath(name.c_str()));
      if (answer == wxID_CANCEL) {
        EXPECT_FALSE(quit_);
        ASSERT_EQ(Designs(), 1u);
        EXPECT_TRUE(manager_.GetDocumentsVector()[0]->IsModified());
        EXPECT_EQ(DesignTabs().GetPageCount(), 1u);
        EXPECT_EQ(DesignTabs().GetPageText(0), wxString::FromUTF8(name) + L"*");
        EXPECT_EQ(file, original_);
        // Nothing was left half closed: 否 now closes it, asking once more.
        Answers no({wxID_NO});
        Close(Route::FileClose);
        EXPECT_EQ(no.asked.size(), 1u);
      } else if (answer == wxID_NO) {
        EXPECT_EQ(file, original_);
      } else {
        EXPECT_NE(file, original_);
        EXPECT_NE(file.find("rotate="), std::string::npos);
      }
      EXPECT_EQ(Designs(), 0u);
      if (quit_) NewFrame();
      EXPECT_EQ(DesignTabs().GetPageCount(), 0u);
    }
  }
}

TEST_F(CloseQuestion, AnUneditedDesignClosesWithoutAQuestion) {
  CKestrolinView* view = OpenUnedited("plain.dsn");
  ASSERT_NE(view, nullptr);
  // A click on the sheet changes nothing.
  testing_support::Click(*view->Window());
  Settle();
  Answers answers({});
  ASSERT_TRUE(Close(Route::Quit));
  EXPECT_TRUE(answers.asked.empty());
  EXPECT_EQ(Designs(), 0u);
}

TEST_F(CloseQuestion, NoLeavesNothingToAskAboutLater) {
  ASSERT_NE(OpenUnedited("second.dsn"), nullptr);
  ASSERT_NE(OpenEdited("first.dsn"), nullptr);
  {
    Answers answers({wxID_NO});
    Close(Route::FileClose);
    EXPECT_EQ(answers.asked, std::vector<std::wstring>{Question("first.dsn")});
  }
  EXPECT_EQ(Design("first.dsn"), nullptr);
  Answers later({});
  ASSERT_TRUE(Close(Route::Quit));
  EXPECT_TRUE(later.asked.empty());
  EXPECT_EQ(FileBytes(CopyPath("first.dsn")), original_);
}

// Quitting with three designs open, some of them edited: a question for
// each edited one, in the order they were opened, all before any design
// closes; 取消 stops the quit with every design still open in its tab,
// marked as it was, and nothing saved, also after 是 or 否 to an earlier one.
TEST_F(CloseQuestion, QuittingAsksForEachEditedDesignUntilCancelled) {
  struct Case {
    std::vector<bool> edited;
    std::deque<int> answers;
    std::vector<const char*> asked;
    std::vector<const char*> left;
  };
  const std::vector<Case> cases = {
      {{false, true, false}, {wxID_NO}, {"b.dsn"}, {}},
      {{false, true, false}, {wxID_CANCEL}, {"b.dsn"}, {"a.dsn", "b.dsn", "c.dsn"}},
      {{true, false, true}, {wxID_CANCEL}, {"a.dsn"}, {"a.dsn", "b.dsn", "c.dsn"}},
      {{true, false, true}, {wxID_NO, wxID_CANCEL}, {"a.dsn", "c.dsn"}, {"a.dsn", "b.dsn", "c.dsn"}},
      {{true, true, true}, {wxID_YES, wxID_NO, wxID_CANCEL}, {"a.dsn", "b.dsn", "c.dsn"}, {"a.dsn", "b.dsn", "c.dsn"}},
      {{true, false, true}, {wxID_YES, wxID_NO}, {"a.dsn", "c.dsn"}, {}},
  };
  const char* const names[] = {"a.dsn", "b.dsn", "c.dsn"};
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << round);
    const std::filesystem::path folder = CopyPath(("round" + std::to_string(round++)).c_str());
    std::filesystem::create_directory(folder);
    for (size_t i = 0; i < 3; ++i) {
      const std::string name = (folder.filename() / names[i]).string();
      ASSERT_NE(c.edited[i] ? OpenEdited(name.c_str()) : OpenUnedited(name.c_str()), nullptr);
    }
    std::vector<std::wstring> expected;
    for (const char* name : c.asked) expected.push_back(Question(name));
    Answers answers(c.answers);
    Close(Route::Quit);
    EXPECT_EQ(answers.asked, expected);
    std::vector<std::wstring> left;
    for (wxDocument* document : manager_.GetDocumentsVector())
      left.push_back(document->GetUserReadableName().ToStdWstring());
    std::vector<std::wstring> expectedLeft;
    for (const char* name : c.left) expectedLeft.push_back(wxString::FromUTF8(name).ToStdWstring());
    EXPECT_EQ(left, expectedLeft);
    if (!quit_) {
      EXPECT_EQ(DesignTabs().GetPageCount(), c.left.size());
    }
    for (size_t i = 0; i < 3; ++i) {
      // Only 是 writes a file, once the quit goes on.
      bool saved = false;
      for (size_t k = 0; k < c.asked.size() && k < c.answers.size(); ++k)
        saved = saved || (c.left.empty() && c.asked[k] == std::string(names[i]) && c.answers[k] == wxID_YES);
      EXPECT_EQ(FileBytes(folder / names[i]) == original_, !saved) << names[i];
    }
    for (wxDocument* document : manager_.GetDocumentsVector()) {
      const std::string name = document->GetUserReadableName().ToStdString();
      const size_t i = static_cast<size_t>(std::find(std::begin(names), std::end(names), name) -
                                           std::begin(names));
      ASSERT_LT(i, 3u) << name;
      EXPECT_EQ(document->IsModified(), c.edited[i]) << name;
    }
    if (quit_) {
      NewFrame();
      continue;
    }
    Answers no({wxID_NO, wxID_NO, wxID_NO});
    manager_.CloseDocuments(false);
    Settle();
    ASSERT_EQ(Designs(), 0u);
  }
}

// What changes nothing leaves the design unmarked, so that it closes
// without a question and its file stays as it was: 确定 in 预置数据 (on
// LCD1) and in 引脚分配 with nothing changed, and a pasted picture taken
// back by a right click while it follows the pointer. The same picture put
// down with a left click asks once.
TEST_F(CloseQuestion, WhatChangesNothingClosesWithoutAQuestion) {
  struct Case {
    const char* what;
    std::function<void(CKestrolinView&)> make;
    bool changes;
  };
  const auto pressOk = [](wxDialog& dialog) { testing_support::Click(testing_support::Button(dialog, wxID_OK)); };
  // Pastes a picture, which then follows the pointer over the sheet, and
  // clicks the sheet with `button`.
  const auto pastePicture = [this](CKestrolinView& view, wxMouseButton button) {
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(120, 80)));
    wxTheClipboard->Close();
    view.Window()->SetFocus();
    wxUIActionSimulator mouse;
    const wxPoint at = view.Window()->ClientToScreen(wxPoint(300, 250));
    mouse.MouseMove(at);
    Settle();
    ASSERT_EQ(view.ActiveSheet()->GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
    Command(ID_VIEW_PASTE);
    Settle();
    ASSERT_EQ(view.ActiveSheet()->GetCurrentTool()->GetType(), object_kinds::kBlockImport.typeCode);
    mouse.MouseMove(at + wxPoint(20, 10));
    ASSERT_TRUE(testing_support::PumpUntil([&] { return wxGetMousePosition() == at + wxPoint(20, 10); }));
    Settle();
    mouse.MouseClick(button);
    Settle();
    EXPECT_EQ(view.ActiveSheet()->GetCurrentTool()->GetType(), object_kinds::kEditItem.typeCode);
  };
  const Case cases[] = {
      {"仿真 › 预置数据 on LCD1, 确定",
       [&](CKestrolinView& view) {
         CKestrolinDoc& sheet = *view.ActiveSheet();
         for (const auto& object : sheet.objects)
           if (object->GetType() == object_kinds::kMethod.typeCode && object->ReferenceText() == L"LCD1")
             sheet.selection = {object.get()};
         ASSERT_EQ(sheet.selection.size(), 1u);
         EXPECT_TRUE(Run<CDlgPreloadData>(ID_PRESET_DATA, pressOk));
       },
       false},
      {"引脚分配, 确定",
       [&](CKestrolinView&) { EXPECT_TRUE(Run<CDlgGpioAssign>(ID_PIN_ASSIGN, pressOk)); }, false},
      {"a pasted picture taken back by a right click",
       [&](CKestrolinView& view) { pastePicture(view, wxMOUSE_BTN_RIGHT); }, false},
      {"a pasted picture put down", [&](CKestrolinView& view) { pastePicture(view, wxMOUSE_BTN_LEFT); },
       true},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "unchanged" + std::to_string(round++) + ".dsn";
    CKestrolinView* view = OpenUnedited(name.c_str());
    ASSERT_NE(view, nullptr);
    c.make(*view);
    if (HasFatalFailure()) return;
    Settle();
    EXPECT_EQ(view->GetDocument()->IsModified(), c.changes);
    EXPECT_EQ(DesignTabs().GetPageText(0), wxString::FromUTF8(name) + (c.changes ? L"*" : L""));
    Answers answers({wxID_NO});
    Close(Route::FileClose);
    EXPECT_EQ(answers.asked.size(), c.changes ? 1u : 0u);
    EXPECT_EQ(Designs(), 0u);
    EXPECT_EQ(FileBytes(CopyPath(name.c_str())), original_);
  }
}

}  // namespace
