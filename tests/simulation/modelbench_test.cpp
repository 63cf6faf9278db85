// modelbench runs model libraries on fixture components; its listings of
// the test models are checked in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "document/kestrolin_doc.h"
#include "schematic/draw_method.h"
#include "tests/common/golden_text.h"
#include "tools/modelbench/bench_chain.h"
#include "tools/modelbench/bench_fixture.h"
#include "tools/modelbench/model_bench.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(KESTROLIN_FIXTURES_DIR) / "modelbench";

std::string RunBench(const std::string& library, const char* fixtureName) {
  const BenchFixture fixture = BenchFixture::Read(kFixtures / fixtureName);
  CKestrolinDoc sheet(nullptr);
  const std::unique_ptr<CDrawMethod> component = fixture.Build(sheet);
  std::ostringstream out;
  ModelBench bench(sheet, *component, out);
  std::string error;
  EXPECT_TRUE(bench.Load(library, error)) << error;
  bench.Run(fixture);
  return out.str();
}

TEST(ModelBench, TheTestModelRunsAsItsListingSays) {
  EXPECT_EQ(testing_support::CompareWithGoldenText(RunBench(KESTROLIN_TEST_MODEL, "test_model.bench"),
                                                   (kFixtures / "test_model.expected").string()),
            "");
}

TEST(ModelBench, TheGroupModelsFramesAreListed) {
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                RunBench(KESTROLIN_GROUP_MODEL, "group_model.bench"),
                (kFixtures / "group_model.expected").string()),
            "");
}

// The standard 8-bit set-up and two letters through the real model library:
// its log lines and tables per record, and the dots of both lines once the
// display is on.
TEST(ModelBench, TheCharacterLcdDrawsEveryDotOfItsTwoLines) {
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                RunBench(std::string(KESTROLIN_BIN_DIR) + "/model/Hd44780Panel.so",
                         "hd44780_panel.bench"),
                (kFixtures / "hd44780_panel.expected").string()),
            "");
}

// A user glyph written into CGRAM and shown twice through the real model
// library: the graphic LCD draws only its lit dots.
TEST(ModelBench, TheGraphicLcdDrawsTheLitDotsOfAUserGlyph) {
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                RunBench(std::string(KESTROLIN_BIN_DIR) + "/model/St7920Panel.so",
                         "st7920_panel.bench"),
                (kFixtures / "st7920_panel.expected").string()),
            "");
}

// The LED and VFD driver models, each on a fixture of its symbol: pre-set
// rows and words, frames or bytes on the pins; their log lines, tables and
// the groups of every frame.
TEST(ModelBench, TheLedAndVfdDriverModelsRunAsTheirListingsSay) {
  struct Listing {
    const char* library;
    const char* fixture;
  };
  const Listing listings[] = {
      {"Max7219DigitRow", "max7219_digit_row"}, {"Max7219DotGrid", "max7219_dot_grid"},
      {"Max7219CharCell", "max7219_char_cell"}, {"Ht1632MatrixA", "ht1632_matrix_a"},
      {"Ht1632MatrixB", "ht1632_matrix_b"},     {"Pt6312Display", "pt6312_display"},
  };
  for (const Listing& listing : listings) {
    SCOPED_TRACE(listing.library);
    const std::string fixture = listing.fixture;
    EXPECT_EQ(testing_support::CompareWithGoldenText(
                  RunBench(std::string(KESTROLIN_BIN_DIR) + "/model/" + listing.library + ".so",
                           (fixture + ".bench").c_str()),
                  (kFixtures / (fixture + ".expected")).string()),
              "");
  }
}

// The T6963 panel's set-up and a text by auto write through the real model
// library: its log lines and tables per record.
TEST(ModelBench, TheT6963PanelLogsAndTabulatesEachRecord) {
  EXPECT_EQ(testing_support::CompareWithGoldenText(
                RunBench(std::string(KESTROLIN_BIN_DIR) + "/model/T6963Panel.so",
                         "t6963_panel.bench"),
                (kFixtures / "t6963_panel.expected").string()),
              "");
}

// A bus master on the bench writes the 8-bit set-up and "Hi" to the
// character LCD through the fake remote module: its items go to the module
// as reports, and the module's trigger records on the LCD's E pin come back
// as the LCD's bus cycles, one step later.
TEST(ModelBench, ABusMasterWritesToTheLcdThroughTheFakeModule) {
  CKestrolinDoc sheet(nullptr);
  std::ostringstream out;
  {
    CBenchChain chain(sheet, out, FakeModuleOptions());
    std::string error;
    ASSERT_TRUE(chain.Add(std::string(KESTROLIN_BIN_DIR) + "/model/Hd44780Panel.so",
                          BenchFixture::Read(kFixtures / "lcd_on_module.bench"), error))
        << error;
    ASSERT_TRUE(chain.Add(std::string(KESTROLIN_BIN_DIR) + "/model/EStrobeBusMasterA.so",
                          BenchFixture::Read(kFixtures / "estrobe_master_on_module.bench"), error))
        << error;
    chain.Run(0, 4);
  }
  EXPECT_EQ(testing_support::CompareWithGoldenText(out.str(),
                                                   (kFixtures / "lcd_on_module.expected").string()),
            "");
}

TEST(ModelBench, ABadFixtureLineIsNamed) {
  const fs::path bad = fs::temp_directory_path() / "kestrolin-bad.bench";
  {
    std::ofstream out(bad);
    out << "# comment\npin 1 A deflevel=1\ngroup 0 triangle 0 0 1 1\n";
  }
  try {
    BenchFixture::Read(bad);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("kestrolin-bad.bench:3: unknown shape triangle"),
              std::string::npos)
        << error.what();
  }
  fs::remove(bad);
}

}  // namespace
