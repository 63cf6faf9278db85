// dsntool run as a program over the fixtures, as a user runs it.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/golden_text.h"
#include "tests/common/png_compare.h"
#include "tests/common/printed_page.h"
#include "tests/common/run_program.h"
#include "tests/common/test_fonts.h"
#include "tests/common/write_protection.h"
#include "tests/document/byte_builder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(KESTROLIN_FIXTURES_DIR) / "sheets";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DsnTool : public ::testing::Test {
 protected:
  DsnTool() {
    testing_support::PinTestFonts();
    // Fontconfig keeps what it matched until the process ends.
    ::setenv("LSAN_OPTIONS", ("suppressions=" + (kFixtures / "lsan.supp").string()).c_str(), 1);
    std::string pattern = (fs::temp_directory_path() / "kestrolin-dsntool-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  ~DsnTool() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Runs dsntool with `args`, its standard output going to `output` and
  // its standard error to `errors`; answers the exit status.
  int Run(const std::vector<std::string>& args) {
    const std::string out = (folder / "stdout.txt").string();
    const std::string err = (folder / "stderr.txt").string();
    const int status = testing_support::RunProgram(std::string(KESTROLIN_BIN_DIR) + "/dsntool",
                                                   args, out, err);
    output = ReadFile(out);
    errors = ReadFile(err);
    return status;
  }

  fs::path folder;
  std::string output;
  std::string errors;
};

TEST_F(DsnTool, RoundTripWritesTheDesignBackByteIdentical) {
  const fs::path copy = folder / "copy.dsn";
  for (const fs::path& design :
       {kFixtures / "boxes.dsn", fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn",
        fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "led_drivers.dsn",
        fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "bus_masters.dsn",
        fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "segment_digits.dsn",
        fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "peripheral_chips.dsn",
        fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "motors_and_controls.dsn",
        fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "colour_displays.dsn",
        fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "instrument_panels.dsn"}) {
    ASSERT_EQ(Run({"roundtrip", design.string(), copy.string()}), 0) << design;
    EXPECT_EQ(ReadFile(copy), ReadFile(design)) << design;
  }
}

TEST_F(DsnTool, HandLaidOutDesignIsWrittenInTheWritersLayout) {
  const fs::path copy = folder / "copy.dsn";
  ASSERT_EQ(Run({"roundtrip", (kFixtures / "boxes_loose.dsn").string(), copy.string()}), 0);
  EXPECT_EQ(ReadFile(copy), ReadFile(kFixtures / "boxes.dsn"));
}

TEST_F(DsnTool, DumpListsSheetsTablesAndObjects) {
  ASSERT_EQ(Run({"dump", (kFixtures / "boxes.dsn").string()}), 0);
  EXPECT_EQ(testing_support::CompareWithGoldenText(output, (kFixtures / "boxes_dump.txt").string()),
            "");
}

// Run by hand, without the test runner's suppressions, the tool ends with
// its own status and its whole output.
TEST_F(DsnTool, RunsCleanWithoutTheTestsLeakSuppressions) {
  ::unsetenv("LSAN_OPTIONS");
  const fs::path png = folder / "sheet1.png";
  EXPECT_EQ(Run({"render", (kFixtures / "boxes.dsn").string(), "--sheet", "1", "--png",
                 png.string()}),
            0);
  ASSERT_EQ(Run({"dump", (kFixtures / "boxes.dsn").string()}), 0);
  EXPECT_EQ(testing_support::CompareWithGoldenText(output, (kFixtures / "boxes_dump.txt").string()),
            "");
}

TEST_F(DsnTool, DumpListsComponentsWithFieldsPinsAndPresetRows) {
  const fs::path components = fs::path(KESTROLIN_FIXTURES_DIR) / "components";
  ASSERT_EQ(Run({"dump", (components / "components.dsn").string()}), 0);
  EXPECT_EQ(testing_support::CompareWithGoldenText(output, (components / "components_dump.txt").string()),
            "");
}

TEST_F(DsnTool, RenderDrawsTheSheetWithItsFrame) {
  const fs::path png = folder / "sheet1.png";
  ASSERT_EQ(Run({"render", (kFixtures / "boxes.dsn").string(), "--sheet", "1", "--png",
                 png.string(), "--zoom", "0.5"}),
            0);
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 743);
  EXPECT_EQ(cairo_image_surface_get_height(image), 525);
  EXPECT_EQ(testing_support::ComparePngWithGolden(image, (kFixtures / "boxes_sheet1.png").string()),
            "");
  cairo_surface_destroy(image);
}

// The pages a PDF holds, as pdfinfo reads them; -1 when it cannot.
int PdfPages(const fs::path& pdf, const fs::path& folder) {
  const std::string out = (folder / "pdfinfo.txt").string();
  if (testing_support::RunProgram("/usr/bin/pdfinfo", {pdf.string()}, out) != 0) return -1;
  const std::string info = ReadFile(out);
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The page size that pdfinfo read last, as it writes it.
std::string PdfPageSize(const fs::path& folder) {
  std::istringstream info(ReadFile((folder / "pdfinfo.txt").string()));
  for (std::string line; std::getline(info, line);) {
    if (line.rfind("Page size:", 0) == 0) return line.substr(line.find_first_not_of(' ', 10));
  }
  return "";
}

// Without --paper the pages are the paper of the design's page, lying as
// the page lies (pdfinfo gives the first page's size in points).
TEST_F(DsnTool, PrintWritesEverySheetTileByTileIntoAPdf) {
  struct Case {
    fs::path design;
    std::vector<std::string> paper;
    int pages;
    std::string pageSize;
  };
  const Case cases[] = {
      {kFixtures / "boxes.dsn", {}, 3, "841.89 x 595.276 pts (A4)"},
      {kFixtures / "boxes.dsn", {"--paper", "210x297"}, 6, "595.276 x 841.89 pts (A4)"},
      {kFixtures / "portrait.dsn", {}, 1, "595.276 x 841.89 pts (A4)"},
      {fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn", {}, 1, "841.89 x 595.276 pts (A4)"},
      {fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn", {"--paper", "100x100"}, 2,
       "283.465 x 283.465 pts"},
  };
  const fs::path pdf = folder / "printed.pdf";
  for (const Case& c : cases) {
    std::vector<std::string> args = {"print", c.design.string(), pdf.string()};
    args.insert(args.end(), c.paper.begin(), c.paper.end());
    ASSERT_EQ(Run(args), 0) << c.design;
    EXPECT_EQ(PdfPages(pdf, folder), c.pages) << c.design;
    EXPECT_EQ(PdfPageSize(folder), c.pageSize) << c.design;
  }
}

// The first printed page, rendered from the PDF at about half a pixel per
// unit, shows the sheet as the golden does.
TEST_F(DsnTool, PrintedPageShowsTheSheet) {
  const fs::path pdf = folder / "printed.pdf";
  ASSERT_EQ(Run({"print", (kFixtures / "boxes.dsn").string(), pdf.string()}), 0);
  const fs::path png = folder / "page1";
  ASSERT_EQ(testing_support::RunProgram("/usr/bin/pdftoppm",
                                        {"-png", "-scale-to-x", "743", "-scale-to-y", "525", "-f", "1",
                                         "-l", "1", "-singlefile", pdf.string(), png.string()},
                                        (folder / "pdftoppm.txt").string()),
            0);
  cairo_surface_t* image = cairo_image_surface_create_from_png((png.string() + ".png").c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 743);
  EXPECT_EQ(cairo_image_surface_get_height(image), 525);
  EXPECT_EQ(testing_support::ComparePngWithGolden(image, (kFixtures / "boxes_printed1.png").string()), "");
  cairo_surface_destroy(image);
}

// Every mark of the sheet, texts of every font, size and direction among
// them, is printed where the sheet shows it, on landscape and portrait
// paper alike: the PDF's first page at 5 pixels per millimetre against the
// rendered sheet.
TEST_F(DsnTool, PrintedTextsLieWhereTheSheetShowsThem) {
  for (const char* design : {"printed_texts.dsn", "printed_texts_portrait.dsn"}) {
    const std::string path = (kFixtures / design).string();
    const fs::path pdf = folder / "printed.pdf";
    ASSERT_EQ(Run({"print", path, pdf.string()}), 0) << design;
    cairo_surface_t* sheet = testing_support::RenderSheet(path, 1, (folder / "sheet.png").string());
    cairo_surface_t* page = testing_support::RasterisePdfPage(pdf.string(), 1, (folder / "page").string());
    ASSERT_NE(sheet, nullptr) << design;
    ASSERT_NE(page, nullptr) << design;
    const testing_support::PrintedPageMatch match = testing_support::MatchPrintedPage(sheet, page);
    EXPECT_GT(match.dark, 1000) << design;
    EXPECT_EQ(match.missing, 0) << design << ": " << testing_support::Describe(match);
    cairo_surface_destroy(sheet);
    cairo_surface_destroy(page);
  }
}

// A page prints at the sheet's own size: on an A3 landscape sheet, a frame
// 3 mm inside the page (414 x 291 mm) and a box of 64 x 18 mm, the size of
// an LCD1602, lie where the sheet puts them on the paper, to a tenth of a
// millimetre, measured on the PDF rasterised at 10 pixels per millimetre.
TEST_F(DsnTool, PrintsTheSheetAtItsOwnSize) {
  const fs::path pdf = folder / "printed.pdf";
  ASSERT_EQ(Run({"print", (kFixtures / "print_scale.dsn").string(), pdf.string()}), 0);
  constexpr int kDpi = 254;
  constexpr int kPixelsPerMillimetre = 10;
  cairo_surface_t* page = testing_support::RasterisePdfPage(pdf.string(), 1, (folder / "page").string(), kDpi);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(page), 420 * kPixelsPerMillimetre);
  const struct {
    const char* line;
    int at;  // millimetres
    bool down;
    std::vector<double> marks;  // millimetres
  } lines[] = {
      {"across the box", 110, false, {3, 100, 164, 417}},
      {"down the box", 130, true, {3, 100, 118, 294}},
  };
  for (const auto& l : lines) {
    const std::vector<double> marks =
        testing_support::MarksAcross(page, l.at * kPixelsPerMillimetre, kDpi, l.down);
    ASSERT_EQ(marks.size(), l.marks.size()) << l.line;
    for (size_t i = 0; i < marks.size(); ++i) EXPECT_NEAR(marks[i], l.marks[i], 0.1) << l.line << " " << i;
  }
  cairo_surface_destroy(page);
}

TEST_F(DsnTool, RefusesWhatItCannotDo) {
  const std::string design = (kFixtures / "boxes.dsn").string();
  EXPECT_EQ(Run({}), 2);
  EXPECT_EQ(Run({"render", design, "--sheet", "0", "--png", "x.png"}), 2);
  EXPECT_EQ(Run({"render", design, "--sheet", "1"}), 2);
  EXPECT_EQ(Run({"render", design, "--sheet", "1", "--png", "x.png", "--zoom", "-1"}), 2);
  EXPECT_EQ(Run({"render", design, "--sheet", "4", "--png", (folder / "x.png").string()}), 1);
  EXPECT_EQ(Run({"dump", (folder / "missing.dsn").string()}), 1);
  EXPECT_EQ(Run({"print", design}), 2);
  EXPECT_EQ(Run({"print", design, "x.pdf", "--paper", "0x10"}), 2);
  EXPECT_EQ(Run({"print", design, (folder / "no" / "x.pdf").string()}), 1);
}

// Two pictures of 8192 x 8192 pixels in a design of 23 KB: the first takes
// all the pixels a design's pictures may decode, the second is left out in
// a rendering and a printout alike, and the user is told which.
TEST_F(DsnTool, APictureBeyondTheDesignsBudgetIsLeftOutAndNamed) {
  const std::string design = (kFixtures / "large_pictures.dsn").string();
  const std::string told =
      "第 1 页“Photos”的图片 2（8192×8192 像素）未显示：一个设计中的图片合计不能超过 67108864 "
      "像素，其余图片已占用 67108864 像素。\n";
  // (The leak checker's summary may follow.)
  ASSERT_EQ(Run({"render", design, "--sheet", "1", "--png", (folder / "sheet.png").string(),
                 "--zoom", "0.25"}),
            0);
  EXPECT_TRUE(errors.starts_with(told)) << errors;
  EXPECT_EQ(errors.find(told, 1), std::string::npos) << errors;
  ASSERT_EQ(Run({"print", design, (folder / "printed.pdf").string()}), 0);
  EXPECT_TRUE(errors.starts_with(told)) << errors;
  EXPECT_EQ(errors.find(told, 1), std::string::npos) << errors;
}

// A pipe named as a design is refused at once rather than waited on.
TEST_F(DsnTool, APipeIsNoDesign) {
  const fs::path pipe = folder / "pipe.dsn";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(Run({"dump", pipe.string()}), 1);
  EXPECT_TRUE(errors.starts_with("无法打开文档。\n" + pipe.string() + ": not a regular file\n"))
      << errors;
}

TEST_F(DsnTool, AnOlderBinaryDesignIsWrittenAsADesignFile) {
  // The files' header form, then a wire from (0, 0) to (50, 0) and the end.
  const testing_support::ByteBuilder older = testing_support::ByteBuilder{}
                                                 .ArchiveString("Quorvelix")
                                                 .Byte(6)
                                                 .UInt16(3162)
                                                 .Byte(19)
                                                 .Int32(0)
                                                 .Int32(0)
                                                 .Int32(50)
                                                 .Int32(0)
                                                 .Byte(0);
  const fs::path path = folder / "older.dsn";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(older.bytes.data()),
             static_cast<std::streamsize>(older.bytes.size()));
  const fs::path copy = folder / "copy.dsn";
  ASSERT_EQ(Run({"roundtrip", path.string(), copy.string()}), 0);
  const std::string written = ReadFile(copy);
  EXPECT_EQ(written.rfind("<?xml", 0), 0u);
  EXPECT_NE(written.find("<WIRE a='0.00000,0.00000' b='10.00000,0.00000'"), std::string::npos);
}

TEST_F(DsnTool, DesignWithErrorsIsNotWrittenBack) {
  const std::string text = ReadFile(kFixtures / "boxes.dsn");
  const fs::path cut = folder / "cut.dsn";
  std::ofstream(cut, std::ios::binary) << text.substr(0, text.size() / 2);
  EXPECT_EQ(Run({"roundtrip", cut.string(), (folder / "copy.dsn").string()}), 1);
  EXPECT_FALSE(fs::exists(folder / "copy.dsn"));
}

// An XML error is said once, naming the file and the line, as the window
// says it: inside a symbol's drawing of a cut file, which says what the end
// of the file cut, and inside a sheet of a whole file, which would open as
// an untitled copy, without a second line naming the file again.
TEST_F(DsnTool, AnXmlErrorIsSaidOnceNamingTheFileAndTheLine) {
  const std::string hello = ReadFile(fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn");
  const fs::path cut = folder / "cut.dsn";
  const size_t drawing = hello.find("<RECTANGLE", hello.find("<SYMBOLDEF"));
  std::ofstream(cut, std::ios::binary) << hello.substr(0, drawing + 10);
  EXPECT_EQ(Run({"dump", cut.string()}), 1);
  const auto drawingLine = std::count(hello.begin(), hello.begin() + static_cast<long>(drawing), '\n') + 1;
  EXPECT_EQ(errors, "无法打开文档。\n" + cut.string() +
                        ": XML parse error: The file ends inside a tag name.\nError first detected on line #" +
                        std::to_string(drawingLine) + ".\n");

  std::string broken = hello;
  size_t line300 = 0;
  for (int line = 1; line < 300; ++line) line300 = broken.find('\n', line300) + 1;
  broken.replace(broken.find("</FT>", line300), 5, "</FX>");
  const fs::path path = folder / "broken.dsn";
  std::ofstream(path, std::ios::binary) << broken;
  EXPECT_EQ(Run({"dump", path.string()}), 1);
  EXPECT_EQ(errors, "无法打开文档。\n" + path.string() +
                        ": XML parse error: The closing XML tag does not match the opening tag.\n"
                        "Error first detected on line #300.\n");
}

// A simulation parameter beyond what 仿真参数 allows is read in range, with
// a line naming the file, and written back so.
TEST_F(DsnTool, RoundTripWritesParametersInRangeAndSaysSo) {
  std::string text = ReadFile(fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn");
  text.replace(text.find("<SIMREFRESH>100<"), 16, "<SIMREFRESH>99999999<");
  const fs::path design = folder / "fast.dsn";
  std::ofstream(design, std::ios::binary) << text;
  ASSERT_EQ(Run({"roundtrip", design.string(), (folder / "copy.dsn").string()}), 0) << errors;
  EXPECT_TRUE(errors.starts_with(design.string() +
                                 ": SIMREFRESH 的值“99999999”超出了仿真参数的范围（1 到 99999），读作 99999。\n"))
      << errors;
  EXPECT_NE(ReadFile(folder / "copy.dsn").find("<SIMREFRESH>99999</SIMREFRESH>"), std::string::npos);
}

}  // namespace

// Outputs are saved as designs are: a write that fails (here at a file-size
// limit of 4 KB, whose signal would end the program) is told with its
// reason, and the file there was stays whole, with nothing beside it.
TEST_F(DsnTool, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  const std::string design = (fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "colour_displays.dsn").string();
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"big.png", {"render", design, "--sheet", "1", "--png", "big.png", "--zoom", "4"}},
      {"big.pdf", {"print", design, "big.pdf"}},
  };
  const std::string old(1000, 'o');
  for (const auto& c : cases) {
    const fs::path output = folder / c.name;
    std::ofstream(output, std::ios::binary) << old;
    std::string command = "cd '" + folder.string() + "' && ulimit -f 4 && exec '" +
                          KESTROLIN_BIN_DIR + "/dsntool'";
    for (const std::string& arg : c.args) command += " '" + arg + "'";
    const std::string out = (folder / "stdout.txt").string();
    const std::string err = (folder / "stderr.txt").string();
    EXPECT_EQ(testing_support::RunProgram("/bin/sh", {"-c", command}, out, err), 1) << c.name;
    EXPECT_TRUE(ReadFile(err).starts_with("cannot write " + std::string(c.name) + ": File too large\n"))
        << ReadFile(err);
    EXPECT_EQ(ReadFile(output), old) << c.name;
    fs::remove(out);
    fs::remove(err);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << c.name;
    fs::remove(output);
  }
}

// A printout that cannot take the place of the file there (an immutable
// one) says why and leaves the file as it was, with nothing beside it.
TEST_F(DsnTool, APrintoutThatCannotReplaceItsFileLeavesNoTemporaryFile) {
  const std::string design = (fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn").string();
  const fs::path pdf = folder / "imm.pdf";
  std::ofstream(pdf, std::ios::binary) << "old";
  {
    const testing_support::WriteProtection protection(pdf);
    if (!protection.Immutable()) GTEST_SKIP() << "no immutable files here";
    EXPECT_EQ(Run({"print", design, pdf.string()}), 1);
    EXPECT_TRUE(errors.starts_with("cannot write " + pdf.string() + ": Operation not permitted\n"))
        << errors;
  }
  EXPECT_EQ(ReadFile(pdf), "old");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"imm.pdf", "stderr.txt", "stdout.txt"}));
}

// File names are taken as the bytes given, whether or not they are UTF-8.
TEST_F(DsnTool, FileNamesAreTheBytesGiven) {
  const fs::path design = fs::path(KESTROLIN_SOURCE_DIR) / "examples" / "hello.dsn";
  const std::string latin = (folder / "out\xE9.dsn").string();
  ASSERT_EQ(Run({"roundtrip", design.string(), latin}), 0) << errors;
  EXPECT_EQ(ReadFile(latin), ReadFile(design));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 3);  // and stdout, stderr
  ASSERT_EQ(Run({"dump", latin}), 0) << errors;
  EXPECT_TRUE(output.starts_with("1 sheets\n")) << output;
  const std::string missing = (folder / "gone\xD6\xD0.dsn").string();
  EXPECT_EQ(Run({"dump", missing}), 1);
  EXPECT_TRUE(errors.starts_with("无法打开文档。\n" + missing + ": No such file or directory\n"))
      << errors;
}
