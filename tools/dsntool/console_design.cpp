/*
 * Keeps messages on standard error and listings on standard output. OpenDesign uses the shell's
 * error count to tell whether a failed load has already been explained.
 */
#include "tools/dsntool/console_design.h"

#include <cstdio>

#include "platform/format.h"
#include "platform/text_convert.h"

void ConsoleShell::ReportError(std::wstring_view text) {
  ++errorsReported;
  ReportStatus(text);
}

void ConsoleShell::ReportStatus(std::wstring_view text) {
  std::fputs(platform::WideToFileName(text).c_str(), stderr);
  if (!text.empty() && text.back() != L'\n') std::fputc('\n', stderr);
}

void Print(std::initializer_list<std::wstring_view> parts) {
  constexpr size_t kPieceChars = size_t{16} << 10;
  for (std::wstring_view part : parts) {
    // Converts at most 16384 characters at a time, so a long text needs no converted copy of its
    // full length: 40000 characters go out as 16384, 16384 and 7232.
    for (size_t done = 0; done < part.size(); done += kPieceChars)
      std::fputs(platform::WideToFileName(part.substr(done, kPieceChars)).c_str(), stdout);
  }
  std::fputc('\n', stdout);
}

// The braces choose the list overload; without them this function would call itself.
void Print(std::wstring_view line) { Print({line}); }

std::wstring CannotWrite(const std::string& problem) {
  return L"cannot write " + platform::FileNameToWide(problem);
}

std::unique_ptr<CKestrolinMultiDoc> OpenDesign(const std::wstring& path, ConsoleShell& shell) {
  auto design = std::make_unique<CKestrolinMultiDoc>(&shell);
  // Compared with the count after loading, so errors the shell met earlier do not matter.
  const int errorsBefore = shell.errorsReported;
  if (!design->OnOpenDocument(path)) return nullptr;
  if (design->GetPathName().empty()) {
    // A file read in part has been told of; one of another root element
    // reads as an empty design without a word.
    if (shell.errorsReported == errorsBefore)
      shell.ReportError(platform::FormatW(L"%s: not a design file that reads without errors",
                                          path.c_str()));
    return nullptr;
  }
  return design;
}
