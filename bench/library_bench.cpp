// A symbol library of 5,000 symbols: opening it (every name loaded),
// filling a match list for a one-letter search, and the finder's search
// again after each keystroke; the finder's preview of a component. Goals:
// open < 200 ms, filter < 20 ms, a keystroke < 5 ms, a preview < 10 ms.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_checks.h"
#include "library/finder_model.h"
#include "library/library_host.h"
#include "library/library_sqlite.h"
#include "library/list_control.h"
#include "library/open_libraries.h"
#include "library/symbol_library_file.h"
#include "library/symbol_preview.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"
#include "schematic/cairo_canvas.h"

namespace {

constexpr int kSymbols = 5000;

// Builds the library once, in one transaction, and removes it at exit.
class BenchLibrary {
 public:
  BenchLibrary() {
    std::string dir = (std::filesystem::temp_directory_path() / "kestrolin-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = dir;
    path_ = (dir_ / "bench").wstring();
    CSymbolLibraryFile file;
    file.Create(path_);
    file.Close();

    CSQLiteDatabase db;
    db.Open(CSymbolLibraryFile::FileName(path_));
    db.Execute("BEGIN TRANSACTION");
    CSQLiteStatement symbol = db.CompileStatement("INSERT INTO [Symbol] ( [Data] ) VALUES (?)");
    CSQLiteStatement name = db.CompileStatement(
        "INSERT INTO [Name] ([Name], [SymbolID], [Type], [Reference], [ppp], [Description], "
        "[SimFile], [ShowName], [ShowRef], [DefRotate]) VALUES (?,?,0,'U?',1,?,?,1,1,0)");
    CSQLiteStatement attribute = db.CompileStatement(
        "INSERT INTO [Attribute] ([NameID], [AttName], [AttValue], [AttID]) VALUES (?,?,?,?)");
    const std::string drawing(2048, 'x');
    const wchar_t* kinds[] = {L"Quad NAND gate", L"数码管 LED digit", L"EEPROM 存储器",
                              L"Stepper motor driver", L"液晶 LCD module"};
    for (int i = 0; i < kSymbols; ++i) {
      symbol.BindBlob(1, drawing);
      symbol.Execute();
      name.Bind(1, platform::FormatW(L"KX%04d", i));
      name.Bind(2, static_cast<int>(db.LastRowId()));
      name.Bind(3, kinds[i % 5]);
      name.Bind(4, i % 3 == 0 ? L"Model.dll" : L"");
      name.Execute();
      const int nameId = static_cast<int>(db.LastRowId());
      for (int a = 1; a <= 6; ++a) {
        attribute.Bind(1, nameId);
        attribute.Bind(2, L"Field");
        attribute.Bind(3, L"Value");
        attribute.Bind(4, a);
        attribute.Execute();
      }
    }
    db.Execute("COMMIT TRANSACTION");
  }
  ~BenchLibrary() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::wstring& path() const { return path_; }

 private:
  std::filesystem::path dir_;
  std::wstring path_;
};

const BenchLibrary& Library() {
  static const BenchLibrary library;
  return library;
}

// A library that reports nowhere: the benchmark library opens cleanly.
class QuietHost final : public ILibraryHost {
 public:
  platform::IUserMessages& Messages() override { return messages_; }
  void ShowWaitCursor(bool) override {}
  void RefreshFinder() override {}

 private:
  platform::RecordingUserMessages messages_;
};

// The finder's result list: the lines and their item values.
class LineList final : public IListControl {
 public:
  void ResetContent() override { lines.clear(); }
  int AddString(std::wstring_view text) override {
    lines.emplace_back(text);
    return static_cast<int>(lines.size() - 1);
  }
  void InsertString(int index, std::wstring_view text) override {
    lines.emplace(lines.begin() + index, text);
  }
  void SetItemData(int, uintptr_t) override {}
  void SetCurSel(int) override {}

  std::vector<std::wstring> lines;
};

void BM_OpenLibrary(benchmark::State& state) {
  const std::wstring& path = Library().path();
  QuietHost host;
  for (auto _ : state) {
    CLibrarySQLite library(host);
    if (!library.Open(path)) state.SkipWithError("the library did not open");
    benchmark::DoNotOptimize(library.NameSets);
  }
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond);

// The finder's match list for a one-letter search, emptied as the finder
// does before each search.
void BM_FillMatchListOneLetter(benchmark::State& state) {
  QuietHost host;
  CLibrarySQLite library(host);
  if (!library.Open(Library().path())) state.SkipWithError("the library did not open");
  LineList list;
  for (auto _ : state) {
    list.ResetContent();
    library.FillMatchList(L"", L"a", list, 0);
    benchmark::DoNotOptimize(list.lines);
  }
  state.counters["matches"] = static_cast<double>(list.lines.size());
}
BENCHMARK(BM_FillMatchListOneLetter)->Unit(benchmark::kMillisecond);

// The finder over the library as the only open one: each keystroke
// narrows or widens the search text and lists the matches of all libraries.
void BM_FinderKeystroke(benchmark::State& state) {
  QuietHost host;
  auto& library = OpenLibraries.emplace_back(std::make_unique<CLibrarySQLite>(host));
  if (!library->Open(Library().path())) state.SkipWithError("the library did not open");
  CFinderModel finder;
  finder.SearchAllLibraries();
  const wchar_t* typed[] = {L"k", L"kx", L"kx1", L"kx12", L"kx1", L"kx"};
  size_t keystroke = 0;
  for (auto _ : state) {
    finder.SetSearchText(typed[keystroke++ % std::size(typed)]);
    benchmark::DoNotOptimize(finder.Results().GetCount());
  }
  FreeOpenLibraries();
}
BENCHMARK(BM_FinderKeystroke)->Unit(benchmark::kMillisecond);

// The preview of the bundled character LCD in a box of 400 x 300 pixels:
// the symbol made from the library, its part measured and drawn.
void BM_DrawPreview(benchmark::State& state) {
  QuietHost host;
  CLibrarySQLite library(host);
  if (!library.Open(platform::Utf8ToWide(std::string(KESTROLIN_BIN_DIR) + "/library/LCD")) ||
      library.NameSets.empty()) {
    state.SkipWithError("no bundled LCD library");
    return;
  }
  library.RelinkRecords();
  LibraryNameRecord* record = &library.NameSets.begin()->second.Records.front();
  auto canvas = CairoCanvas::CreateImage(400, 300);
  for (auto _ : state) {
    DrawSymbolPreview(*canvas, {0, 0, 400, 300}, record, 0);
    canvas->Flush();
  }
}
BENCHMARK(BM_DrawPreview)->Unit(benchmark::kMillisecond);

const bench::Check kOpen("opening a library of 5,000 symbols", [](const bench::Results& r) {
  if (!r.Has("BM_OpenLibrary")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_OpenLibrary") * 1e3, 200, "ms");
});

const bench::Check kFilter("a one-letter search", [](const bench::Results& r) {
  if (!r.Has("BM_FillMatchListOneLetter")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_FillMatchListOneLetter") * 1e3, 20, "ms");
});

const bench::Check kKeystroke("the finder's search per keystroke", [](const bench::Results& r) {
  if (!r.Has("BM_FinderKeystroke")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_FinderKeystroke") * 1e3, 5, "ms");
});

const bench::Check kPreview("one finder preview", [](const bench::Results& r) {
  if (!r.Has("BM_DrawPreview")) return bench::NotRun();
  return bench::AtMost(r.Seconds("BM_DrawPreview") * 1e3, 10, "ms");
});

}  // namespace

KESTROLIN_BENCH_MAIN()
