// The pre-set data CSV file: the bytes an export writes (checked against a
// file made by hand in code page 936) and the rows an import makes of them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "library/csv_file.h"
#include "platform/format.h"
#include "platform/user_messages.h"
#include "simulation/preload_data_model.h"
#include "simulation/preset_csv.h"
#include "simulation/preset_csv_folder.h"

namespace {

const std::string kFixture = KESTROLIN_FIXTURES_DIR "/preset/prodata.csv";

std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring Wide(const std::filesystem::path& path) { return path.wstring(); }

const std::vector<PresetRow> kRows = {
    {L"1", L"指令", L"0", L"56", L"38", L"功能设置"},
    {L"2", L"数据", L"1F", L"-1", L"FFFFFFFFFFFFFFFF", L""},
    // A note with a comma is quoted, so that it cannot shift the fields after it.
    {L"3", L"图形", L"0", L"10", L"A", L"a,b"},
};

// The rows an import makes of the file's fields.
std::vector<PresetRow> Imported(const std::wstring& file) {
  std::vector<std::wstring> fields;
  EXPECT_EQ(ReadCsvFields(file, fields), CsvReadStatus::Complete);
  platform::RecordingUserMessages messages;
  CPreloadDataModel model(messages);
  model.ImportFields(fields);
  return model.Rows();
}

class PresetCsv : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("preset_csv_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(PresetCsv, ExportWritesTheHandMadeFileByteForByte) {
  EXPECT_EQ(FormatPresetCsv(kRows), Bytes(kFixture));
  EXPECT_EQ(FormatPresetCsv({}), "") << "an empty grid gives an empty file";
}

TEST_F(PresetCsv, ExportThenImportGivesTheSameRows) {
  const std::filesystem::path file = folder_ / "prodata.csv";
  ASSERT_TRUE(WriteCsvFile(Wide(file), FormatPresetCsv(kRows)));
  EXPECT_EQ(Imported(Wide(file)), kRows);
  ASSERT_TRUE(WriteCsvFile(Wide(file), FormatPresetCsv({})));
  EXPECT_TRUE(Imported(Wide(file)).empty());
  EXPECT_FALSE(WriteCsvFile(Wide(folder_ / "no" / "such.csv"), "x"));
}

TEST_F(PresetCsv, ImportTakesTheFieldsSixToARowWhateverTheLines) {
  const std::filesystem::path file = folder_ / "fields.csv";
  // Lines of three fields make a row of two lines; fewer than six fields
  // left over are ignored.
  std::ofstream(file, std::ios::binary) << "1,X,0\r\n5,5,n\r\n2,y,0,0,0,m\r\n9,9";
  EXPECT_EQ(Imported(Wide(file)),
            (std::vector<PresetRow>{{L"1", L"数据", L"0", L"5", L"5", L"n"},
                                    {L"2", L"数据", L"0", L"0", L"0", L"m"}}));
}

// A line with five or seven fields shifts the rows after it, as the format
// takes the fields in sixes; the import says which lines they were.
TEST_F(PresetCsv, ImportNamesTheLinesWithoutSixFields) {
  const PresetCsvImport read = ReadPresetCsv(Wide(KESTROLIN_FIXTURES_DIR "/preset/odd_lines.csv"));
  ASSERT_EQ(read.status, CsvReadStatus::Complete);
  EXPECT_EQ(read.fields.size(), 30u);
  EXPECT_EQ(read.notice,
            L"CSV文件中有 2 行的字段数不是 6 个：第 2 行（5 个）、第 4 行（7 个）。"
            L"导入时每 6 个字段为一行，这些行之后的数据可能错位。");
  platform::RecordingUserMessages messages;
  CPreloadDataModel model(messages);
  model.ImportFields(read.fields);
  ASSERT_EQ(model.Rows().size(), 5u);
  EXPECT_EQ(model.Rows()[1], (PresetRow{L"2", L"数据", L"0", L"1", L"1", L"3"}));

  // A file of whole lines has nothing to tell.
  EXPECT_EQ(ReadPresetCsv(Wide(kFixture)).notice, L"");
}

// A stray carriage return before a line end (CR CR LF, as some tools
// write) belongs to the line end: it makes no field of its own and no row
// after it is shifted; one inside a note's quotes is kept.
TEST_F(PresetCsv, ACarriageReturnDoubledBeforeTheLineFeedIsPartOfTheLineEnd) {
  const std::filesystem::path file = folder_ / "crcrlf.csv";
  std::ofstream(file, std::ios::binary)
      << "1,指令,0,5,5,n\r\r\n\r\r\n2,数据,0,0,0,\"m\r\"\r\r\n3,图形,0,1,1,o\r\r\r\n";
  const PresetCsvImport read = ReadPresetCsv(Wide(file));
  ASSERT_EQ(read.status, CsvReadStatus::Complete);
  EXPECT_EQ(read.notice, L"");
  platform::RecordingUserMessages messages;
  CPreloadDataModel model(messages);
  model.ImportFields(read.fields);
  EXPECT_EQ(model.Rows(), (std::vector<PresetRow>{{L"1", L"指令", L"0", L"5", L"5", L"n"},
                                                  {L"2", L"数据", L"0", L"0", L"0", L"m\r"},
                                                  {L"3", L"图形", L"0", L"1", L"1", L"o"}}));
}

// Reading stops at the dialog's 100000 rows, however much more the file
// holds (here 4 MB of "1,": 2 million fields).
TEST_F(PresetCsv, ImportStopsAtTheRowLimitAndSaysSo) {
  const std::filesystem::path file = folder_ / "ones.csv";
  std::string ones;
  for (int i = 0; i < (2 << 20); ++i) ones += "1,";
  std::ofstream(file, std::ios::binary) << ones;
  const PresetCsvImport read = ReadPresetCsv(Wide(file));
  ASSERT_EQ(read.status, CsvReadStatus::Complete);
  EXPECT_EQ(read.fields.size(), 600000u);
  EXPECT_EQ(read.notice, L"CSV文件超过 100000 行数据，只导入了前 100000 行。");

  // Exactly 100000 rows are all imported, without a word, also when blank
  // lines follow them.
  std::string rows;
  for (int i = 0; i < 100000; ++i) rows += "1,\xCA\xFD\xBE\xDD,0,0,0,\r\n";
  for (const char* after : {"", "\r\n"}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << rows << after;
    const PresetCsvImport whole = ReadPresetCsv(Wide(file));
    EXPECT_EQ(whole.fields.size(), 600000u);
    EXPECT_EQ(whole.notice, L"");
  }
  // Blank lines hold no data: they count toward no limit, nor do they
  // shift the rows after them.
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "1,\xCA\xFD\xBE\xDD,0,0,0,\r\n";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      << ten << std::string(599940 * 2, '\n') << "\r\n" << ten << "2,\xCA\xFD\xBE\xDD,0,0,0,\r\n";
  const PresetCsvImport spaced = ReadPresetCsv(Wide(file));
  EXPECT_EQ(spaced.fields.size(), 21u * 6);
  EXPECT_EQ(spaced.fields[20 * 6], L"2");
  EXPECT_EQ(spaced.notice, L"");
  // What lies past the limit is not parsed: a quote there that never closes
  // leaves the rows before it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << rows << "\"open,\xCA\xFD\xBE\xDD,0,0,0,\r\n";
  const PresetCsvImport cut = ReadPresetCsv(Wide(file));
  EXPECT_EQ(cut.error, L"");
  EXPECT_EQ(cut.fields.size(), 600000u);
  EXPECT_EQ(cut.notice, L"CSV文件超过 100000 行数据，只导入了前 100000 行。");
}

// A spreadsheet's long notes: the memory an import takes follows the bytes
// it reads, so whole lines of the first 16 MB are read and the rest is
// left out, with a word saying from which line.
TEST_F(PresetCsv, ImportReadsWholeLinesOfTheFirstSixteenMegabytes) {
  const std::filesystem::path file = folder_ / "long_notes.csv";
  const std::string note(4000, 'n');
  const std::string line = "1,\xCA\xFD\xBE\xDD,0,0,0," + note + "\r\n";
  const size_t fit = kMaxPresetCsvBytes / line.size();
  {
    std::ofstream out(file, std::ios::binary);
    for (size_t i = 0; i < fit + 100; ++i) out << line;
  }
  const PresetCsvImport read = ReadPresetCsv(Wide(file));
  EXPECT_EQ(read.error, L"");
  ASSERT_EQ(read.fields.size(), fit * 6);
  EXPECT_EQ(read.fields.back(), std::wstring(note.begin(), note.end()));
  EXPECT_EQ(read.notice, platform::FormatW(L"CSV文件超过 16 MB，只导入了前 %zu 行数据，文件第 %zu 行起的内容未导入。",
                                           fit, fit + 1));
}

// The export's 备注 of a last line without a line end (as an editor may
// save it) is kept, and the line is no odd one.
TEST_F(PresetCsv, ALastLineWithoutALineEndIsReadWhole) {
  const PresetCsvImport read = ReadPresetCsv(Wide(KESTROLIN_FIXTURES_DIR "/preset/last_line.csv"));
  EXPECT_EQ(read.fields, (std::vector<std::wstring>{L"1", L"数据", L"0", L"5", L"5", L"n"}));
  EXPECT_EQ(read.notice, L"");
}

// A 类型 that names no type of the dialog is shown as OK stores it, 数据,
// and the notice names it with its line.
TEST_F(PresetCsv, ImportNamesTheTypesThatAreNoType) {
  const std::wstring file = Wide(KESTROLIN_FIXTURES_DIR "/preset/types.csv");
  const PresetCsvImport read = ReadPresetCsv(file);
  EXPECT_EQ(read.fields.size(), 18u);
  const std::wstring notice = L"CSV文件中有 2 行的类型不是指令、数据或图形：第 1 行“X”、第 3 行“graphic”。"
                              L"确定后这些记录按数据保存。";
  EXPECT_EQ(read.notice, notice);
  platform::RecordingUserMessages messages;
  CPreloadDataModel model(messages);
  const PresetCsvOutcome import = ImportPresetCsv(file, model);
  EXPECT_TRUE(import.imported);
  EXPECT_EQ(import.message, notice);
  ASSERT_EQ(model.RecordCount(), 3);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(model.Cell(row, kTypeColumn), L"数据") << row;
}

// The file a spreadsheet may give (code page 936, CR CR LF line ends): a
// line of spaces and one of commas are no rows, and the values that OK
// cannot store as written show as it stores them, each named with its line.
TEST_F(PresetCsv, BlankLinesAreLeftOutAndValuesBroughtIntoRangeNamed) {
  platform::RecordingUserMessages messages;
  CPreloadDataModel model(messages);
  const PresetCsvOutcome import =
      ImportPresetCsv(Wide(KESTROLIN_FIXTURES_DIR "/preset/blank_rows.csv"), model);
  EXPECT_TRUE(import.imported);
  EXPECT_EQ(model.Rows(),
            (std::vector<PresetRow>{
                {L"1", L"数据", L"0", L"3", L"3", L"ok"},
                {L"2", L"指令", L"0", L"9223372036854775807", L"7FFFFFFFFFFFFFFF", L"2^63"},
                {L"3", L"数据", L"0", L"-9223372036854775808", L"8000000000000000", L"below min"},
                {L"2147483647", L"数据", L"FFFFFFFF", L"1", L"1", L"big number"}}));
  EXPECT_EQ(import.message,
            L"CSV文件中有 2 行只有空白或逗号，没有导入：第 2 行、第 3 行。\n"
            L"CSV文件中有 4 个数值超出了范围或不全是数字，表中是确定后保存的值："
            L"第 4 行十进制“9223372036854775808”为 9223372036854775807、"
            L"第 5 行十进制“-9223372036854775809”为 -9223372036854775808、"
            L"第 6 行序号“2147483648”为 2147483647、第 6 行附加“FFFFFFFFF”为 FFFFFFFF。");
  // A file that cannot be read leaves the rows.
  const PresetCsvOutcome missing = ImportPresetCsv(Wide(folder_ / "missing.csv"), model);
  EXPECT_FALSE(missing.imported);
  EXPECT_EQ(missing.message, L"无法打开选择的CSV文件，请确认该文件未被其它工具打开！");
  EXPECT_EQ(model.RecordCount(), 4);
}

TEST_F(PresetCsv, ImportReportsWhyAFileCannotBeRead) {
  const PresetCsvImport missing = ReadPresetCsv(Wide(folder_ / "missing.csv"));
  EXPECT_EQ(missing.status, CsvReadStatus::CannotOpen);
  EXPECT_EQ(missing.error, L"无法打开选择的CSV文件，请确认该文件未被其它工具打开！");
  EXPECT_TRUE(missing.fields.empty());

  // A pipe is refused at once rather than waited on, and named.
  const std::filesystem::path pipe = folder_ / "prodata.csv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const PresetCsvImport special = ReadPresetCsv(Wide(pipe));
  EXPECT_EQ(special.status, CsvReadStatus::NotRegular);
  EXPECT_EQ(special.error,
            L"“" + Wide(pipe) + L"”：选择的不是普通文件（而是文件夹、管道或设备），未能导入");
}

// An export that fails part way (here at the file-size limit) leaves the
// file there was whole, and no temporary file beside it.
TEST_F(PresetCsv, AFailedExportKeepsTheOldFile) {
  const std::filesystem::path file = folder_ / "prodata.csv";
  ASSERT_TRUE(WriteCsvFile(Wide(file), FormatPresetCsv(kRows)));
  const std::string before = Bytes(file.string());
  std::vector<PresetRow> many(5000, kRows[0]);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const rlimit small{50 * 1024, saved.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WriteCsvFile(Wide(file), FormatPresetCsv(many));
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_FALSE(written);
  EXPECT_EQ(Bytes(file.string()), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

// A UTF-8 file that begins with the byte-order mark (as spreadsheets save
// "CSV UTF-8") is read as UTF-8; without the mark the file is code page 936.
TEST_F(PresetCsv, ImportReadsAFileWithTheUtf8ByteOrderMarkAsUtf8) {
  EXPECT_EQ(Imported(Wide(KESTROLIN_FIXTURES_DIR "/preset/utf8_bom.csv")),
            (std::vector<PresetRow>{{L"1", L"指令", L"0", L"56", L"38", L"功能设置"},
                                    {L"2", L"数据", L"1F", L"-1", L"FFFFFFFFFFFFFFFF", L""}}));
  EXPECT_EQ(Imported(Wide(kFixture)), kRows);
  // Without the mark, as editors save it.
  EXPECT_EQ(Imported(Wide(KESTROLIN_FIXTURES_DIR "/preset/utf8.csv")),
            Imported(Wide(KESTROLIN_FIXTURES_DIR "/preset/utf8_bom.csv")));
}

// The CSV file dialogs start in the design's folder until a file was chosen
// in one of them, then in that file's folder, whatever the design.
TEST(PresetCsvFolder, DesignsFolderUntilAFileWasChosen) {
  CPresetCsvFolder folder;
  EXPECT_EQ(folder.StartFolder(L"/designs/a.dsn"), L"/designs");
  EXPECT_EQ(folder.StartFolder(L""), L"") << "untitled: the toolkit's choice";
  folder.Chosen(L"/data/rows.csv");
  EXPECT_EQ(folder.StartFolder(L"/designs/a.dsn"), L"/data");
  EXPECT_EQ(folder.StartFolder(L""), L"/data");
  folder.Chosen(L"");
  EXPECT_EQ(folder.StartFolder(L"/designs/a.dsn"), L"/data");
}

}  // namespace
