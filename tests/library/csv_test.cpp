#include <gtest/gtest.h>

#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "library/attribute_csv.h"
#include "library/csv_file.h"
#include "library_test_support.h"

namespace {

using library_test::TempDir;
using Fields = std::vector<std::wstring>;

Fields FlatFields(const std::vector<CsvLine>& lines) {
  Fields fields;
  for (const CsvLine& line : lines) {
    for (const CsvField& field : line) fields.push_back(field.Text);
  }
  return fields;
}

std::vector<AttributeCsvRow> Import(const std::string& bytes) {
  std::vector<CsvLine> lines;
  EXPECT_EQ(ParseCsvLines(bytes, lines), CsvReadStatus::Complete);
  return AttributeRowsFromCsv(lines).rows;
}

TEST(CsvFile, SplitsFieldsAtCommasAndLineFeeds) {
  const struct {
    const char* name;
    std::string bytes;
    Fields fields;
  } cases[] = {
      {"empty file", "", {}},
      {"no separator at all", "abc", {L"abc"}},
      {"five fields and a line feed", "a,b,c,d,e\n", {L"a", L"b", L"c", L"d", L"e"}},
      {"no final line feed keeps the last field", "a,b,c,d,e", {L"a", L"b", L"c", L"d", L"e"}},
      {"a last carriage return is the line end", "a,b\r", {L"a", L"b"}},
      {"an empty quoted last field", "a,\"\"", {L"a", L""}},
      {"nothing after the last comma", "a,", {L"a"}},
      {"four commas", ",,,,\n", {L"", L"", L"", L"", L""}},
      {"CR LF line end is not text", "a,b\r\nc\r\n", {L"a", L"b", L"c"}},
      {"CR elsewhere is text", "a\rb,c\r,d\n", {L"a\rb", L"c\r", L"d"}},
      {"CR CR LF line end is not text either", "a,b\r\r\n\r\r\nc\r\r", {L"a", L"b", L"c"}},
      {"CR inside quotes is text", "\"a\r\"\r\r\n\"b\r\"", {L"a\r", L"b\r"}},
      {"GBK text", "\xB9\xB2\xD1\xF4,x\n", {L"共阳", L"x"}},
      {"bad GBK is replaced",
       "\xFF"
       "a,\n",
       {L"\xFFFD"
        L"a",
        L""}},
      {"zero byte ends the text", std::string("ab\0cd,e\n", 8), {L"ab", L"e"}},
      {"quoted field keeps commas and line feeds", "\"a,b\nc\",d\n", {L"a,b\nc", L"d"}},
      {"doubled quote inside quotes", "\"say \"\"hi\"\"\",x\n", {L"say \"hi\"", L"x"}},
      {"quote inside a field is text", "a\"b,c\n", {L"a\"b", L"c"}},
      {"a blank line holds no field", "a\n\r\n\nb\n\n", {L"a", L"b"}},
      {"an empty quoted field is no blank line", "a\n\"\"\nb\n", {L"a", L"", L"b"}},
  };
  for (const auto& c : cases) {
    std::vector<CsvLine> lines;
    EXPECT_EQ(ParseCsvLines(c.bytes, lines), CsvReadStatus::Complete) << c.name;
    EXPECT_EQ(FlatFields(lines), c.fields) << c.name;
  }
}

// Each field knows the line it begins on; a read may stop at a count of
// fields, keeping those before.
TEST(CsvFile, FieldsKnowTheirLineAndAReadStopsAtTheFieldLimit) {
  std::vector<CsvLine> lines;
  EXPECT_EQ(ParseCsvLines("a,\"b\nc\",d\ne\n", lines), CsvReadStatus::Complete);
  std::vector<size_t> starts;
  for (const CsvLine& line : lines)
    for (const CsvField& field : line) starts.push_back(field.Line);
  EXPECT_EQ(starts, (std::vector<size_t>{1, 1, 2, 3}));

  // Blank lines count toward no limit, and the line numbers go on past them.
  lines.clear();
  EXPECT_EQ(ParseCsvLines("a\n\n\r\nb\n", lines, nullptr, 2), CsvReadStatus::Complete);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1][0].Line, 4u);

  lines.clear();
  EXPECT_EQ(ParseCsvLines("a,b\nc,d\n", lines, nullptr, 3), CsvReadStatus::TooManyFields);
  EXPECT_EQ(FlatFields(lines), (Fields{L"a", L"b", L"c"}));
  lines.clear();
  EXPECT_EQ(ParseCsvLines("a,b\nc,d\n", lines, nullptr, 4), CsvReadStatus::Complete);
}

// Past the field limit nothing is parsed: blank lines there are no data,
// and a quote there that never closes cannot spoil what was read.
TEST(CsvFile, PastTheFieldLimitOnlyLineEndsMayFollow) {
  const struct {
    const char* name;
    std::string bytes;
    CsvReadStatus status;
  } cases[] = {
      {"blank lines", "a,b\r\nc,d\r\n\r\n\n", CsvReadStatus::Complete},
      {"an open quote", "a,b\r\nc,d\r\n\"open,x\r\n", CsvReadStatus::TooManyFields},
      {"more fields on the line", "a,b\r\nc,d,e\r\n", CsvReadStatus::TooManyFields},
  };
  for (const auto& c : cases) {
    std::vector<CsvLine> lines;
    EXPECT_EQ(ParseCsvLines(c.bytes, lines, nullptr, 4), c.status) << c.name;
    EXPECT_EQ(FlatFields(lines), (Fields{L"a", L"b", L"c", L"d"})) << c.name;
  }
}

// Of the bytes allowed only whole lines are read; a line's own line feed
// may pass the limit. The first line left out is told.
TEST(CsvFile, AByteLimitKeepsWholeLinesAndSaysWhereItStopped) {
  const std::string bytes = "ab,c\nde,f\ngh,i\n";
  const struct {
    size_t maxBytes;
    CsvReadStatus status;
    Fields fields;
    size_t badLine;
  } cases[] = {
      {100, CsvReadStatus::Complete, {L"ab", L"c", L"de", L"f", L"gh", L"i"}, 0},
      {15, CsvReadStatus::Complete, {L"ab", L"c", L"de", L"f", L"gh", L"i"}, 0},
      {14, CsvReadStatus::Complete, {L"ab", L"c", L"de", L"f", L"gh", L"i"}, 0},
      {13, CsvReadStatus::TooManyBytes, {L"ab", L"c", L"de", L"f"}, 3},
      {9, CsvReadStatus::TooManyBytes, {L"ab", L"c", L"de", L"f"}, 3},
      {8, CsvReadStatus::TooManyBytes, {L"ab", L"c"}, 2},
      {0, CsvReadStatus::TooManyBytes, {}, 1},
  };
  for (const auto& c : cases) {
    std::vector<CsvLine> lines;
    size_t badLine = 0;
    EXPECT_EQ(ParseCsvLines(bytes, lines, &badLine, SIZE_MAX, c.maxBytes), c.status) << c.maxBytes;
    EXPECT_EQ(FlatFields(lines), c.fields) << c.maxBytes;
    EXPECT_EQ(badLine, c.badLine) << c.maxBytes;
  }
}

// A file is read a piece at a time; a doubled quote split between two
// pieces is still one quote.
TEST(CsvFile, AFileReadsTheSameWhereverItsPiecesEnd) {
  const TempDir dir;
  const std::filesystem::path file = dir.path() / "pieces.csv";
  std::string bytes;
  for (int i = 0; i < 32766; ++i) bytes += "x,";
  bytes += ",\"a\"\"b\"\n";
  ASSERT_EQ(bytes.find("\"\"") + 1, 65536u);
  library_test::WriteFileBytes(file, bytes);
  std::vector<CsvLine> lines;
  ASSERT_EQ(ReadCsvFileLines(library_test::Wide(file), lines), CsvReadStatus::Complete);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].back().Text, L"a\"b");
  EXPECT_EQ(lines[0].size(), 32768u);
}

// Spreadsheets save "CSV UTF-8" with a byte-order mark: such a file is
// read as UTF-8, any other as code page 936.
TEST(CsvFile, AByteOrderMarkMakesTheFileUtf8) {
  std::vector<CsvLine> lines;
  EXPECT_EQ(ParseCsvLines("\xEF\xBB\xBF\xE5\x85\xB1\xE9\x98\xB3,x\n", lines), CsvReadStatus::Complete);
  EXPECT_EQ(FlatFields(lines), (Fields{L"共阳", L"x"}));
  // Only at the start: elsewhere the same bytes are code page 936 text.
  lines.clear();
  EXPECT_EQ(ParseCsvLines("\xB9\xB2\xD1\xF4,\xEF\xBB\n", lines), CsvReadStatus::Complete);
  EXPECT_EQ(FlatFields(lines), (Fields{L"共阳", L"锘"}));
}

// Editors save UTF-8 without the mark: a file whose text is valid UTF-8
// with bytes above 0x7F is read as UTF-8; any other stays code page 936.
TEST(CsvFile, AFileOfValidUtf8IsReadAsUtf8) {
  const struct {
    const char* name;
    std::string bytes;
    Fields fields;
  } cases[] = {
      {"UTF-8", "\xE5\x85\xB1\xE9\x98\xB3,x\n\xE6\x8C\x87\xE4\xBB\xA4\n",
       {L"共阳", L"x", L"指令"}},
      {"code page 936", "\xB9\xB2\xD1\xF4,x\n", {L"共阳", L"x"}},
      // One field that is no UTF-8 makes the whole file code page 936.
      {"mixed", "\xE5\x85\xB1\xE9\x98\xB3,\xB9\xB2\n", {L"鍏遍槼", L"共"}},
      {"ASCII", "a,b\n", {L"a", L"b"}},
  };
  for (const auto& c : cases) {
    std::vector<CsvLine> lines;
    EXPECT_EQ(ParseCsvLines(c.bytes, lines), CsvReadStatus::Complete) << c.name;
    EXPECT_EQ(FlatFields(lines), c.fields) << c.name;
  }
}

TEST(CsvFile, FieldOf4095BytesIsTheLongestAccepted) {
  std::vector<CsvLine> lines;
  EXPECT_EQ(ParseCsvLines(std::string(kCsvFieldMaxBytes, 'x') + "\n", lines),
            CsvReadStatus::Complete);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0][0].Text.size(), kCsvFieldMaxBytes);

  // Bytes after a zero byte are not text but still count.
  lines.clear();
  const std::string afterZero = std::string("y\0", 2) + std::string(kCsvFieldMaxBytes - 2, 'z');
  EXPECT_EQ(ParseCsvLines(afterZero + "\n", lines), CsvReadStatus::Complete);
  EXPECT_EQ(FlatFields(lines), (Fields{L"y"}));
  lines.clear();
  EXPECT_EQ(ParseCsvLines(afterZero + "z\n", lines), CsvReadStatus::FieldTooLong);

  // One byte more stops the read; the fields read before it stay.
  lines.clear();
  EXPECT_EQ(ParseCsvLines("a,b,c,\n" + std::string(kCsvFieldMaxBytes + 1, 'x') + "\n", lines),
            CsvReadStatus::FieldTooLong);
  EXPECT_EQ(FlatFields(lines), (Fields{L"a", L"b", L"c", L""}));
}

TEST(CsvFile, AQuoteNeverClosedStopsTheReadAndSaysWhere) {
  std::vector<CsvLine> lines;
  size_t badLine = 0;
  EXPECT_EQ(ParseCsvLines("a,b,c,d,e\r\n\"x,\"\"y\"\"\",c,d,e\r\nf,\"open,c,d,e\r\ng,h,i,j,k\r\n", lines,
                          &badLine),
            CsvReadStatus::UnterminatedQuote);
  EXPECT_EQ(badLine, 3u);
  EXPECT_EQ(FlatFields(lines), (Fields{L"a", L"b", L"c", L"d", L"e", L"x,\"y\"", L"c", L"d", L"e"}));
  EXPECT_EQ(CsvReadMessage(CsvReadStatus::UnterminatedQuote, badLine),
            L"CSV文件中的引号没有结束，其后的内容未能导入（第 3 行）");
  // A quoted line feed counts as a line of the file.
  lines.clear();
  EXPECT_EQ(ParseCsvLines("\"two\nlines\",b\n\"", lines, &badLine),
            CsvReadStatus::UnterminatedQuote);
  EXPECT_EQ(badLine, 3u);
  EXPECT_EQ(FlatFields(lines), (Fields{L"two\nlines", L"b"}));
  // The fields before the quote on its line go with the line.
  lines.clear();
  EXPECT_EQ(ParseCsvLines("x,\"a,b\n", lines), CsvReadStatus::UnterminatedQuote);
  EXPECT_TRUE(lines.empty());
}

TEST(CsvFile, ReadsAFileOrReportsIt) {
  const TempDir dir;
  const std::filesystem::path file = dir.path() / "属性.csv";
  library_test::WriteFileBytes(file, "a,\xB9\xB2\n");
  Fields fields{L"kept"};
  EXPECT_EQ(ReadCsvFields(library_test::Wide(file), fields), CsvReadStatus::Complete);
  EXPECT_EQ(fields, (Fields{L"kept", L"a", L"共"}));

  EXPECT_EQ(ReadCsvFields(library_test::Wide(dir.path() / "missing.csv"), fields),
            CsvReadStatus::CannotOpen);
  EXPECT_EQ(ReadCsvFields(library_test::Wide(dir.path()), fields), CsvReadStatus::NotRegular);
  EXPECT_STREQ(CsvReadMessage(CsvReadStatus::CannotOpen),
               L"无法打开选择的CSV文件，请确认该文件未被其它工具打开！");
  EXPECT_STREQ(
      CsvReadMessage(CsvReadStatus::FieldTooLong),
      L"导入CSV文件过程中出现行数据量过大的问题，这可能是由于文件内容并非由逗号分隔的清单所致"
      L"（仅文件名后缀正确而已）");
}

TEST(AttributeCsv, ImportTakesEachLineOfFiveFieldsAsARow) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<AttributeCsvRow> rows;
  } cases[] = {
      {"one row", "n,\xCE\xC4\xB1\xBE,v,x,d\r\n", {{L"n", L"文本", L"v", L"x", L"d"}}},
      {"no final line feed", "n,t,v,x,d", {{L"n", L"t", L"v", L"x", L"d"}}},
      {"four commas: no name, left out", ",,,,\n", {}},
      {"a name and four empty fields", "n,,,,\n", {{L"n", L"", L"", L"", L""}}},
      {"\"?\" stands for a comma", "a?b,t,1?2,,d?\n", {{L"a,b", L"t", L"1,2", L"", L"d,"}}},
      {"bad line in the middle is skipped",
       "a,t,1,x,d\nbad,line\nc,t,2,y,e\nsix,t,3,z,f,g\nh,t,4,w,i\n",
       {{L"a", L"t", L"1", L"x", L"d"},
        {L"c", L"t", L"2", L"y", L"e"},
        {L"h", L"t", L"4", L"w", L"i"}}},
      {"eleven fields",
       "1,2,3,4,5\n6,7,8,9,10\n11\n",
       {{L"1", L"2", L"3", L"4", L"5"}, {L"6", L"7", L"8", L"9", L"10"}}},
      {"blank lines are skipped", "\r\n\na,b,c,d,e\r\n\r\n", {{L"a", L"b", L"c", L"d", L"e"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Import(c.bytes), c.rows) << c.name;
}

// Lines that are not of five fields are left out, each named with the
// number of fields it has (a line the read's limit cut, with "以上"); so
// are lines whose name is blank (a "?" name is a comma, not blank).
TEST(AttributeCsv, ImportNamesTheLinesItLeavesOut) {
  const struct {
    const char* name;
    std::string bytes;
    size_t maxFields;
    std::vector<size_t> lines;
    std::wstring leftOut;
  } cases[] = {
      {"whole lines", "a,t,1,x,d\r\nb,t,2,y,e\r\n", SIZE_MAX, {1, 2}, L""},
      {"three and six fields", "a,t,1,x,d\nbad,line,x\n\nc,t,2,y,e,f\nh,t,4,w,i\n", SIZE_MAX,
       {1, 5},
       L"CSV文件中有 2 行的字段数不是 5 个：第 2 行（3 个）、第 4 行（6 个）。这些行没有导入。"},
      {"one line of commas cut by the limit", std::string(30, ',') + "\n", 12, {},
       L"CSV文件中有 1 行的字段数不是 5 个：第 1 行（12 个以上）。这些行没有导入。"},
      {"blank names", "a,t,1,x,d\n,,,,\n \t ,t,2,y,e\n\"  \",t,3,z,f\n?,t,4,w,g\nb,t\n", SIZE_MAX,
       {1, 5},
       L"CSV文件中有 1 行的字段数不是 5 个：第 6 行（2 个）。这些行没有导入。\n"
       L"CSV文件中有 3 行的属性名称为空：第 2 行、第 3 行、第 4 行。这些行没有导入。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CsvLine> lines;
    const CsvReadStatus status = ParseCsvLines(c.bytes, lines, nullptr, c.maxFields);
    const AttributeCsvImport imported =
        AttributeRowsFromCsv(lines, status == CsvReadStatus::TooManyFields);
    EXPECT_EQ(imported.lines, c.lines);
    EXPECT_EQ(imported.rows.size(), c.lines.size());
    EXPECT_EQ(imported.leftOut, c.leftOut);
  }
}

TEST(AttributeCsv, ExportWritesCp936LinesWithCommasAsQuestionMarks) {
  EXPECT_EQ(FormatAttributeCsv({}), "");
  EXPECT_EQ(
      FormatAttributeCsv({{L"颜色", L"文本", L"a,b", L"", L"desc"}, {L"x", L"", L"", L"", L""}}),
      "\xD1\xD5\xC9\xAB,\xCE\xC4\xB1\xBE,a?b,,desc\r\nx,,,,\r\n");
}

TEST(AttributeCsv, EveryTextSurvivesARoundTrip) {
  const std::vector<AttributeCsvRow> rows = {
      {L"plain", L"文本", L"value", L"extra", L"description"},
      {L"comma,name", L"整数", L"1,2,3", L",", L"ends with,"},
      {L"what?", L"布尔", L"a?b,c", L"?", L"why?"},
      {L"\"quoted\"", L"颜色", L"say \"hi\"", L"\"", L"two\nlines"},
      // Every text but the name may be empty: a row without a name is left
      // out on import.
      {L"empty", L"", L"", L"", L""},
  };
  EXPECT_EQ(Import(FormatAttributeCsv(rows)), rows);
}

TEST(AttributeCsv, TextCp936LacksComesBackAsQuestionMark) {
  EXPECT_EQ(Import(FormatAttributeCsv({{L"\U0001F600,", L"t", L"v", L"x", L"d"}})),
            (std::vector<AttributeCsvRow>{{L"?,", L"t", L"v", L"x", L"d"}}));
}

TEST(AttributeCsv, WritesTheFileAndReportsWhenItCannot) {
  const TempDir dir;
  const std::filesystem::path file = dir.path() / "property.csv";
  library_test::WriteFileBytes(file, "old content that is longer\n");
  ASSERT_TRUE(WriteAttributeCsv(library_test::Wide(file), {{L"a", L"b", L"c", L"d", L"e"}}));
  EXPECT_EQ(library_test::ReadFileBytes(file), "a,b,c,d,e\r\n");
  std::wstring problem;
  EXPECT_FALSE(WriteAttributeCsv(library_test::Wide(dir.path() / "no" / "such.csv"), {}, &problem));
  EXPECT_EQ(problem, kAttributeCsvExportFailedText);
  EXPECT_STREQ(
      kAttributeCsvExportFailedText,
      L"指定名称的CSV文件无法导出，如果该路径已经存在处于打开状态的同名文件，请将其关闭后再操作");
}

TEST(AttributeCsv, ATextTooLongToImportIsRefusedAtExport) {
  const TempDir dir;
  const std::filesystem::path file = dir.path() / "property.csv";
  library_test::WriteFileBytes(file, "old\r\n");
  // 2048 characters of code page 936 take 4096 bytes, one more than a field.
  const std::vector<AttributeCsvRow> fits = {{L"name", L"t", std::wstring(kCsvFieldMaxBytes, L'x'), L"", L""}};
  const std::vector<AttributeCsvRow> tooLong = {
      {L"a", L"t", L"v", L"", L""}, {L"名称", L"t", std::wstring(2048, L'共'), L"", L""}};
  EXPECT_EQ(FindTooLongRow(fits), nullptr);
  EXPECT_EQ(FindTooLongRow(tooLong), &tooLong[1]);
  std::wstring problem;
  EXPECT_FALSE(WriteAttributeCsv(library_test::Wide(file), tooLong, &problem));
  EXPECT_EQ(problem, L"属性“名称”所在行有超过4095字节的内容，导出后无法再导入，CSV文件未导出");
  EXPECT_EQ(library_test::ReadFileBytes(file), "old\r\n");
  ASSERT_TRUE(WriteAttributeCsv(library_test::Wide(file), fits));
  std::vector<CsvLine> lines;
  EXPECT_EQ(ReadCsvFileLines(library_test::Wide(file), lines), CsvReadStatus::Complete);
  EXPECT_EQ(AttributeRowsFromCsv(lines).rows, fits);
}

TEST(AttributeCsv, ExportReplacesTheFileOnlyWhenTheNewOneIsComplete) {
  const TempDir dir;
  const std::filesystem::path file = dir.path() / "property.csv";
  library_test::WriteFileBytes(file, "old\r\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write);
  // A write that fails part way (here at a file-size limit) leaves the old
  // file whole and no temporary file behind.
  const auto writeOverTheLimit = [&] {
    const rlimit limit{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::vector<AttributeCsvRow> rows = {{L"a long row", L"b", L"c", L"d", L"e"}};
    const bool written = WriteAttributeCsv(library_test::Wide(file), rows);
    const auto others = std::count_if(
        std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator(),
        [&](const auto& entry) { return entry.path() != file; });
    std::_Exit(!written && library_test::ReadFileBytes(file) == "old\r\n" && others == 0 ? 0 : 1);
  };
  EXPECT_EXIT(writeOverTheLimit(), ::testing::ExitedWithCode(0), "");
  // A whole new file takes the old one's place (a second name keeps the old
  // contents) with the old one's permissions.
  std::filesystem::create_hard_link(file, dir.path() / "second-name.csv");
  ASSERT_TRUE(WriteAttributeCsv(library_test::Wide(file), {{L"a", L"b", L"c", L"d", L"e"}}));
  EXPECT_EQ(library_test::ReadFileBytes(file), "a,b,c,d,e\r\n");
  EXPECT_EQ(library_test::ReadFileBytes(dir.path() / "second-name.csv"), "old\r\n");
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A pipe chosen as the file is refused at once, named in the message.
TEST(CsvFile, APipeIsRefusedWithoutWaiting) {
  const TempDir dir;
  const std::filesystem::path pipe = dir.path() / "导入.csv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::vector<CsvLine> lines;
  EXPECT_EQ(ReadCsvFileLines(library_test::Wide(pipe), lines), CsvReadStatus::NotRegular);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(CsvReadMessage(CsvReadStatus::NotRegular, 0, library_test::Wide(pipe)),
            L"“" + library_test::Wide(pipe) + L"”：选择的不是普通文件（而是文件夹、管道或设备），未能导入");
}

}  // namespace
