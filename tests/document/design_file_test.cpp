#include "document/kestrolin_multi_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/archive_exception.h"
#include "document/kestrolin_doc.h"
#include "document/symbol_record.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "platform/version_text.h"
#include "schematic/draw_method.h"
#include "schematic/draw_text_base.h"
#include "schematic/list_of_fonts.h"
#include "tests/document/sheet_test_support.h"

namespace {

namespace fs = std::filesystem;
using sheet_testing::RecordingShell;
using sheet_testing::TestBox;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

constexpr rlimit kNoLimit{RLIM_INFINITY, RLIM_INFINITY};

std::wstring Wide(const fs::path& path) { return platform::Utf8ToWide(path.string()); }

class DesignFile : public ::testing::Test {
 protected:
  DesignFile() {
    std::string pattern = (fs::temp_directory_path() / "kestrolin-design-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  ~DesignFile() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // A design of sheets with the given names.
  std::unique_ptr<CKestrolinMultiDoc> Design(std::initializer_list<const wchar_t*> names) {
    auto design = std::make_unique<CKestrolinMultiDoc>(&shell);
    for (const wchar_t* name : names) {
      design->sheets.push_back(std::make_unique<CKestrolinDoc>(design.get()));
      design->sheets.back()->SetName(name);
    }
    return design;
  }
  // Opens `path` in a new design document; null when it did not open.
  std::unique_ptr<CKestrolinMultiDoc> Open(const fs::path& path) {
    auto design = std::make_unique<CKestrolinMultiDoc>(&shell);
    if (!design->OnOpenDocument(Wide(path))) return nullptr;
    return design;
  }
  // The names in the test's folder (or a sub-folder of it).
  std::set<std::string> FileNames(const char* sub = "") const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / sub))
      names.insert(entry.path().filename().string());
    return names;
  }
  std::vector<std::wstring> SheetNames(const CKestrolinMultiDoc& design) {
    std::vector<std::wstring> names;
    for (const auto& sheet : design.sheets) names.push_back(sheet->GetName());
    return names;
  }

  fs::path folder;
  RecordingShell shell;
};

TEST_F(DesignFile, StartsWithTheDeclarationAndTheProgramsComment) {
  auto design = Design({L"Main"});
  const fs::path file = folder / "a.dsn";
  ASSERT_TRUE(design->DoSave(Wide(file), true));
  const std::string text = ReadFile(file);
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "\r\n<!--This file was written by Kestrolin " +
      platform::WideToUtf8(GetVersionText()) +
      " Production Release\nIf you wish to view this file \ndownload the executable.-->\r\n"
      "<KestrolinSheets>\r\n\t<Kestrolin>\r\n\t\t<NAME>Main</NAME>\r\n";
  EXPECT_EQ(text.substr(0, expected.size()), expected);
  EXPECT_TRUE(text.ends_with("\t</Kestrolin>\r\n</KestrolinSheets>\r\n"));
}

TEST(VersionText, HasTwoDigitMinorAndBuildNumbers) {
  const std::wstring version = GetVersionText();
  ASSERT_GE(version.size(), 7u);
  const size_t dot = version.find(L'.');
  EXPECT_EQ(version.substr(dot + 3, 1), L".");
  EXPECT_EQ(version.size(), dot + 6);
}

TEST_F(DesignFile, SheetsReadBackInOrderAndWriteBackTheSameBytes) {
  auto design = Design({L"One", L"Two", L"Three"});
  design->sheets[1]->settings.title = L"R&D";
  const fs::path file = folder / "three.dsn";
  ASSERT_TRUE(design->DoSave(Wide(file), true));
  EXPECT_EQ(design->GetPathName(), Wide(file));
  EXPECT_EQ(FileNames(), (std::set<std::string>{"three.dsn"}));

  auto read = Open(file);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(SheetNames(*read), (std::vector<std::wstring>{L"One", L"Two", L"Three"}));
  EXPECT_EQ(read->sheets[1]->settings.title, L"R&D");
  EXPECT_EQ(read->GetPathName(), Wide(file));
  EXPECT_EQ(read->GetTitle(), L"three.dsn");
  EXPECT_FALSE(read->IsModified());
  ASSERT_TRUE(read->DoSave(Wide(folder / "again.dsn"), false));
  EXPECT_EQ(ReadFile(folder / "again.dsn"), ReadFile(file));
  EXPECT_EQ(read->GetPathName(), Wide(file));
}

TEST_F(DesignFile, SavingReplacesTheFileInsteadOfWritingIntoIt) {
  const fs::path file = folder / "a.dsn";
  WriteFile(file, "old");
  fs::create_hard_link(file, folder / "link.dsn");
  auto design = Design({L"New"});
  ASSERT_TRUE(design->DoSave(Wide(file), true));
  EXPECT_NE(ReadFile(file).find("<NAME>New</NAME>"), std::string::npos);
  EXPECT_EQ(ReadFile(folder / "link.dsn"), "old");
}

TEST_F(DesignFile, FailedWriteLeavesThePreviousFileAndSaysSo) {
  const fs::path file = folder / "a.dsn";
  WriteFile(file, "previous design");
  auto design = Design({L"One", L"Two", L"Three"});
  design->SetModifiedFlag(1);
  // A file-size limit makes the write of the temporary file fail; it must
  // not end the process.
  const auto saveOverTheLimit = [&] {
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved = design->DoSave(Wide(file), true);
    ::setrlimit(RLIMIT_FSIZE, &kNoLimit);
    const bool reported = shell.errors.size() == 1 &&
                          shell.errors[0].find(L"无法保存文档。") == 0 &&
                          shell.errors[0].find(L"File too large") != std::wstring::npos &&
                          shell.errors[0].ends_with(L"a.dsn”没有改动。");
    std::_Exit(!saved && reported && ReadFile(file) == "previous design" &&
                       FileNames() == std::set<std::string>{"a.dsn"} &&
                       design->IsModified() && design->GetPathName().empty()
                   ? 0
                   : 1);
  };
  EXPECT_EXIT(saveOverTheLimit(), ::testing::ExitedWithCode(0), "");
}

// The temporary file has a name of its own: files of the user's beside the
// design, whatever their names, are neither removed nor written through.
TEST_F(DesignFile, SavingTouchesNoOtherFileBesideTheDesign) {
  const fs::path file = folder / "a.dsn";
  WriteFile(file, "previous design");
  WriteFile(folder / "a.dsn.new", "the user's own file");
  WriteFile(folder / "victim", "someone else's file");
  fs::create_symlink(folder / "victim", folder / "a.dsn.old");
  auto design = Design({L"New"});
  ASSERT_TRUE(design->DoSave(Wide(file), true));
  EXPECT_NE(ReadFile(file).find("<NAME>New</NAME>"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
  EXPECT_EQ(ReadFile(folder / "a.dsn.new"), "the user's own file");
  EXPECT_EQ(ReadFile(folder / "victim"), "someone else's file");
  EXPECT_EQ(FileNames(), (std::set<std::string>{"a.dsn", "a.dsn.new", "a.dsn.old", "victim"}));
}

TEST_F(DesignFile, SavingKeepsThePermissionsAndSavesThroughALink) {
  fs::create_directory(folder / "real");
  const fs::path target = folder / "real" / "b.dsn";
  WriteFile(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real/b.dsn", folder / "a.dsn");
  auto design = Design({L"New"});
  ASSERT_TRUE(design->DoSave(Wide(folder / "a.dsn"), true));
  EXPECT_TRUE(fs::is_symlink(folder / "a.dsn"));
  EXPECT_NE(ReadFile(target).find("<NAME>New</NAME>"), std::string::npos);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(design->GetPathName(), Wide(folder / "a.dsn"));
  EXPECT_EQ(FileNames("real"), (std::set<std::string>{"b.dsn"}));
}

TEST_F(DesignFile, WhatIsNotARegularFileIsNeverReplaced) {
  ::mkfifo((folder / "pipe.dsn").c_str(), 0600);
  fs::create_directory(folder / "folder.dsn");
  fs::create_symlink("/dev/null", folder / "null.dsn");
  for (const char* name : {"pipe.dsn", "folder.dsn", "null.dsn"}) {
    shell.errors.clear();
    const auto before = fs::symlink_status(folder / name).type();
    auto design = Design({L"New"});
    EXPECT_FALSE(design->DoSave(Wide(folder / name), true)) << name;
    EXPECT_EQ(fs::symlink_status(folder / name).type(), before) << name;
    ASSERT_EQ(shell.errors.size(), 1u) << name;
    EXPECT_NE(shell.errors[0].find(L"not a regular file"), std::wstring::npos) << name;
  }
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

// A stream that takes `room` bytes and then fails as a full disk does.
class FailingStream : public CStreamMemory {
 public:
  explicit FailingStream(int bytes) : room(bytes) {}
  void Write(const void* data, int count) override {
    if (count > room)
      throw CArchiveException(CArchiveException::ioError, "archive: write failed: disk full");
    room -= count;
    CStreamMemory::Write(data, count);
  }
  int room;
};

TEST_F(DesignFile, WriteErrorsReachTheCallerOfTheSheetWriter) {
  auto design = Design({L"One", L"Two"});
  FailingStream stream(3000);
  CXMLWriter writer(stream);
  EXPECT_FALSE(design->WriteDesignXml(writer));
  ASSERT_EQ(shell.errors.size(), 1u);
  EXPECT_EQ(shell.errors[0], L"archive: write failed: disk full");

  FailingStream sheetStream(500);
  CXMLWriter sheetWriter(sheetStream);
  CKestrolinDoc& sheet = *design->sheets[0];
  EXPECT_THROW(sheet.WriteSheetXml(sheetWriter, sheet.ListObjects(false), true, false, true, false),
               CArchiveException);
}

TEST_F(DesignFile, SavingWritesOnlyTheResourcesInUse) {
  auto design = Design({L"One"});
  CKestrolinDoc& sheet = *design->sheets[0];
  const int16_t dashed = AddLineStyle(sheet.options.styles, PENDATA{1, 3, 0xFF});
  std::unique_ptr<CDrawingObject> box =
      std::make_unique<TestBox>(&sheet, Point{}, Point{5, 5}, dashed);
  sheet.AddObject(box);
  ASSERT_TRUE(design->DoSave(Wide(folder / "a.dsn"), true));
  EXPECT_NE(ReadFile(folder / "a.dsn").find("<STYLE id='2'>"), std::string::npos);
  sheet.DeleteObject(sheet.objects.begin());
  ASSERT_TRUE(design->DoSave(Wide(folder / "a.dsn"), true));
  EXPECT_EQ(ReadFile(folder / "a.dsn").find("<STYLE"), std::string::npos);
}

// Face, height and weight of the font the first text of part `part` of the
// sheet's first component is drawn with.
using FontSeen = std::tuple<std::wstring, int32_t, int32_t>;
FontSeen PartTextFont(const CKestrolinDoc& sheet, int32_t part) {
  const auto* component = dynamic_cast<const CDrawMethod*>(sheet.objects.front().get());
  if (component == nullptr) return {};
  DrawingObjectList drawing;
  component->GetSymbol()->GetPartGraphics(part, false, drawing);
  for (const CDrawingObject* object : drawing) {
    if (const auto* text = dynamic_cast<const CDrawTextBase*>(object)) {
      const LOGFONTW& font = ResolveEntry(sheet.options.fonts, text->font).font;
      return {font.lfFaceName, font.lfHeight, font.lfWeight};
    }
  }
  return {};
}

// The component shows part 0; only its part 1 holds a text, in a font no
// other object uses. Saving keeps that font whichever part is placed.
TEST_F(DesignFile, SavingKeepsTheFontsOfTheSymbolPartsNotShown) {
  const FontSeen bold{L"DejaVu Serif", -17, 700};
  auto design = Open(fs::path(KESTROLIN_FIXTURES_DIR) / "sheets" / "two_part_font.dsn");
  ASSERT_NE(design, nullptr);
  ASSERT_EQ(PartTextFont(*design->sheets[0], 1), bold);
  ASSERT_TRUE(design->DoSave(Wide(folder / "part0.dsn"), true));
  auto read = Open(folder / "part0.dsn");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(PartTextFont(*read->sheets[0], 1), bold);

  auto& component = dynamic_cast<CDrawMethod&>(*read->sheets[0]->objects.front());
  component.part = 1;
  ASSERT_TRUE(read->DoSave(Wide(folder / "part1.dsn"), true));
  auto again = Open(folder / "part1.dsn");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(PartTextFont(*again->sheets[0], 1), bold);
}

TEST_F(DesignFile, SaveAsProposesANameFromTheTitle) {
  auto design = Design({L"One"});
  design->SetTitle(L"Plan:1");
  shell.answer = Wide(folder / "b");
  ASSERT_TRUE(design->DoSave(L"", true));
  ASSERT_EQ(shell.prompts.size(), 1u);
  EXPECT_EQ(shell.prompts[0].path, L"Plan.dsn");
  EXPECT_EQ(shell.prompts[0].title, L"Save");
  EXPECT_EQ(shell.prompts[0].filter, L"Kestrolin (*.dsn)|*.dsn|All files (*.*)|*.*||");
  EXPECT_TRUE(fs::exists(folder / "b.dsn"));
  EXPECT_EQ(design->GetPathName(), Wide(folder / "b.dsn"));
  EXPECT_EQ(design->GetTitle(), L"b.dsn");

  shell.answer.reset();
  EXPECT_FALSE(design->DoSave(L"", false));
  EXPECT_EQ(shell.prompts[1].path, Wide(folder / "b.dsn"));
  EXPECT_EQ(shell.prompts[1].title, L"Save As");
}

TEST_F(DesignFile, AfterSavingAnUndoneAdditionLeavesTheDocumentUnmodified) {
  auto design = Design({L"One"});
  ASSERT_TRUE(design->DoSave(Wide(folder / "a.dsn"), true));
  CKestrolinDoc& sheet = *design->sheets[0];
  std::unique_ptr<CDrawingObject> box = std::make_unique<TestBox>(&sheet, Point{}, Point{5, 5});
  sheet.StartUndoStep();
  sheet.AddObject(box);
  EXPECT_TRUE(design->IsModified());
  sheet.Undo(false);
  EXPECT_FALSE(design->IsModified());
}

TEST_F(DesignFile, SheetsRootSkipsOtherChildren) {
  WriteFile(folder / "a.dsn",
            "<KestrolinSheets><Kestrolin><NAME>A</NAME></Kestrolin><DETAILS><TITLE>x</TITLE>"
            "</DETAILS><Extra/><Kestrolin><NAME>B</NAME></Kestrolin></KestrolinSheets>");
  auto design = Open(folder / "a.dsn");
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(SheetNames(*design), (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(design->GetPathName(), Wide(folder / "a.dsn"));
}

TEST_F(DesignFile, FailedLoadsOpenOneEmptyUntitledSheet) {
  for (const char* text : {"<Design><Kestrolin><NAME>A</NAME></Kestrolin></Design>",
                           "<KestrolinSheets><DETAILS/></KestrolinSheets>",
                           "<Kestrolin><NAME>No objects</NAME></Kestrolin>"}) {
    WriteFile(folder / "a.dsn", text);
    auto design = Open(folder / "a.dsn");
    ASSERT_NE(design, nullptr) << text;
    EXPECT_EQ(SheetNames(*design), (std::vector<std::wstring>{L""})) << text;
    EXPECT_EQ(design->GetPathName(), L"") << text;
    EXPECT_EQ(design->GetTitle(), L"a.dsn");
  }
  EXPECT_TRUE(shell.errors.empty());
}

TEST_F(DesignFile, ErrorInASheetOpensWhatWasReadAsAModifiedCopy) {
  WriteFile(folder / "a.dsn",
            "<KestrolinSheets>\n<Kestrolin><NAME>A</NAME><JUNCTION pos='1,1'/></Kestrolin>\n"
            "<Kestrolin><NAME>B</NAME><JUNCTION pos='2,2'/>\n<DETAILS><TITLE>x</DETAILS>\n"
            "</Kestrolin>\n<Kestrolin><NAME>C</NAME></Kestrolin></KestrolinSheets>");
  auto design = Open(folder / "a.dsn");
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(SheetNames(*design), (std::vector<std::wstring>{L"A", L"B"}));
  // The sheet with the error keeps its name but none of its objects.
  EXPECT_EQ(design->GetSheet(0)->objects.size(), 1u);
  EXPECT_TRUE(design->GetSheet(1)->objects.empty());
  EXPECT_TRUE(design->IsModified());
  EXPECT_EQ(design->GetPathName(), L"");
  // Told as a file that did not open, once, naming the file and the line.
  EXPECT_EQ(shell.errors, std::vector<std::wstring>{L"无法打开文档。\n" + Wide(folder / "a.dsn") +
                                                    L": XML parse error: The closing XML tag does not match "
                                                    L"the opening tag.\nError first detected on line #4.\n"});
}

// An error inside a sheet names the line it is on whatever ends the file's
// lines: LF, CR LF, a CR alone, or a mix with one lone CR.
TEST_F(DesignFile, AnErrorInsideASheetNamesItsLineWhateverEndsTheLines) {
  std::string lf = ReadFile(fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn");
  std::erase(lf, '\r');
  // Line 300 closes FT as FX.
  size_t line300 = 0;
  for (int line = 1; line < 300; ++line) line300 = lf.find('\n', line300) + 1;
  const size_t ft = lf.find("</FT>", line300);
  ASSERT_LT(ft, lf.find('\n', line300));
  lf.replace(ft, 5, "</FX>");
  std::string crlf;
  for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string cr = lf;
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  std::string loneCr = lf;
  size_t line200End = 0;
  for (int line = 1; line <= 200; ++line) line200End = loneCr.find('\n', line200End + (line > 1));
  loneCr[line200End] = '\r';
  for (const auto& [name, text] : {std::pair{"LF", lf}, {"CR LF", crlf}, {"CR", cr}, {"a lone CR", loneCr}}) {
    WriteFile(folder / "hello.dsn", text);
    shell.errors.clear();
    auto design = Open(folder / "hello.dsn");
    ASSERT_NE(design, nullptr) << name;
    EXPECT_EQ(design->GetPathName(), L"") << name;
    EXPECT_EQ(shell.errors,
              std::vector<std::wstring>{L"无法打开文档。\n" + Wide(folder / "hello.dsn") +
                                        L": XML parse error: The closing XML tag does not match the opening "
                                        L"tag.\nError first detected on line #300.\n"})
        << name;
  }
}

TEST_F(DesignFile, TruncatedFilesDoNotOpenAndReportTheirErrorOnce) {
  auto design = Design({L"One", L"Two"});
  ASSERT_TRUE(design->DoSave(Wide(folder / "full.dsn"), true));
  const std::string text = ReadFile(folder / "full.dsn");
  // Cut anywhere between the root's start tag and its end tag (before it,
  // nothing of a design was read: see FailedLoadsOpenOneEmptyUntitledSheet).
  const std::string root = "<KestrolinSheets>";
  for (size_t length = text.find(root) + root.size(); length <= text.rfind("</"); length += 37) {
    WriteFile(folder / "cut.dsn", text.substr(0, length));
    shell.errors.clear();
    EXPECT_EQ(Open(folder / "cut.dsn"), nullptr) << length;
    EXPECT_EQ(shell.errors.size(), 1u) << length;
  }
}

TEST_F(DesignFile, TruncatedSheetReportsTheErrorLine) {
  auto design = Design({L"One", L"Two"});
  ASSERT_TRUE(design->DoSave(Wide(folder / "full.dsn"), true));
  const std::string text = ReadFile(folder / "full.dsn");
  const size_t options = text.find("<OPTIONS>", text.find("Two"));
  // The end of the file ends the open elements with an empty name; the line
  // is the one the file ends in: after its last line feed, or in the line
  // of the indent before OPTIONS.
  const size_t lineEnd = text.rfind('\n', options) + 1;
  ASSERT_LT(lineEnd, options);
  for (const size_t length : {lineEnd, options}) {
    const std::string cut = text.substr(0, length);
    WriteFile(folder / "cut.dsn", cut);
    shell.errors.clear();
    EXPECT_EQ(Open(folder / "cut.dsn"), nullptr);
    ASSERT_EQ(shell.errors.size(), 1u);
    const auto lineFeeds = static_cast<int>(std::count(cut.begin(), cut.end(), '\n'));
    EXPECT_EQ(shell.errors[0],
              L"无法打开文档。\n" + Wide(folder / "cut.dsn") +
                  platform::FormatW(L": XML parse error: The file ends before the closing tag "
                                    L"</Kestrolin>.\nError first detected on line #%d.\n",
                                    length == lineEnd ? lineFeeds : lineFeeds + 1));
  }
}

// An XML error that ends the reading of a design is reported once, with
// the file it is in and the line where the reading stopped, the line end
// (CR LF, or a CR whose LF is missing) belonging to the line it ends; also
// when it is met inside the drawing of a symbol definition, which the
// sheet around it is reading.
TEST_F(DesignFile, AnXmlErrorIsReportedOnceNamingTheFileAndTheLineWhereReadingStopped) {
  const std::string hello = ReadFile(fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn");
  // Where line `n` (from 1) ends: at its CR.
  const auto lineEnd = [&hello](int n) {
    size_t at = 0;
    for (int line = 1; line < n; ++line) at = hello.find('\n', at) + 1;
    return hello.find('\r', at);
  };
  const size_t drawing = hello.find("<RECTANGLE", hello.find("<SYMBOLDEF"));
  ASSERT_NE(drawing, std::string::npos);
  const size_t value = hello.find("pos='", hello.find("<SYMBOL ")) + 8;
  const struct {
    const char* where;
    size_t length;
    int line;
    // What the end of the file cut.
    const wchar_t* met;
  } cases[] = {
      // "head -c 20000 examples/hello.dsn | wc -l" counts 674 line feeds.
      {"inside line 675", 20000, 675, L"The file ends inside an attribute name"},
      {"inside a symbol's drawing", drawing + 10,
       static_cast<int>(std::count(hello.begin(), hello.begin() + drawing, '\n')) + 1,
       L"The file ends inside a tag name"},
      {"inside an attribute's value", value,
       static_cast<int>(std::count(hello.begin(), hello.begin() + value, '\n')) + 1,
       L"The file ends inside an attribute value"},
      {"after the CR ending line 400", lineEnd(400) + 1, 400, L"The file ends before the closing tag </FIELD>"},
      {"after the CR LF ending line 400", lineEnd(400) + 2, 400, L"The file ends before the closing tag </FIELD>"},
  };
  for (const auto& c : cases) {
    WriteFile(folder / "cut.dsn", hello.substr(0, c.length));
    shell.errors.clear();
    EXPECT_EQ(Open(folder / "cut.dsn"), nullptr) << c.where;
    EXPECT_EQ(shell.errors,
              std::vector<std::wstring>{L"无法打开文档。\n" + Wide(folder / "cut.dsn") +
                                        platform::FormatW(L": XML parse error: %s.\nError first detected "
                                                          L"on line #%d.\n",
                                                          c.met, c.line)})
        << c.where;
  }
}

// A design whose simulation parameters lie beyond what 仿真参数 allows
// opens with them in range, a line for each naming the file, and is
// marked: it no longer holds what its file does.
TEST_F(DesignFile, ParametersOutOfRangeOpenInRangeToldAndMarked) {
  std::string text = ReadFile(fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn");
  using Change = std::pair<std::string, std::string>;
  for (const auto& [from, to] : {Change{"<SIMREFRESH>100<", "<SIMREFRESH>99999999<"},
                                 Change{"<SIMECOUNT>10<", "<SIMECOUNT>2147483648<"}}) {
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
  }
  WriteFile(folder / "fast.dsn", text);
  auto design = Open(folder / "fast.dsn");
  ASSERT_NE(design, nullptr);
  EXPECT_TRUE(shell.errors.empty());
  const std::wstring file = Wide(folder / "fast.dsn");
  EXPECT_EQ(shell.statuses,
            (std::vector<std::wstring>{
                file + L": SIMECOUNT 的值“2147483648”超出了仿真参数的范围（1 到 99999），读作 99999。",
                file + L": SIMREFRESH 的值“99999999”超出了仿真参数的范围（1 到 99999），读作 99999。"}));
  EXPECT_EQ(design->GetSheet(0)->options.SimRefreshInterval, 99999);
  EXPECT_EQ(design->GetSheet(0)->options.SimExecCountPerTime, 99999);
  EXPECT_EQ(design->GetPathName(), file);
  EXPECT_TRUE(design->IsModified());
  // No undo leads back to what the file holds.
  CKestrolinDoc& sheet = *design->GetSheet(0);
  std::unique_ptr<CDrawingObject> box = std::make_unique<TestBox>(&sheet, Point{}, Point{5, 5});
  sheet.StartUndoStep();
  sheet.AddObject(box);
  sheet.Undo(false);
  EXPECT_TRUE(design->IsModified());
  // The examples hold values in range: they open unmarked, with nothing to tell.
  shell.statuses.clear();
  for (const auto& entry : fs::directory_iterator(fs::path(KESTROLIN_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".dsn") continue;
    auto example = Open(entry.path());
    ASSERT_NE(example, nullptr) << entry.path();
    EXPECT_FALSE(example->IsModified()) << entry.path();
  }
  EXPECT_TRUE(shell.statuses.empty());
}

// Every design that opens can be saved: text above U+10FFFF (the 4- to
// 6-byte forms glibc decodes) is read as U+FFFD, as other bad UTF-8 is.
TEST_F(DesignFile, TextAboveUnicodeOpensAsReplacementAndSaves) {
  WriteFile(folder / "a.dsn",
            "<KestrolinSheets><Kestrolin><NAME>A\xF4\x90\x80\x80</NAME></Kestrolin>"
            "<Kestrolin><NAME>\xF8\x88\x80\x80\x80" "B</NAME></Kestrolin></KestrolinSheets>");
  auto design = Open(folder / "a.dsn");
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(SheetNames(*design), (std::vector<std::wstring>{L"A\uFFFD", L"\uFFFDB"}));
  ASSERT_TRUE(design->DoSave(Wide(folder / "b.dsn"), false));
  EXPECT_TRUE(shell.errors.empty());
  EXPECT_NE(ReadFile(folder / "b.dsn").find("<NAME>A\xEF\xBF\xBD</NAME>"), std::string::npos);
}

// A file whose line never ends (binary data that reads on) is refused
// before the line fills the memory.
TEST_F(DesignFile, AFileWithAnEndlessLineDoesNotOpen) {
  EXPECT_EQ(Open("/proc/self/pagemap"), nullptr);
  ASSERT_EQ(shell.errors.size(), 1u);
  EXPECT_EQ(shell.errors[0], L"无法打开文档。\n/proc/self/pagemap: XML parse error: A line is longer "
                             L"than 16 MB.\nError first detected on line #1.\n");
}

// The writer escapes an apostrophe as six bytes: a name read from a line
// within the reader's limit is written as a longer line, which must read
// back all the same.
TEST_F(DesignFile, ADesignWithALineLongerThanSixteenMegabytesOpensAgain) {
  const std::wstring name(3 << 20, L'\'');
  auto design = Design({name.c_str(), L"Two"});
  ASSERT_TRUE(design->DoSave(Wide(folder / "long.dsn"), true));
  ASSERT_GT(fs::file_size(folder / "long.dsn"), size_t{18} << 20);
  auto read = Open(folder / "long.dsn");
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(shell.errors.empty());
  EXPECT_EQ(SheetNames(*read), (std::vector<std::wstring>{name, L"Two"}));
  EXPECT_EQ(read->GetPathName(), Wide(folder / "long.dsn"));
}

// A pipe chosen as a design is refused at once, named, rather than waited
// on for good.
TEST_F(DesignFile, APipeIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo((folder / "pipe.dsn").c_str(), 0600), 0);
  EXPECT_EQ(Open(folder / "pipe.dsn"), nullptr);
  ASSERT_EQ(shell.errors.size(), 1u);
  EXPECT_EQ(shell.errors[0],
            L"无法打开文档。\n" + Wide(folder / "pipe.dsn") + L": not a regular file");
}

// 83 Chinese characters and ".dsn" are 253 bytes: the design opens, and
// saves in place as any other.
TEST_F(DesignFile, ADesignWithALongNameSavesInPlace) {
  std::wstring name;
  for (int i = 0; i < 83; ++i) name += L"图";
  const fs::path file = folder / platform::WideToUtf8(name + L".dsn");
  ASSERT_TRUE(Design({L"Old"})->DoSave(Wide(file), true));
  auto design = Open(file);
  ASSERT_NE(design, nullptr);
  design->GetSheet(0)->SetName(L"New");
  ASSERT_TRUE(design->DoSave(design->GetPathName(), true));
  EXPECT_TRUE(shell.errors.empty());
  EXPECT_NE(ReadFile(file).find("<NAME>New</NAME>"), std::string::npos);
  EXPECT_EQ(FileNames(), std::set<std::string>{file.filename().string()});
}

TEST_F(DesignFile, MissingFileDoesNotOpen) {
  EXPECT_EQ(Open(folder / "none.dsn"), nullptr);
  ASSERT_EQ(shell.errors.size(), 1u);
  EXPECT_NE(shell.errors[0].find(L"无法打开文档。\n"), std::wstring::npos);
}

TEST_F(DesignFile, GetSheetFallsBackToTheFirstSheet) {
  auto design = Design({L"One", L"Two"});
  EXPECT_EQ(design->GetSheet(1)->GetName(), L"Two");
  EXPECT_EQ(design->GetSheet(2)->GetName(), L"One");
  EXPECT_EQ(design->GetSheet(-1)->GetName(), L"One");
  design->SetActiveSheetIndex(7);
  EXPECT_EQ(design->GetActiveSheet()->GetName(), L"One");
  CKestrolinMultiDoc empty;
  EXPECT_EQ(empty.GetActiveSheet(), nullptr);
}

}  // namespace
