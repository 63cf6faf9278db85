#include "platform/gui/help_document.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <functional>
#include <utility>

#include "platform/program_folders.h"
#include "platform/user_messages.h"

namespace {

// The opener's run: its end tells whether the document opened. The object
// deletes itself once the opener has ended.
class CHelpOpener : public wxProcess {
 public:
  explicit CHelpOpener(std::function<void()> failed) : failed_(std::move(failed)) {}

  // The end of a child process is taken in whichever loop runs, also the
  // short one in which a clipboard query waits for its answer and leaves
  // the program's own events for later: a message box shown from there
  // would hold back everything queued meanwhile (an end request among
  // them) until it was answered. So the failure is told once the program
  // is back in its own loop.
  void OnTerminate(int, int status) override {
    if (status != 0) wxTheApp->CallAfter(failed_);
    delete this;
  }

 private:
  std::function<void()> failed_;
};

std::wstring FailureText(const std::wstring& path) {
  return L"无法打开帮助文档：\n" + path + L"\n请确认该文件存在，并已安装打开PDF文件的程序。";
}

}  // namespace

void OpenHelpDocument(const std::wstring& fileName, platform::IUserMessages& messages) {
  const std::wstring path = GetProgramSubfolder(L"doc") + fileName;
  const auto failed = [&messages, path] {
    messages.MessageBox(FailureText(path), L"提示", MB_OK | MB_ICONWARNING);
  };
  wxString paths;
  wxString opener;
  if (!wxGetEnv("PATH", &paths) || !wxFindFileInPath(&opener, paths, "xdg-open")) {
    failed();
    return;
  }
  const wxString document(path);
  const wxScopedCharBuffer program = opener.fn_str();
  const wxScopedCharBuffer argument = document.fn_str();
  const char* argv[] = {program.data(), argument.data(), nullptr};
  auto* run = new CHelpOpener(failed);
  if (wxExecute(argv, wxEXEC_ASYNC, run) <= 0) {
    delete run;
    failed();
  }
}
