// The pre-set data CSV file: the bytes an export writes (checked against a
// file made by hand in code page 936) and the rows an import makes of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "library/csv_file.h"
#include "platform/user_messages.h"
#include "simulation/preload_data_model.h"
#include "simulation/preset_csv.h"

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
  // Lines of three fields make a row of two lines; a last field without a
  // line end is no field; fewer than six left over are ignored.
  std::ofstream(file, std::ios::binary) << "1,X,0\r\n5,5,n\r\n2,y,0,0,0,m\r\n9,9";
  EXPECT_EQ(Imported(Wide(file)),
            (std::vector<PresetRow>{{L"1", L"X", L"0", L"5", L"5", L"n"},
                                    {L"2", L"y", L"0", L"0", L"0", L"m"}}));
}

}  // namespace
