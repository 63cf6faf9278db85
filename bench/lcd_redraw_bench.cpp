// Full redraws of the LCD models through the host: the real model library
// takes one record, draws its panel and every dot it shows, and the view
// paints that frame into an image surface. Goal: under 5 ms a redraw.
//   - a 40x2 character LCD: 4,000 DrawGroup calls, lit or dark;
//   - the 128x64 graphic LCD with a full text screen of 16x16 Chinese
//     glyphs from the build's glyph files: one DrawGroup per lit dot;
//   - the 240x128 T6963 panel with its text and graphic layers on: 30,721
//     DrawGroup calls, lit or dark;
//   - the 128x64 SED1565 and two-driver KS0108 panels with their RAM full:
//     8,193 DrawGroup calls each.
#include "bench/bench_checks.h"
#include "bench/running_model.h"

namespace {

// The LCD of the modelbench fixture in the 40x2 format, its display on (the
// fixture's rows: 8 bits and two lines, the display on); a letter a redraw.
void BM_Lcd40x2RedrawAndPaint(benchmark::State& state) {
  RunningModel lcd("hd44780_panel.bench", "Hd44780Panel.so", [](BenchFixture& fixture) {
    for (CComponentField& field : fixture.fields) {
      if (field.id == 5) field.value = L"4002";
    }
  });
  int64_t letter = 0;
  lcd.Redraw(state, [&] { return PRODATA{0, 1, 0, 0x41 + letter++ % 26, nullptr}; });
}
BENCHMARK(BM_Lcd40x2RedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The graphic LCD of the modelbench fixture with all 32 cells of its four
// lines holding GB2312 characters (row 0xB0 on); the display on instruction
// again before each redraw.
void BM_GraphicLcdChineseTextRedrawAndPaint(benchmark::State& state) {
  RunningModel lcd("st7920_panel.bench", "St7920Panel.so", [](BenchFixture& fixture) {
    fixture.presets.clear();
    const auto add = [&](INT type, INT64 value) {
      fixture.presets.push_back({PRODATA{0, type, 0, value, nullptr}, L""});
    };
    add(0, 0x0C);
    add(0, 0x80);
    for (int cell = 0; cell < 32; ++cell) {
      add(1, 0xB0 + cell / 16);
      add(1, 0xA1 + cell % 16 * 5);
    }
  });
  lcd.Redraw(state, [] { return PRODATA{0, 0, 0, 0x0C, nullptr}; });
}
BENCHMARK(BM_GraphicLcdChineseTextRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The T6963 panel of the modelbench fixture, with a dot group, its 16 text
// lines full and a striped graphic layer ORed over them; the display mode
// again before each redraw.
void BM_T6963PanelRedrawAndPaint(benchmark::State& state) {
  RunningModel lcd("t6963_panel.bench", "T6963Panel.so", [](BenchFixture& fixture) {
    BenchFixture::Shape dot;
    dot.part = 2;
    dot.corner2 = Point{1.2, 1.2};
    fixture.shapes.push_back(dot);
    fixture.presets.clear();
    const auto add = [&](INT type, INT64 value) {
      fixture.presets.push_back({PRODATA{0, type, 0, value, nullptr}, L""});
    };
    add(0, 0x9C);
    add(0, 0xB0);
    for (int cell = 0; cell < 32 * 16; ++cell) add(1, 0x21 + cell % 58);
    for (int row = 0; row < 128 * 32; ++row) add(1, row % 3 == 0 ? 0xAA : 0x00);
    add(0, 0xB2);
  });
  lcd.Redraw(state, [] { return PRODATA{0, 0, 0, 0x9C, nullptr}; });
}
BENCHMARK(BM_T6963PanelRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The SED1565 panel of the modelbench fixture (its set-up and a letter) with
// every page filled with a pattern; the display on again before each redraw:
// 8,193 DrawGroup calls, lit or dark.
void BM_Sed1565PanelRedrawAndPaint(benchmark::State& state) {
  RunningModel lcd("sed1565_panel.bench", "Sed1565Panel.so", [](BenchFixture& fixture) {
    BenchFixture::Shape dot;
    dot.part = 2;
    dot.corner2 = Point{1.5, 1.5};
    fixture.shapes.push_back(dot);
    const auto add = [&](INT type, INT64 value) {
      fixture.presets.push_back({PRODATA{0, type, 0, value, nullptr}, L""});
    };
    for (int page = 0; page < 8; ++page) {
      for (int command : {0xB0 | page, 0x10, 0x00}) add(0, command);
      for (int column = 0; column < 132; ++column) add(1, (page * 31 + column) & 0xFF);
    }
  });
  lcd.Redraw(state, [] { return PRODATA{0, 0, 0, 0xAF, nullptr}; });
}
BENCHMARK(BM_Sed1565PanelRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The two-driver KS0108 panel of the modelbench fixture with both halves'
// pages filled with a pattern; the display on again before each redraw:
// 8,193 DrawGroup calls, lit or dark.
void BM_TwinKs0108PanelRedrawAndPaint(benchmark::State& state) {
  RunningModel lcd("twin_ks0108_panel.bench", "TwinKs0108Panel.so", [](BenchFixture& fixture) {
    BenchFixture::Shape dot;
    dot.part = 2;
    dot.corner2 = Point{1.5, 1.5};
    fixture.shapes.push_back(dot);
    fixture.samples.clear();
    const auto add = [&](INT type, INT64 value) {
      fixture.presets.push_back({PRODATA{0, type, 0, value, nullptr}, L""});
    };
    for (int page = 0; page < 8; ++page) {
      for (int command : {0xB8 | page, 0x40}) add(0, command);
      for (int column = 0; column < 64; ++column) add(1, (page * 31 + column) & 0xFF);
    }
  });
  lcd.Redraw(state, [] { return PRODATA{0, 0, 0, 0x3F, nullptr}; });
}
BENCHMARK(BM_TwinKs0108PanelRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

const bench::Check kLcd40x2("40x2 LCD redraw and paint",
                            bench::AtMostMs("BM_Lcd40x2RedrawAndPaint/1", 5));
const bench::Check kGraphicLcd("graphic LCD text redraw and paint",
                               bench::AtMostMs("BM_GraphicLcdChineseTextRedrawAndPaint/1", 5));
const bench::Check kT6963("T6963 redraw and paint",
                          bench::AtMostMs("BM_T6963PanelRedrawAndPaint/1", 5));
const bench::Check kSed1565("SED1565 redraw and paint",
                            bench::AtMostMs("BM_Sed1565PanelRedrawAndPaint/1", 5));
const bench::Check kKs0108("two-driver KS0108 redraw and paint",
                           bench::AtMostMs("BM_TwinKs0108PanelRedrawAndPaint/1", 5));

}  // namespace

KESTROLIN_BENCH_MAIN()
