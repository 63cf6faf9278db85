// libtool: a symbol library from the command line, over the library code.
//
//   libtool create F          makes F a new, empty library
//   libtool list F [FILTER]   the component names that the finder would list
//                             for FILTER (all without it), one line each
//
// F is the library file; a name without ".lib" has it appended. Failures are
// written to standard error and end the tool with status 1.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "library/library_host.h"
#include "library/library_sqlite.h"
#include "library/list_control.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"

namespace {

constexpr char kUsage[] =
    "usage: libtool create F\n"
    "       libtool list F [FILTER]\n";

// Message boxes become lines on standard error.
class ConsoleHost final : public ILibraryHost, private platform::IUserMessages {
 public:
  platform::IUserMessages& Messages() override { return *this; }
  void ShowWaitCursor(bool) override {}
  void RefreshFinder() override {}

 private:
  int MessageBox(std::wstring_view text, std::wstring_view, uint32_t) override {
    std::fprintf(stderr, "%s\n", platform::WideToUtf8(text).c_str());
    return IDOK;
  }

};

// The lines of a match list, written to standard output as they come.
class PrintedList final : public IListControl {
 public:
  void ResetContent() override {}
  int AddString(std::wstring_view text) override {
    std::printf("%s\n", platform::WideToUtf8(text).c_str());
    return count_++;
  }
  void InsertString(int, std::wstring_view text) override { AddString(text); }
  void SetItemData(int, uintptr_t) override {}
  void SetCurSel(int) override {}

 private:
  int count_ = 0;
};

// The library path (without ".lib") of the file named on the command line.
std::wstring LibraryPath(std::string_view file) {
  std::wstring path = platform::Utf8ToWide(file);
  if (path.ends_with(L".lib")) path.resize(path.size() - 4);
  return path;
}

int Run(const std::vector<std::string_view>& args) {
  ConsoleHost host;
  CLibrarySQLite library(host);
  if (args.size() == 2 && args[0] == "create") return library.Create(LibraryPath(args[1])) ? 0 : 1;
  if ((args.size() == 2 || args.size() == 3) && args[0] == "list") {
    if (!library.Open(LibraryPath(args[1]))) return 1;
    PrintedList list;
    library.FillMatchList(L"", args.size() == 3 ? platform::Utf8ToWide(args[2]) : L"", list, 0);
    return 0;
  }
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string_view>(argv + 1, argv + argc));
  } catch (const platform::ConversionError& error) {
    std::fprintf(stderr, "libtool: argument is not UTF-8 text: %s\n", error.what());
    return 2;
  }
}
