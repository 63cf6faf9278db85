// A symbol library of 5,000 symbols: opening it (every name loaded) and
// filling a match list for a one-letter search. Goals: open < 200 ms,
// filter < 20 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/symbol_library_file.h"
#include "platform/format.h"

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

void BM_OpenLibrary(benchmark::State& state) {
  const std::wstring& path = Library().path();
  for (auto _ : state) {
    CSymbolLibraryFile file;
    NameSetMap sets;
    file.LoadNames(path, sets, nullptr);
    benchmark::DoNotOptimize(sets);
  }
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond);

// The match list: symbols from the highest SymbolID down, each matching name
// as "[Name] Description".
void BM_FillMatchListOneLetter(benchmark::State& state) {
  CSymbolLibraryFile file;
  NameSetMap sets;
  file.LoadNames(Library().path(), sets, nullptr);
  size_t matches = 0;
  for (auto _ : state) {
    std::vector<std::wstring> lines;
    for (auto set = sets.rbegin(); set != sets.rend(); ++set) {
      for (const LibraryNameRecord& record : set->second.Records) {
        if (record.Matches(L"a")) lines.push_back(L"[" + record.Name + L"] " + record.Description);
      }
    }
    matches = lines.size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_FillMatchListOneLetter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
