// libtool: a symbol library from the command line, over the library code.
//
//   libtool create F            makes F a new, empty library
//   libtool list F [FILTER]     the component names that the finder would
//                               list for FILTER (all without it), one line each
//   libtool export F NAME OUT   writes the drawing of component NAME as the
//                               design OUT, one sheet per part
//   libtool store F IN          stores the sheets of the design IN as the
//                               parts of the component named after IN's file
//                               name without extension: that component's
//                               drawing is replaced, or a new one is added
//   libtool compile F SOURCE... makes F a new library holding the
//                               components of the symbol sources, in order;
//                               an existing F is replaced once the new one
//                               is whole, and stays as it was on a failure
//
// F is the library file; a name without ".lib" has it appended. Failures are
// written to standard error and end the tool with status 1.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "document/kestrolin_multi_doc.h"
#include "document/stream_memory.h"
#include "document/xml_exception.h"
#include "library/kestrolin_multi_symbol_doc.h"
#include "library/library_host.h"
#include "library/library_sqlite.h"
#include "library/list_control.h"
#include "library/symbol_source.h"
#include "platform/file_bytes.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"

namespace {

constexpr char kUsage[] =
    "usage: libtool create F\n"
    "       libtool list F [FILTER]\n"
    "       libtool export F NAME OUT.dsn\n"
    "       libtool store F IN.dsn\n"
    "       libtool compile F SOURCE...\n";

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

int Fail(const std::string& text) {
  std::fprintf(stderr, "libtool: %s\n", text.c_str());
  return 1;
}

// The first set, in SymbolID order, with a component named exactly `name`.
CLibraryStoreNameSet* FindComponent(CLibraryStore& library, const std::wstring& name) {
  for (auto& [symbolId, set] : library.NameSets) {
    for (const LibraryNameRecord& record : set.Records) {
      if (record.Name == name) return &set;
    }
  }
  return nullptr;
}

int Export(CLibrarySQLite& library, const std::string& name, const std::string& out) {
  CLibraryStoreNameSet* set = FindComponent(library, platform::Utf8ToWide(name));
  if (set == nullptr) return Fail("no component named " + name);
  CKestrolinMultiSymbolDoc symbol(&library, *set);
  // A drawing that cannot be read would be written as an empty design.
  if (!library.LastReadError().empty())
    return Fail("cannot read the drawing of " + name + ": " +
                platform::WideToUtf8(library.LastReadError()));
  if (symbol.partSheets.empty()) return Fail("the drawing of " + name + " holds no sheet");
  CKestrolinMultiDoc design;
  for (auto& sheet : symbol.partSheets) {
    sheet->owner = &design;
    design.sheets.push_back(std::move(sheet));
  }
  symbol.partSheets.clear();
  if (!design.DoSave(platform::Utf8ToWide(out), false)) return Fail("cannot write " + out);
  return 0;
}

// Longer files are no designs or symbol sources.
constexpr size_t kMaxInputFileBytes = 256u << 20;

// The bytes of `file` in `stream`; false when it cannot be read whole.
bool LoadFile(const std::string& file, CStreamMemory& stream) {
  std::vector<uint8_t> bytes;
  if (platform::ReadFileBytes(file, kMaxInputFileBytes, bytes) != platform::FileRead::Read)
    return false;
  stream.Write(bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

int Store(CLibrarySQLite& library, const std::string& in) {
  CStreamMemory stream;
  if (!LoadFile(in, stream)) return Fail("cannot read " + in);

  const std::wstring name = platform::Utf8ToWide(std::filesystem::path(in).stem().string());
  CLibraryStoreNameSet fresh;
  CLibraryStoreNameSet* set = FindComponent(library, name);
  if (set == nullptr) {
    fresh.ResetToNewSymbol();
    fresh.Library = &library;
    fresh.Records[0].Name = name;
    set = &fresh;
  }
  CKestrolinMultiSymbolDoc symbol(&library, *set);
  if (!symbol.ReadDrawing(stream)) return Fail(in + " is not a design");
  return symbol.StoreToLibrary() ? 0 : 1;
}

int StoreSource(CLibrarySQLite& library, const std::string& file) {
  CStreamMemory stream;
  if (!LoadFile(file, stream)) return Fail("cannot read " + file);
  try {
    for (const auto& symbol : ReadSymbolSource(stream, &library)) {
      if (!symbol->StoreToLibrary()) return Fail(file + ": the component cannot be stored");
    }
  } catch (const SymbolSourceError& error) {
    return Fail(file + ": " + error.what());
  } catch (const CXMLException& error) {
    return Fail(file + ": " + error.what());
  }
  return 0;
}

// A library is built whole or not at all: a failure leaves the file as it
// was (or none).
int Compile(CLibrarySQLite& library, std::string_view file,
            const std::vector<std::string_view>& sources) {
  if (!library.CreateReplacement(LibraryPath(file))) return 1;
  for (std::string_view source : sources) {
    if (StoreSource(library, std::string(source)) != 0) return 1;
  }
  return library.CommitReplacement() ? 0 : 1;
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
  if (args.size() == 4 && args[0] == "export") {
    if (!library.Open(LibraryPath(args[1]))) return 1;
    return Export(library, std::string(args[2]), std::string(args[3]));
  }
  if (args.size() == 3 && args[0] == "store") {
    if (!library.Open(LibraryPath(args[1]))) return 1;
    return Store(library, std::string(args[2]));
  }
  if (args.size() >= 3 && args[0] == "compile")
    return Compile(library, args[1], {args.begin() + 2, args.end()});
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
  } catch (const CXMLException& error) {
    return Fail(std::string("the drawing is not readable: ") + error.what());
  }
}
