// dsntool over designs holding hostile numbers: pages, positions and ruler
// divisions far beyond what the program prints or draws. Each run ends
// well inside its deadline, with a message naming the file and the value or
// with a picture, and the sanitizers of the test build see no overflow.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/run_program.h"
#include "tests/common/test_fonts.h"

namespace {

namespace fs = std::filesystem;

const fs::path kHello = fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn";
const fs::path kFixtures = fs::path(KESTROLIN_FIXTURES_DIR) / "sheets";
// Far longer than any of these runs takes on a busy machine under the
// sanitizers; a run that stalls on a hostile number outlasts it.
constexpr std::chrono::seconds kDeadline{60};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

enum class Command { kRender, kPrint };

struct HostileCase {
  const char* name;
  // hello.dsn with its rulers shown and the first `from` replaced by `to`.
  const char* from;
  const char* to;
  Command command;
  int status;
  // What standard error says: the file's name and then this, or nothing.
  const char* told;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

const HostileCase kCases[] = {
    // A side beyond 32 bits is named as the file writes it.
    {"PageWiderThanAnyNumber", "<Size width='760'", "<Size width='99999999999999999999'",
     Command::kPrint, 1, "页面大小 99999999999999999999 x 360 超出了可以打印的范围"},
    {"PageOfTwoToTheThirtyOne", "<Size width='760' height='360'",
     "<Size width='760' height='2147483648'", Command::kRender, 1, "页面大小 760 x 2147483648 超出了可以打印的范围"},
    {"PageOfTwoToTheSixtyThree", "<Size width='760'", "<Size width='9223372036854775808'",
     Command::kRender, 1, "页面大小 9223372036854775808 x 360 超出了可以打印的范围"},
    {"PageOfAHundredKilometres", "<Size width='760' height='360'",
     "<Size width='100000000' height='100000000'", Command::kPrint, 1,
     "页面大小 100000000 x 100000000 超出了可以打印的范围"},
    {"PageOfNegativeHeight", "height='360'", "height='-360'", Command::kRender, 1,
     "页面大小 760 x -360 超出了可以打印的范围"},
    {"ComponentAtTheLargestInt", "<SYMBOL id='1' pos='76.00000,44.00000'",
     "<SYMBOL id='1' pos='2147483647,0'", Command::kRender, 1,
     "的位置 2147483647.00000,0.00000 超出了可以绘制的范围"},
    {"ComponentAtInfinity", "<SYMBOL id='2' pos='106.00000,60.00000'",
     "<SYMBOL id='2' pos='1e999,60'", Command::kPrint, 1, "的位置 inf,60.00000 超出了可以绘制的范围"},
    {"SymbolPinAtTheLargestInt", "<PIN pos='4.00000,14.00000'", "<PIN pos='2147483647,0'",
     Command::kRender, 0, ""},
    {"SymbolPinFarLeftPrinted", "<PIN pos='4.00000,14.00000'", "<PIN pos='-2147483648,-1e300'",
     Command::kPrint, 0, ""},
    {"SymbolBoxToTheLargestInt", "<RECTANGLE a='-64.00000,-18.00000' b='0.00000,0.00000'",
     "<RECTANGLE a='-64.00000,-18.00000' b='2147483647,2147483647'", Command::kRender, 0, ""},
    {"FieldAtTheLargestInt", "pos='-64.00000,3.60000'", "pos='2147483647,2147483647'",
     Command::kRender, 0, ""},
    {"RulersOfTheLargestCountAcross", "<GUIDES horiz='7' vert='5'/>",
     "<GUIDES horiz='2147483647' vert='5'/>", Command::kRender, 0, ""},
    {"RulersOfTheLargestCountDown", "<GUIDES horiz='7' vert='5'/>",
     "<GUIDES horiz='7' vert='2147483647'/>", Command::kPrint, 0, ""},
};

class HostileNumbers : public ::testing::TestWithParam<HostileCase> {
 protected:
  HostileNumbers() {
    testing_support::PinTestFonts();
    ::setenv("LSAN_OPTIONS", ("suppressions=" + (kFixtures / "lsan.supp").string()).c_str(), 1);
    std::string pattern = (fs::temp_directory_path() / "kestrolin-hostile-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  ~HostileNumbers() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
};

TEST_P(HostileNumbers, EndsWithAMessageOrAPicture) {
  const HostileCase& c = GetParam();
  std::string text = ReadFile(kHello);
  const size_t at = text.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.from;
  text.replace(at, std::string(c.from).size(), c.to);
  const std::string shows = "<SHOWS>1</SHOWS>";
  text.replace(text.find(shows), shows.size(), "<SHOWS>3</SHOWS>");
  const fs::path design = folder / "hostile.dsn";
  std::ofstream(design, std::ios::binary) << text;

  const fs::path picture = folder / (c.command == Command::kRender ? "out.png" : "out.pdf");
  const std::vector<std::string> args =
      c.command == Command::kRender
          ? std::vector<std::string>{"render", design.string(), "--sheet", "1", "--png",
                                     picture.string()}
          : std::vector<std::string>{"print", design.string(), picture.string()};
  const fs::path out = folder / "stdout.txt";
  const fs::path err = folder / "stderr.txt";
  const int status = testing_support::RunProgramWithin(
      std::string(KESTROLIN_BIN_DIR) + "/dsntool", args, out.string(), err.string(), kDeadline);
  const std::string errors = ReadFile(err);
  ASSERT_EQ(status, c.status) << errors;
  EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
  if (c.status == 0) {
    EXPECT_GT(fs::file_size(picture), 0u);
  } else {
    EXPECT_NE(errors.find(design.string() + ": "), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.told), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(picture));
  }
}

INSTANTIATE_TEST_SUITE_P(Designs, HostileNumbers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
