// The listing of what a model drew: its group drawing calls frame by frame,
// as the host recorded them, in the text form that dsntool simulate --frames
// and modelbench print.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "schematic/draw_method.h"
#include "simulation/frame_call_log.h"
#include "tools/modelbench/bench_fixture.h"
#include "tools/modelbench/model_bench.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(KESTROLIN_FIXTURES_DIR) / "modelbench";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(FrameListing, ShowsEachCallAsTheModelPassedIt) {
  const PENDATA pen{2, 3, 0x123456};
  const FILLDATA fill{0, 0xABCDEF};
  const FILLDATA noFill{-1, 0x00FF00};
  const TEXTDATA text{L"1µA", 0x0000FF};
  const TEXTDATA noText{nullptr, 0};
  CFrameCallLog log(false);
  log.Record(1, nullptr, nullptr, nullptr, 0, -0.001);
  log.Record(2, &pen, &fill, nullptr, -301.2, 73.456);
  log.Record(7, nullptr, &noFill, &text, 1.005, 2);
  log.Record(3, &pen, nullptr, &noText, 10, -10);
  log.EndFrame();
  EXPECT_EQ(Lines(ListFrameCalls(L"LCD1", log.LastFrame())),
            (std::vector<std::string>{
                "LCD1 frame: 4 calls",
                "  1 0.00 0.00 - -",
                "  2 -301.20 73.46 123456 ABCDEF",
                "  7 1.00 2.00 - - \"1µA\"",
                "  3 10.00 -10.00 123456 - \"\"",
            }));
  EXPECT_EQ(ListFrameCalls(L"U1", {}), "U1 frame: 0 calls\n");
}

TEST(FrameListing, KeepsTheLastCompleteFrameOrEveryOne) {
  for (const bool every : {false, true}) {
    CFrameCallLog log(every);
    log.Record(1, nullptr, nullptr, nullptr, 1, 1);
    log.EndFrame();
    log.Record(2, nullptr, nullptr, nullptr, 2, 2);
    log.Record(3, nullptr, nullptr, nullptr, 3, 3);
    log.EndFrame();
    log.Record(4, nullptr, nullptr, nullptr, 4, 4);  // not ended
    ASSERT_EQ(log.LastFrame().size(), 2u);
    EXPECT_EQ(log.LastFrame()[1].group, 3);
    const std::vector<FrameCalls> finished = log.TakeFinished();
    ASSERT_EQ(finished.size(), every ? 2u : 0u);
    if (every) {
      EXPECT_EQ(finished[0][0].group, 1);
    }
    EXPECT_TRUE(log.TakeFinished().empty());
  }
}

// The rows of a 5 x 8 character cell: '#' a lit dot, '.' a dark one.
using Glyph = std::vector<std::string>;

// The calls that draw one character cell of the LCD fixture's panel (dot
// group 2 at a pitch of 3 from the cell's top left dot at (x, y)).
std::vector<std::string> CellCalls(const Glyph& glyph, double x, double y) {
  std::vector<std::string> calls;
  for (size_t row = 0; row < glyph.size(); ++row) {
    for (size_t column = 0; column < glyph[row].size(); ++column) {
      char line[80];
      std::snprintf(line, sizeof line, "  2 %.2f %.2f %s", x + 3.0 * column, y + 3.0 * row,
                    glyph[row][column] == '#' ? "102010 203020" : "48C848 50D050");
      calls.push_back(line);
    }
  }
  return calls;
}

// The first lines of the listing of the last frame the model drew on the
// host, after a run of the fixture.
struct ModelCase {
  const char* name;
  const char* library;
  const char* fixture;
  std::vector<BenchFixture::Sample> samples;
  std::vector<std::string> first;
};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> BarGraphAtFive() {
  std::vector<std::string> lines = {"D2 frame: 16 calls", "  1 -10.00 -10.00 - 202020"};
  // Bar 1, the lowest, first; bars 1 to 5 lit.
  for (int bar = 1; bar <= 15; ++bar) {
    char line[80];
    std::snprintf(line, sizeof line, "  2 -30.00 %.2f %s \"\"", -244.95 + 15.0 * (16 - bar),
                  bar <= 5 ? "008000 00FF00" : "002000 003000");
    lines.push_back(line);
  }
  return lines;
}

TEST(FrameListing, ListsTheLastFrameOfEachModel) {
  // The character 'H' (0x48) of the controller's character generator.
  const Glyph h = {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "....."};
  const ModelCase cases[] = {
      {"lamp lit", "LAMP", "lamp.bench", {{1, L"1", 2, 0, L""}},
       {"L1 frame: 1 calls", "  1 -10.00 -20.00 - 0000FF"}},
      {"lamp dark", "LAMP", "lamp.bench", {{1, L"1", 2, 1, L""}},
       {"L1 frame: 1 calls", "  1 -10.00 -20.00 - 000000"}},
      {"bar graph at 5", "BarGraphLeds", "bar_graph_leds.bench", {}, BarGraphAtFive()},
      {"LCD after H", "Hd44780Panel", "hd44780_panel.bench", {},
       Concat({"LCD1 frame: 1601 calls", "  1 -13.00 -10.80 000000 40C040"},
              CellCalls(h, -301.2, -73.5))},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.name);
    BenchFixture fixture = BenchFixture::Read(kFixtures / c.fixture);
    fixture.samples = c.samples;
    CKestrolinDoc sheet(nullptr);
    const std::unique_ptr<CDrawMethod> component = fixture.Build(sheet);
    std::ostringstream out;
    ModelBench bench(sheet, *component, out);
    ASSERT_TRUE(bench.Load(std::string(KESTROLIN_BIN_DIR) + "/model/" + c.library + ".so"))
        << out.str();
    bench.Run(fixture);
    ASSERT_NE(component->GetFrameCallLog(), nullptr);
    const std::vector<std::string> listing = Lines(
        ListFrameCalls(component->ReferenceText(), component->GetFrameCallLog()->LastFrame()));
    ASSERT_GE(listing.size(), c.first.size());
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(listing[i], c.first[i]) << "line " << i;
    // modelbench prints the same lines.
    EXPECT_NE(out.str().find(c.first[0] + "\n" + c.first[1] + "\n"), std::string::npos);
  }
}

}  // namespace
