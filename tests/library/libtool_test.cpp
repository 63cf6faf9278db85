/*
 * Runs the libtool program through the shell and checks its exit status, its two output streams
 * and the files it leaves behind. Inputs are made by the test, either through the library and
 * document classes or as XML text, and the resulting libraries are read back with the sqlite3
 * shell. Expected statuses are 0 for success, 1 for a command that failed and 2 for an unknown
 * command. Much of the second half is about compile, which must either put a complete library in
 * place or leave the folder as it was.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "library/library_sqlite.h"
#include "schematic/draw_pin.h"
#include "library_recording.h"
#include "library_test_support.h"
#include "tests/platform/config_dir.h"

namespace {

using library_test::ReadFileBytes;
using library_test::RunSqlite3;
using library_test::TempDir;

// What one run of libtool left: its exit status and the full text of both streams.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// args goes to the shell as it stands, so callers put paths in single quotes. Both streams are
// caught in files inside dir, overwritten by each run; tests that list the folder therefore find
// "stdout" and "stderr" there.
Outcome Libtool(const TempDir& dir, const std::string& args) {
  const std::filesystem::path out = dir.path() / "stdout";
  const std::filesystem::path err = dir.path() / "stderr";
  const std::string command = std::string(KESTROLIN_BIN_DIR) + "/libtool " + args + " > '" +
                              out.string() + "' 2> '" + err.string() + "'";
  const int status = std::system(command.c_str());
  return {WEXITSTATUS(status), ReadFileBytes(out), ReadFileBytes(err)};
}

TEST(Libtool, CreateWritesTheSchemaInUtf16le) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "new.lib";
  EXPECT_EQ(Libtool(dir, "create '" + file.string() + "'").status, 0);
  EXPECT_EQ(RunSqlite3(file, "PRAGMA encoding;"), "UTF-16le\n");
  // The sort is by byte value, so the index with its small "i" follows the capitalised tables.
  EXPECT_EQ(RunSqlite3(file, "SELECT name FROM sqlite_master ORDER BY name;"),
            "Attribute\nName\nSymbol\nidx_NameID\n");
  // A second create must fail on the tables already there. Its message names the library without
  // ".lib" and has one line feed added at the end.
  const Outcome again = Libtool(dir, "create '" + file.string() + "'");
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "未能创建库“" + (dir.path() / "new").string() + "”：数据库出错。\r\n\r\n" +
                           "Cannot create library " + (dir.path() / "new").string() +
                           ".\r\nSQLITE_ERROR[1]: table [Name] already exists\n");
}

TEST(Libtool, ListShowsTheFinderLinesForAFilter) {
  TempDir dir;
  // This library stays open in the test's process while libtool reads the same file from its own.
  library_test::RecordingHost host;
  CLibrarySQLite library(host);
  ASSERT_TRUE(library.Create(library_test::Wide(dir.path() / "parts")));
  // The second name is not ASCII, which checks the way from UTF-16 in the file to UTF-8 on
  // libtool's output.
  for (const wchar_t* name : {L"74HC00", L"数码管"}) {
    CLibraryStoreNameSet set;
    LibraryNameRecord& record = set.Records.emplace_back();
    record.Name = name;
    record.Description = L"Quad NAND";
    // The drawing callback writes nothing, since a listing needs only the names.
    ASSERT_TRUE(library.StoreSymbol(set, [](CXMLWriter&) {}, CSymbolLibraryFile::NameInsert::Add));
  }
  const std::string file = "'" + (dir.path() / "parts.lib").string() + "'";
  // The symbol stored last is listed first.
  EXPECT_EQ(Libtool(dir, "list " + file).out, "[数码管] Quad NAND\n[74HC00] Quad NAND\n");
  // The filter finds 74HC00 from lower case.
  EXPECT_EQ(Libtool(dir, "list " + file + " 74hc").out, "[74HC00] Quad NAND\n");
  EXPECT_EQ(Libtool(dir, "list " + file + " absent").out, "");
}

TEST(Libtool, ListOfAMissingLibraryFailsWithoutCreatingIt) {
  TempDir dir;
  const Outcome outcome = Libtool(dir, "list '" + (dir.path() / "none.lib").string() + "'");
  EXPECT_EQ(outcome.status, 1);
  // Only the start is compared; the path and the database's words follow it.
  EXPECT_TRUE(outcome.err.starts_with("Cannot open library ")) << outcome.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.lib"));
  // An unknown command gives 2, which sets it apart from a known one that failed.
  EXPECT_EQ(Libtool(dir, "bogus").status, 2);
}

// A design of two sheets, each with one pin, saved as the editor saves.
void SaveTwoSheetDesign(const std::filesystem::path& file) {
  CKestrolinMultiDoc design;
  design.OnNewDocument();
  // OnNewDocument provides the first sheet; this adds the second, with the design as its parent.
  design.sheets.push_back(std::make_unique<CKestrolinDoc>(&design));
  for (const wchar_t* name : {L"IN", L"OUT"}) {
    // Chosen by first letter: "IN" goes on sheet 0 and "OUT" on sheet 1.
    CKestrolinDoc& sheet = name[0] == L'I' ? *design.sheets[0] : *design.sheets[1];
    auto pin = std::make_unique<CDrawPin>(&sheet);
    pin->name = name;
    pin->awaitingFirstClick = false;
    pin->UpdateEndPoint();
    // AddObject takes a reference to a base-class pointer, so the pin needs a named variable of
    // that type and cannot be passed directly.
    std::unique_ptr<CDrawingObject> object = std::move(pin);
    sheet.AddObject(object);
  }
  // On failure this leaves only the helper; the calling test goes on without a file.
  ASSERT_TRUE(design.DoSave(library_test::Wide(file), false));
}

TEST(Libtool, StoreExportAndStoreAgainKeepOneSymbolAndTheSameDesign) {
  // Set before the first run, because libtool inherits the environment of this process.
  library_test::PinFontsForSheets();
  testing_support::ConfigDir config;
  TempDir dir;
  const std::filesystem::path file = dir.path() / "parts.lib";
  const std::string lib = "'" + file.string() + "'";
  ASSERT_EQ(Libtool(dir, "create " + lib).status, 0);
  std::filesystem::create_directories(dir.path() / "in");
  std::filesystem::create_directories(dir.path() / "out");
  // The component is named after the file, without its extension. Both files are called BUF.dsn,
  // in separate folders, so that storing the exported one meets the same component again.
  const std::filesystem::path in = dir.path() / "in" / "BUF.dsn";
  const std::filesystem::path out = dir.path() / "out" / "BUF.dsn";
  SaveTwoSheetDesign(in);

  const Outcome stored = Libtool(dir, "store " + lib + " '" + in.string() + "'");
  ASSERT_EQ(stored.status, 0) << stored.err;
  // The tool fills in "New symbol" as the description.
  EXPECT_EQ(Libtool(dir, "list " + lib).out, "[BUF] New symbol\n");
  // ppp holds the number of sheets, 2 for this design.
  EXPECT_EQ(RunSqlite3(file, "SELECT Name, ppp FROM Name;"), "BUF|2\n");
  // As hex digits the drawing passes through the shell's text output unchanged and can be compared
  // later.
  const std::string drawing = RunSqlite3(file, "SELECT hex(Data) FROM Symbol;");

  const Outcome exported = Libtool(dir, "export " + lib + " BUF '" + out.string() + "'");
  ASSERT_EQ(exported.status, 0) << exported.err;
  // Byte for byte: a trip through the library must not alter the saved design.
  EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(in));

  ASSERT_EQ(Libtool(dir, "store " + lib + " '" + out.string() + "'").status, 0);
  // The second store replaced BUF instead of adding another symbol or name.
  EXPECT_EQ(RunSqlite3(file, "SELECT count(*) FROM Symbol; SELECT count(*) FROM Name;"),
            "1\n1\n");
  // The stored drawing is the same as after the first store, so repeated trips do not drift.
  EXPECT_EQ(RunSqlite3(file, "SELECT hex(Data) FROM Symbol;"), drawing);
}

TEST(Libtool, ExportAndStoreRefuseWhatTheyCannotUse) {
  library_test::PinFontsForSheets();
  testing_support::ConfigDir config;
  TempDir dir;
  const std::string lib = "'" + (dir.path() / "parts.lib").string() + "'";
  ASSERT_EQ(Libtool(dir, "create " + lib).status, 0);
  const Outcome missing = Libtool(dir, "export " + lib + " NONE '" +
                                           (dir.path() / "x.dsn").string() + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "libtool: no component named NONE\n");
  // The component is looked up before the output is created, or else an empty file would be left
  // here.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.dsn"));

  const std::filesystem::path notDesign = dir.path() / "note.dsn";
  // Well-formed XML, but with a root element that is not a design, so the refusal is about content
  // and not syntax.
  library_test::WriteFileBytes(notDesign, "<?xml version=\"1.0\"?>\r\n<Library/>");
  const Outcome refused = Libtool(dir, "store " + lib + " '" + notDesign.string() + "'");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "libtool: " + notDesign.string() + " is not a design\n");
  // This file can be opened but fails on the first read, because address 0 is not mapped. It tests
  // a read error as distinct from a missing file.
  const Outcome unreadable = Libtool(dir, "store " + lib + " /proc/self/mem");
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_EQ(unreadable.err, "libtool: cannot read /proc/self/mem\n");
  // None of the refused stores left a name in the library.
  EXPECT_EQ(Libtool(dir, "list " + lib).out, "");
}

// A library whose drawing or attribute table cannot be read exports
// nothing: an empty design would pass for the component's drawing.
TEST(Libtool, ExportOfADamagedLibraryFailsAndWritesNothing) {
  library_test::PinFontsForSheets();
  testing_support::ConfigDir config;
  // SQL that harms a good library, and the database error expected after the prefix, or null where
  // the exact words are left open.
  struct Case {
    const char* damage;
    const char* error;
  };
  // The first case loses the drawings. The second keeps an Attribute table with a row for each
  // name but without the columns the program reads, so it fails on the columns and not on a
  // missing table.
  const Case cases[] = {
      {"DROP TABLE Symbol;", "SQLITE_ERROR[1]: no such table: Symbol"},
      {"DROP TABLE Attribute; CREATE TABLE Attribute (Other TEXT, NameID INTEGER);"
       "INSERT INTO Attribute SELECT 'x', NameID FROM Name;",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // A new folder for each case, since the damage cannot be undone.
    TempDir dir;
    const std::filesystem::path file = dir.path() / "parts.lib";
    const std::string lib = "'" + file.string() + "'";
    ASSERT_EQ(Libtool(dir, "create " + lib).status, 0);
    const std::filesystem::path in = dir.path() / "BUF.dsn";
    SaveTwoSheetDesign(in);
    ASSERT_EQ(Libtool(dir, "store " + lib + " '" + in.string() + "'").status, 0);
    // The damage comes after a successful store, so BUF is still found by name and the failure
    // lies in reading it.
    RunSqlite3(file, c.damage);
    const std::filesystem::path out = dir.path() / "out.dsn";
    const Outcome exported = Libtool(dir, "export " + lib + " BUF '" + out.string() + "'");
    EXPECT_EQ(exported.status, 1);
    const std::string prefix = "libtool: cannot read the drawing of BUF: ";
    EXPECT_TRUE(exported.err.starts_with(prefix)) << exported.err;
    if (c.error != nullptr) {
      // An exact comparison where the error is given; otherwise the prefix alone has to match.
      EXPECT_EQ(exported.err, prefix + c.error + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// A symbol source of one component with two attributes and two parts.
constexpr char kSource[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SYMBOLS>
  <COMPONENT name='GLOW' ref='G?' description='A glowing box' model='Glow.dll' param='P1'>
    <ATTRIBUTE name='Colour' type='颜色' value='0x0000FF' description='when lit'/>
    <ATTRIBUTE name='Level' type='文本' value='高' extra='x'/>
    <KestrolinSheets>
      <Kestrolin>
        <RECTANGLE a='0,0' b='10,10'/>
        <PIN pos='2,14' direction='0' length='20' number='1'>IN</PIN>
      </Kestrolin>
      <Kestrolin><ELLIPSE a='0,0' b='4,4'/></Kestrolin>
    </KestrolinSheets>
  </COMPONENT>
</SYMBOLS>
)";

TEST(Libtool, CompileStoresTheComponentsOfSymbolSources) {
  library_test::PinFontsForSheets();
  testing_support::ConfigDir config;
  TempDir dir;
  const std::filesystem::path file = dir.path() / "bundle.lib";
  const std::filesystem::path source = dir.path() / "symbol.xml";
  library_test::WriteFileBytes(source, kSource);
  // Not a database at all: compile must replace the file and not try to open it.
  library_test::WriteFileBytes(file, "an older file that is replaced");

  const Outcome compiled = Libtool(dir, "compile '" + file.string() + "' '" + source.string() + "'");
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  // The two Kestrolin elements give ppp 2. ref, description, model and param land in Reference,
  // Description, SimFile and SimExtra.
  EXPECT_EQ(RunSqlite3(file, "SELECT Name, Reference, Description, ppp, SimType, SimFile, SimExtra "
                             "FROM Name;"),
            "GLOW|G?|A glowing box|2|动态链接库|Glow.dll|P1\n");
  // IDs 1 to 6 are rows the program makes itself, partly from the COMPONENT's own attributes; the
  // ATTRIBUTE elements count from 100. Type 颜色 becomes PropAtt 3 and 文本 becomes 0. Attributes left
  // out of the source are stored as empty text: Level has extra "x" but no description.
  EXPECT_EQ(RunSqlite3(file, "SELECT AttID, AttName, AttValue, PropAtt, ShowAtt, AttExtra, "
                             "AttDescription FROM Attribute ORDER BY AttributeID;"),
            "1|Name|GLOW|0|0||\n2|Ref|G?|0|0||\n3|SimType|0|0|1||\n4|SimFile|Glow.dll|0|1||\n"
            "5|SimParam|P1|0|1||\n6|Val||0|0||\n100|Colour|0x0000FF|3|1||when lit\n"
            "101|Level|高|0|1|x|\n");
}

TEST(Libtool, CompileOfABadSourceLeavesNoLibrary) {
  library_test::PinFontsForSheets();
  testing_support::ConfigDir config;
  // A faulty source and the reason libtool must print after the file's name.
  struct Case {
    const char* source;
    const char* error;
  };
  // The fault lies one level deeper from case to case: root, child element, name, drawing,
  // attributes. The type '颜' is only the beginning of a known one, so types must match in full.
  // The attribute cases have no drawing either, yet the attribute is what gets reported.
  const Case cases[] = {
      {"<COMPONENT name='A'/>", "the root element is not SYMBOLS"},
      {"<SYMBOLS><PART/></SYMBOLS>", "unexpected element PART"},
      {"<SYMBOLS><COMPONENT ref='U?'/></SYMBOLS>", "a COMPONENT without a name"},
      {"<SYMBOLS><COMPONENT name='A'/></SYMBOLS>", "component A: no KestrolinSheets drawing"},
      {"<SYMBOLS><COMPONENT name='A'><ATTRIBUTE name='X' type='颜'/></COMPONENT></SYMBOLS>",
       "component A: unknown attribute type \"颜\""},
      {"<SYMBOLS><COMPONENT name='A'><ATTRIBUTE type='文本'/></COMPONENT></SYMBOLS>",
       "component A: an ATTRIBUTE without a name"},
      {"<SYMBOLS><COMPONENT name='A'><KestrolinSheets/></COMPONENT></SYMBOLS>",
       "component A: the drawing cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    TempDir dir;
    const std::filesystem::path file = dir.path() / "bundle.lib";
    const std::filesystem::path good = dir.path() / "good.xml";
    const std::filesystem::path bad = dir.path() / "bad.xml";
    library_test::WriteFileBytes(good, kSource);
    library_test::WriteFileBytes(bad, c.source);
    // The good source comes first, so the fault in the second has to undo a compile that already
    // had a valid component.
    const Outcome outcome = Libtool(dir, "compile '" + file.string() + "' '" + good.string() +
                                             "' '" + bad.string() + "'");
    EXPECT_EQ(outcome.status, 1);
    // The message names the faulty source, not the good one before it.
    EXPECT_EQ(outcome.err, "libtool: " + bad.string() + ": " + c.error + "\n");
    // No library at all, not even one with the components of the good source.
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

// The names in `folder`, sorted.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  // The order of a directory_iterator is unspecified; sorting makes two listings comparable.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A compile that fails leaves the library it would have replaced as it was,
// with no file of its own left beside it.
TEST(Libtool, AFailedCompileKeepsTheOldLibrary) {
  library_test::PinFontsForSheets();
  testing_support::ConfigDir config;
  TempDir dir;
  const std::filesystem::path file = dir.path() / "keep.lib";
  const std::filesystem::path good = dir.path() / "good.xml";
  const std::filesystem::path bad = dir.path() / "bad.xml";
  library_test::WriteFileBytes(good, kSource);
  library_test::WriteFileBytes(bad, "<SYMBOLS><PART/></SYMBOLS>");
  ASSERT_EQ(Libtool(dir, "compile '" + file.string() + "' '" + good.string() + "'").status, 0);
  // Contents and folder listing are taken after the first compile, so "stdout" and "stderr" are
  // already in the list and later runs add nothing to it.
  const std::string before = ReadFileBytes(file);
  const std::vector<std::string> names = Names(dir.path());
  // The quoted source arguments of one failing compile and the whole error text.
  struct Case {
    std::string sources;
    std::string error;
  };
  // One failure comes from a source that cannot be read, the other from a bad source after a good
  // one.
  const Case cases[] = {
      {"'" + (dir.path() / "nosuch.xml").string() + "'",
       "libtool: cannot read " + (dir.path() / "nosuch.xml").string() + "\n"},
      {"'" + good.string() + "' '" + bad.string() + "'",
       "libtool: " + bad.string() + ": unexpected element PART\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sources);
    const Outcome outcome = Libtool(dir, "compile '" + file.string() + "' " + c.sources);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, c.error);
    // The old library must be identical in its bytes, not merely still readable.
    EXPECT_EQ(ReadFileBytes(file), before);
    // Any working file left beside the library would show up as an extra name.
    EXPECT_EQ(Names(dir.path()), names);
  }
  EXPECT_EQ(RunSqlite3(file, "SELECT Name FROM Name;"), "GLOW\n");
}

// As a save does: a link stays a link and its file is replaced, keeping its
// permissions; a folder or a pipe of the library's name is not replaced.
TEST(Libtool, CompileReplacesOnlyARegularFileOrWhatALinkNames) {
  library_test::PinFontsForSheets();
  testing_support::ConfigDir config;
  TempDir dir;
  const std::filesystem::path source = dir.path() / "symbol.xml";
  library_test::WriteFileBytes(source, kSource);
  const std::filesystem::path target = dir.path() / "target.lib";
  const std::filesystem::path link = dir.path() / "link.lib";
  library_test::WriteFileBytes(target, "an older file");
  // A mode that new files do not usually get, so finding it afterwards means it was carried over.
  std::filesystem::permissions(target, std::filesystem::perms(0640));
  // A relative target, which is resolved from the link's own folder and not from the working
  // directory.
  std::filesystem::create_symlink("target.lib", link);
  const Outcome compiled = Libtool(dir, "compile '" + link.string() + "' '" + source.string() + "'");
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  // is_symlink looks at the link itself, while status() in the next check follows it to the
  // target.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
  // Read through the target's own name: the new library went where the link points.
  EXPECT_EQ(RunSqlite3(target, "SELECT Name FROM Name;"), "GLOW\n");

  const std::filesystem::path pipe = dir.path() / "pipe.lib";
  const std::filesystem::path folder = dir.path() / "folder.lib";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(folder);
  // Both have the ".lib" ending, so the refusal is about the kind of file and not its name.
  for (const std::filesystem::path& special : {pipe, folder}) {
    SCOPED_TRACE(special);
    const Outcome refused = Libtool(dir, "compile '" + special.string() + "' '" + source.string() + "'");
    EXPECT_EQ(refused.status, 1);
    std::filesystem::path path = special;
    // The first two parts of the message name the library without its extension, the last one
    // gives the full file name.
    path.replace_extension();
    EXPECT_EQ(refused.err, "未能创建库“" + path.string() + "”：库文件不是普通文件（而是文件夹、管道或设备）。\r\n\r\n" +
                               "Cannot create library " + path.string() + ".\r\n" + special.string() +
                               ": not a regular file, so it is not replaced\n");
  }
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  // Nothing was written into the folder in place of replacing it.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  // The complete listing in sorted order; beyond the test's own files it allows only the two
  // stream files of Libtool.
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"folder.lib", "link.lib", "pipe.lib",
                                                         "stderr", "stdout", "symbol.xml",
                                                         "target.lib"}));
}

// A compile that cannot put the new library in its place (the old file is
// immutable) or cannot write it (a file-size limit) says why, keeps the old
// file and leaves no file of its own beside it.
TEST(Libtool, ACompileThatCannotWriteSaysWhyAndLeavesNoTemporaryFile) {
  library_test::PinFontsForSheets();
  testing_support::ConfigDir config;
  TempDir dir;
  const std::filesystem::path source = dir.path() / "symbol.xml";
  library_test::WriteFileBytes(source, kSource);
  const std::filesystem::path immutable = dir.path() / "imm.lib";
  // Compiled once while writable, so there is a real library that has to survive.
  ASSERT_EQ(Libtool(dir, "compile '" + immutable.string() + "' '" + source.string() + "'").status, 0);
  const std::string before = ReadFileBytes(immutable);
  const std::vector<std::string> names = Names(dir.path());
  {
    // Ends with this block, so the file can be removed with the folder later.
    const library_test::WriteProtection protection(immutable);
    // Making a file immutable needs rights and a file system that allow it; without them only this
    // half of the test is left out.
    if (!protection.Immutable()) {
      std::cout << "skipped: no immutable files here\n";
    } else {
      const Outcome refused =
          Libtool(dir, "compile '" + immutable.string() + "' '" + source.string() + "'");
      EXPECT_EQ(refused.status, 1);
      // The cause comes first, then the system's own error text for the file that could not be
      // replaced.
      EXPECT_EQ(refused.err, "未能创建库“" + (dir.path() / "imm").string() +
                                 "”：库文件是只读的，或它所在的文件夹不允许写入。\r\n\r\n"
                                 "Cannot create library " + (dir.path() / "imm").string() + ".\r\n" +
                                 immutable.string() + ": Operation not permitted\n");
      EXPECT_EQ(Names(dir.path()), names);
    }
  }
  EXPECT_EQ(ReadFileBytes(immutable), before);

  const std::filesystem::path limited = dir.path() / "big.lib";
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // 8 * 1024 = 8192 bytes, too small for the library. Only the soft limit is lowered; keeping the
  // hard one lets the process raise it again.
  const rlimit small{8 * 1024, saved.rlim_max};
  // Children inherit the limit, which is how it reaches libtool. It binds this process too until
  // it is restored.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const Outcome cut = Libtool(dir, "compile '" + limited.string() + "' '" + source.string() + "'");
  // Restored before any check runs, so that a failing check cannot leave the limit on for later
  // tests.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  // Passing the limit raises SIGXFSZ, which by default ends a process. Status 1 with a message
  // shows that libtool got a failed write instead.
  EXPECT_EQ(cut.status, 1);
  EXPECT_TRUE(cut.err.starts_with("未能创建库“" + (dir.path() / "big").string() +
                                  "”：库文件超过了允许写入的文件大小。\r\n\r\n"))
      << cut.err;
  // Searched for anywhere in the text, as the words before it are not fixed here.
  EXPECT_NE(cut.err.find("(File too large)"), std::string::npos) << cut.err;
  // The list from before the limit: neither big.lib nor a partly written file was added.
  EXPECT_EQ(Names(dir.path()), names);
}

}  // namespace
