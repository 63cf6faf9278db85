// modelbench runs model libraries on fixture components; its listings of
// the test models are checked in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
  EXPECT_TRUE(bench.Load(library)) << out.str();
  bench.Run(fixture);
  return out.str();
}

// How the listing of `library` on the fixture `fixture`.bench differs from
// `fixture`.expected ("" when it does not).
std::string ListingDiff(const std::string& library, const std::string& fixture) {
  return testing_support::CompareWithGoldenText(RunBench(library, (fixture + ".bench").c_str()),
                                                (kFixtures / (fixture + ".expected")).string());
}

// The same for the bundled model library `name`.
std::string BundledListingDiff(const std::string& name, const std::string& fixture) {
  return ListingDiff(std::string(KESTROLIN_BIN_DIR) + "/model/" + name + ".so", fixture);
}

TEST(ModelBench, TheTestModelRunsAsItsListingSays) {
  EXPECT_EQ(ListingDiff(KESTROLIN_TEST_MODEL, "test_model"), "");
}

TEST(ModelBench, TheGroupModelsFramesAreListed) {
  EXPECT_EQ(ListingDiff(KESTROLIN_GROUP_MODEL, "group_model"), "");
}

// The standard 8-bit set-up and two letters through the real model library:
// its log lines and tables per record, and the dots of both lines once the
// display is on.
TEST(ModelBench, TheCharacterLcdDrawsEveryDotOfItsTwoLines) {
  EXPECT_EQ(BundledListingDiff("Hd44780Panel", "hd44780_panel"), "");
}

// A user glyph written into CGRAM and shown twice through the real model
// library: the graphic LCD draws only its lit dots.
TEST(ModelBench, TheGraphicLcdDrawsTheLitDotsOfAUserGlyph) {
  EXPECT_EQ(BundledListingDiff("St7920Panel", "st7920_panel"), "");
}

// The LED and VFD driver models and the segment digits, each on a fixture
// of its symbol: pre-set rows and words, frames, bytes or levels on the
// pins; their log lines, tables and the groups of every frame.
TEST(ModelBench, TheLedAndVfdDriverModelsRunAsTheirListingsSay) {
  struct Listing {
    const char* library;
    const char* fixture;
  };
  const Listing listings[] = {
      {"Max7219DigitRow", "max7219_digit_row"}, {"Max7219DotGrid", "max7219_dot_grid"},
      {"Max7219CharCell", "max7219_char_cell"}, {"Ht1632MatrixA", "ht1632_matrix_a"},
      {"Ht1632MatrixB", "ht1632_matrix_b"},     {"Pt6312Display", "pt6312_display"},
      {"SevenSegDigit", "seven_seg_digit"},     {"ShiftChainDigits", "shift_chain_digits"},
      {"ScannedDigitRow", "scanned_digit_row"}, {"ScannedDotGrid", "scanned_dot_grid"},
      {"SixteenSegDigit", "sixteen_seg_digit"}, {"FourteenSegDigit", "fourteen_seg_digit"},
  };
  for (const Listing& listing : listings) {
    SCOPED_TRACE(listing.library);
    EXPECT_EQ(BundledListingDiff(listing.library, listing.fixture), "");
  }
}

// The T6963 panel's set-up and a text by auto write through the real model
// library: its log lines and tables per record.
TEST(ModelBench, TheT6963PanelLogsAndTabulatesEachRecord) {
  EXPECT_EQ(BundledListingDiff("T6963Panel", "t6963_panel"), "");
}

// The page-addressed and segment LCDs, each on a fixture of its symbol: the
// datasheet's initialisation from pre-set rows, then a letter or digits, the
// last bytes or frames on the pins; their log lines and frames.
TEST(ModelBench, ThePageAndSegmentLcdsRunAsTheirListingsSay) {
  const std::pair<const char*, std::string> listings[] = {
      {"Sed1565Panel", "sed1565_panel"},
      {"Pcd8544Panel", "pcd8544_panel"},
      {"TwinSed1520PanelA", "twin_sed1520_panel_a"},
      {"TwinSed1520PanelB", "twin_sed1520_panel_b"},
      {"TwinKs0108Panel", "twin_ks0108_panel"},
      {"Ht1621Panel", "ht1621_panel"},
  };
  for (const auto& [library, fixture] : listings) {
    SCOPED_TRACE(library);
    EXPECT_EQ(BundledListingDiff(library, fixture), "");
  }
}

// The peripheral chips and the code word display, each on a fixture of its
// symbol: pre-set words and words or bits on the pins; their log lines,
// tables, driven levels and the groups of every frame, which show what each
// chip holds.
TEST(ModelBench, ThePeripheralChipsRunAsTheirListingsSay) {
  const std::pair<const char*, std::string> listings[] = {
      {"DdsSynthChip", "dds_synth_chip"},           {"TrickleRtcChip", "trickle_rtc_chip"},
      {"SerialEepromChip", "serial_eeprom_chip"},   {"DecoderMuxChip", "decoder_mux_chip_138"},
      {"DecoderMuxChip", "decoder_mux_chip_151"},   {"CodeWordDisplay", "code_word_display"},
  };
  for (const auto& [library, fixture] : listings) {
    SCOPED_TRACE(fixture);
    EXPECT_EQ(BundledListingDiff(library, fixture), "");
  }
}

// The colour TFT, the OLED, the colour STN and the e-paper, each on a
// fixture of its symbol: the usual power-up from pre-set rows, a window or
// columns filled, the last bytes on the pins; their log lines and frames.
TEST(ModelBench, TheColourTftAndOledRunAsTheirListingsSay) {
  const std::pair<const char*, std::string> listings[] = {
      {"Ili9341Panel", "ili9341_panel"},
      {"Ssd1306Panel", "ssd1306_panel"},
      {"Ssd1773Panel", "ssd1773_panel"},
      {"Ssd1608Paper", "ssd1608_paper"},
  };
  for (const auto& [library, fixture] : listings) {
    SCOPED_TRACE(library);
    EXPECT_EQ(BundledListingDiff(library, fixture), "");
  }
}

// The PWM generator panel on a fixture of its symbol: its start words,
// then a click on the output key, an entry typed and a setting stepped;
// the items it queues for the module and the groups of every frame.
TEST(ModelBench, ThePwmGeneratorPanelRunsAsItsListingSays) {
  EXPECT_EQ(BundledListingDiff("DutyWaveBoardA", "duty_wave_board_a"), "");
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
    ASSERT_TRUE(chain.Add(std::string(KESTROLIN_BIN_DIR) + "/model/Hd44780Panel.so",
                          BenchFixture::Read(kFixtures / "lcd_on_module.bench")))
        << out.str();
    ASSERT_TRUE(chain.Add(std::string(KESTROLIN_BIN_DIR) + "/model/EStrobeBusMasterA.so",
                          BenchFixture::Read(kFixtures / "estrobe_master_on_module.bench")))
        << out.str();
    chain.Run(0, 4);
  }
  EXPECT_EQ(testing_support::CompareWithGoldenText(out.str(),
                                                   (kFixtures / "lcd_on_module.expected").string()),
            "");
}

// The lines of a chain's output that begin with `prefix` once indented.
std::vector<std::string> IndentedLines(const std::string& output, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("  " + prefix, 0) == 0) lines.push_back(line.substr(2));
  }
  return lines;
}

// The groups drawn with the fill `lit` in the last frame of `reference`.
std::vector<int> LitGroups(const std::string& output, const std::string& reference,
                           const std::string& lit) {
  std::vector<int> groups;
  const size_t frame = output.rfind("\n" + reference + " frame: ");
  if (frame == std::string::npos) return groups;
  std::istringstream in(output.substr(frame + 1));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line) && line.rfind("  ", 0) == 0) {
    std::istringstream call(line);
    int group = 0;
    std::string dx, dy, pen, fill;
    if (call >> group >> dx >> dy >> pen >> fill && fill == lit) groups.push_back(group);
  }
  return groups;
}

// The listing of a display model and the bus master driving it, both with
// their pins on the fake remote module, after `steps` steps.
std::string RunChainOnFakeModule(const std::string& display, const char* displayFixture,
                                 const std::string& master, const char* masterFixture,
                                 int steps) {
  CKestrolinDoc sheet(nullptr);
  std::ostringstream out;
  {
    CBenchChain bench(sheet, out, FakeModuleOptions());
    for (const auto& [model, fixture] :
         {std::pair{display, displayFixture}, std::pair{master, masterFixture}}) {
      if (!bench.Add(std::string(KESTROLIN_BIN_DIR) + "/model/" + model + ".so",
                     BenchFixture::Read(kFixtures / fixture))) {
        ADD_FAILURE() << model << ": " << out.str();
        return out.str();
      }
    }
    bench.Run(0, steps);
  }
  return out.str();
}

// The run-log lines of `reference`, without their heading.
std::vector<std::string> RunLogLines(const std::string& output, const std::string& reference) {
  const std::string head = "运行 【" + reference + "】";
  std::vector<std::string> lines;
  for (const std::string& line : IndentedLines(output, head)) lines.push_back(line.substr(head.size()));
  return lines;
}

// Each LED driver module, the segment LCD and the shift-register digits
// with its serial pins on the fake remote module and the bus master made
// for its chip on the same remote pins: the master plays its pre-set rows
// out on the wires, the module's trigger records on the clock and frame
// pins come back as the display's bits and frame ends, and the display logs
// each word, frame or byte and shows what it was sent.
TEST(ModelBench, BusMastersDriveTheLedDriverModulesThroughTheFakeModule) {
  struct Chain {
    const char* display;
    const char* display_fixture;
    const char* master;
    const char* master_fixture;
    const char* reference;
    std::vector<std::string> lines;
    std::vector<int> lit;
  };
  const Chain chains[] = {
      {"Max7219DigitRow", "max7219_on_module.bench", "SerialWordReadback",
       "max7219_readback_master.bench", "DS1",
       {"【0x0C01】写入数据到关闭（Shutdown）寄存器", "【0x0B00】写入数据到扫描限制（Scan Limit）寄存器",
        "【0x0901】写入数据到译码模式（Decode Mode）寄存器", "【0x0105】写入数据到DIG0数据寄存器"},
       {2, 4, 5, 7, 8}},  // Code-B 5 on digit 0: a, c, d, f, g
      {"Ht1632MatrixA", "ht1632_on_module.bench", "SerialCommandWriterT",
       "ht1632_command_writer.bench", "LED1",
       {"【0x0802】打开系统振荡器（SYS EN）", "【0x0806】打开LED驱动输出（LED ON）",
        "【0x0828】设置主模式（MASTER MODE）", "【0x2801】写入数据到显存(Write Display RAM)"},
       {2}},  // one dot
      {"Pt6312Display", "pt6312_on_module.bench", "KeyLedDriverMaster",
       "pt6312_key_led_master.bench", "VFD1",
       {"【0x03】显示模式设置(Determine the number of segments and grids to be used(1/4 to 1/11 "
        "duty, 11 to 16 segments))",
        "【0x40】数据设置(Used to executes the Data Write or Data Read Modes)",
        "【0xC0】地址设置(Used to set the address of the display memory)",
        "【0xFF】地址增加模式下写入数据到RAM（Write Data to RAM）",
        "【0x7F】地址增加模式下写入数据到RAM（Write Data to RAM）",
        "【0x8F】显示控制(Used to turn ON or OFF a display and set the pulse width)"},
       {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},  // digit 0 and its point
      {"Ht1621Panel", "ht1621_on_module.bench", "SerialCommandWriterT",
       "serial_writer_ht1621.bench", "LCD9",
       {"【0x0802】打开系统振荡器（SYS EN）", "【0x0852】1/3偏压（BIAS 1/3）",
        "【0x0806】打开LCD偏压（LCD ON）", "【0x1415】写入数据到显存(WRITE)"},
       {3, 4}},  // "1" on the first digit: b and c
      // 32 bits shifted on SH_CP and latched on ST_CP's fall; MR# and OE#
      // come from the module. Digit 0, the rightmost, shows the low byte.
      {"ShiftChainDigits", "shift_chain_on_module.bench", "ShiftLatchLoader",
       "shift_latch_loader_32.bench", "DS1",
       {"【065B4F66】显示数据"},
       {3, 4, 7, 8, 2, 3, 4, 5, 8, 2, 3, 5, 6, 8, 3, 4}},  // 4, 3, 2, 1 from the right
  };
  for (const Chain& chain : chains) {
    SCOPED_TRACE(chain.display);
    const std::string output = RunChainOnFakeModule(chain.display, chain.display_fixture,
                                                    chain.master, chain.master_fixture, 160);
    EXPECT_EQ(RunLogLines(output, chain.reference), chain.lines) << output;
    EXPECT_EQ(LitGroups(output, chain.reference, "2020FF"), chain.lit);
  }
}

// The 6800-bus master with its busy check on drives the character LCD
// through the fake module: before each write it reads the status with RW
// high, and the LCD's E falls at the end of that read too. The LCD takes
// the reads as reads: it logs only the five bytes written, so DDRAM keeps
// "Hi" and no read puts a byte into DDRAM or CGRAM.
TEST(ModelBench, TheLcdIgnoresTheBusyCheckReadsOfItsMaster) {
  const std::string output = RunChainOnFakeModule("Hd44780Panel", "lcd_on_module.bench",
                                                  "EStrobeBusMasterA",
                                                  "estrobe_master_busy_check.bench", 40);
  const std::string kDdram = "写入数据到DDRAM（Write Data to DDRAM）";
  EXPECT_EQ(RunLogLines(output, "LCD1"),
            (std::vector<std::string>{
                "【0x38】功能设置(Sets interfac data Length(DL), number of display lines(N), and "
                "character font(F))",
                "【0x0C】显示开关控制(Sets Entire Display on/off(D), currsor on/off(C), and "
                "blinking of cursor position character(B))",
                "【0x06】输入模式设置(Sets Cursor Move Direction and specifies display shift. These "
                "operations are performed during data write and read)",
                "【0x48】" + kDdram, "【0x69】" + kDdram}))
      << output;
  // The status was read before the first write and after each write, and
  // every read came back clear.
  const std::vector<std::string> master = RunLogLines(output, "U1");
  EXPECT_EQ(std::count(master.begin(), master.end(), "忙标记已确认完毕"), 6);
}

// The graphic LCDs with their buses on the fake remote module and a bus
// master on the same remote pins: the 8080-bus master writes the T6963
// panel's set-up and two characters (the panel takes C/D# low as data), the
// four-wire serial writer the PCD8544 panel's initialisation and three
// columns; each panel logs every byte it was sent.
TEST(ModelBench, BusMastersDriveTheGraphicLcdsThroughTheFakeModule) {
  struct Chain {
    const char* display;
    const char* display_fixture;
    const char* master;
    const char* master_fixture;
    const char* reference;
    std::vector<std::string> lines;
  };
  const std::string kData = "写入数据（参数还是显示数据取决于后续指令）";
  const std::string kDisplayData = "写入数据到显存（Write display data）";
  const Chain chains[] = {
      {"T6963Panel", "t6963_on_module.bench", "RdWrBusMasterA", "rdwr_master_t6963.bench", "LCD3",
       {"【0x00】" + kData, "【0x00】" + kData, "【0x40】设置文本区域首地址(Set Text Home Address)",
        "【0x1E】" + kData, "【0x00】" + kData, "【0x41】设置文本区域宽度(Set Text Area)",
        "【0x94】显示控制(Display Mode)", "【0x00】" + kData, "【0x00】" + kData,
        "【0x24】设置地址指针寄存器(Set Address Pointer)", "【0x28】" + kData,
        "【0xC0】数据写(Data Write)", "【0x49】" + kData, "【0xC0】数据写(Data Write)"}},
      {"Pcd8544Panel", "pcd8544_on_module.bench", "SerialCommandWriterA",
       "serial_writer_pcd8544.bench", "LCD6",
       {"【0x21】功能设置(Function Set)", "【0xB1】设置工作电压(Set VOP)",
        "【0x04】温度控制(Temperature Control)", "【0x14】偏压系统(Bias System)",
        "【0x20】功能设置(Function Set)", "【0x0C】显示控制(Display Control)",
        "【0x80】设置X地址(Set X address of RAM)", "【0x40】设置Y地址(Set Y address of RAM)",
        "【0x1F】" + kDisplayData, "【0x05】" + kDisplayData, "【0x07】" + kDisplayData}},
  };
  for (const Chain& chain : chains) {
    SCOPED_TRACE(chain.display);
    const std::string output = RunChainOnFakeModule(chain.display, chain.display_fixture,
                                                    chain.master, chain.master_fixture, 120);
    EXPECT_EQ(RunLogLines(output, chain.reference), chain.lines);
  }
}

// The DDS chip in serial mode with its load pins on the fake remote module
// and the DDS word loader on the same remote pins: the loader shifts each
// 40-bit word out least significant bit first and pulses FQ_UD; the
// module's trigger records on W_CLK's rises come back as the chip's bits,
// those on FQ_UD's edges as its latch, which takes no bit although W_CLK is
// still high. The chip logs and shows each word it was sent.
TEST(ModelBench, TheDdsWordLoaderLoadsTheDdsChipThroughTheFakeModule) {
  const std::string output = RunChainOnFakeModule("DdsSynthChip", "dds_chip_on_module.bench",
                                                  "DdsWordLoader", "dds_loader_for_chip.bench", 120);
  const std::vector<std::string> lines = RunLogLines(output, "U1");
  EXPECT_EQ(lines, (std::vector<std::string>{"【0080000000】载入40位数据", "【00020C49BA】载入40位数据"}))
      << output;
  const size_t frame = output.rfind("\nU1 frame: ");
  ASSERT_NE(frame, std::string::npos);
  EXPECT_NE(output.find("\"999.999989kHz\"", frame), std::string::npos);
}

// The DDS signal generator panel on the DDS chip's load pins: the chip
// takes the tuning word the panel builds on each update strobe, powered
// down at the start and running once the output key is clicked, and shows
// the frequency it computes from the word.
TEST(ModelBench, TheDdsGeneratorPanelLoadsTheDdsChipThroughTheFakeModule) {
  const std::string output = RunChainOnFakeModule("DdsSynthChip", "dds_chip_on_module.bench",
                                                  "DdsGeneratorBoard", "dds_generator_for_chip.bench", 450);
  const std::vector<std::string> lines = RunLogLines(output, "U1");
  // 1000 Hz: 34359 = 0x8637, first powered down; 1 MHz: 34359738 = 0x20C49BA.
  EXPECT_EQ(lines, (std::vector<std::string>{"【0400008637】电源关闭模式，无频率信号输出",
                                             "【0000008637】载入40位数据",
                                             "【0000008637】载入40位数据",
                                             "【00020C49BA】载入40位数据"}))
      << output;
  const size_t frame = output.rfind("\nU1 frame: ");
  ASSERT_NE(frame, std::string::npos);
  EXPECT_NE(output.find("\"999.999989kHz\"", frame), std::string::npos);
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
