#include "tools/dsntool/console_design.h"

#include <cstdio>

#include "platform/format.h"
#include "platform/text_convert.h"

void ConsoleShell::ReportError(std::wstring_view text) {
  std::fputs(platform::WideToFileName(text).c_str(), stderr);
  if (!text.empty() && text.back() != L'\n') std::fputc('\n', stderr);
}

void Print(const std::wstring& line) { std::puts(platform::WideToFileName(line).c_str()); }

std::wstring CannotWrite(const std::string& problem) {
  return L"cannot write " + platform::FileNameToWide(problem);
}

std::unique_ptr<CKestrolinMultiDoc> OpenDesign(const std::wstring& path, ConsoleShell& shell) {
  auto design = std::make_unique<CKestrolinMultiDoc>(&shell);
  if (!design->OnOpenDocument(path)) return nullptr;
  if (design->GetPathName().empty()) {
    shell.ReportError(platform::FormatW(L"%s: not a design file that reads without errors",
                                        path.c_str()));
    return nullptr;
  }
  return design;
}
