// The colour TFT and the OLED: full redraws through the host into an image
// and the controller cores alone.
//   - the 240 x 320 ILI9341 panel: every frame holds all 76,800 pixels
//     (goal: under 16 ms a redraw and paint);
//   - a 76,800-pixel window fill in the ILI9341 core, 2C and 153,600 bytes
//     of RGB565 (goal: under 5 ms);
//   - the 128 x 64 SSD1306 panel with its display RAM full (goal: under 2 ms
//     a redraw and paint);
//   - the 96 x 64 SSD1773 panel with its GRAM full (goal: under 5 ms a
//     redraw and paint);
//   - records per second through the four cores (goal: 5 M/s).
#include <functional>
#include <memory>
#include <vector>

#include "bench/bench_checks.h"
#include "bench/core_records.h"
#include "bench/running_model.h"
#include "models/EPD/Ssd1608Paper/ssd1608_controller.h"
#include "models/LCD/Ili9341Panel/ili9341_controller.h"
#include "models/LCD/Ssd1773Panel/ssd1773_controller.h"
#include "models/OLED2/Ssd1306Panel/ssd1306_controller.h"

namespace {

PRODATA Record(const CoreRecord& record) {
  return PRODATA{0, record.type, 0, record.lldata, nullptr};
}

PRODATA Command(int code) { return PRODATA{0, 0, 0, code, nullptr}; }
PRODATA Parameter(int byte) { return PRODATA{0, 1, 0, byte, nullptr}; }

BenchFixture::Shape DotShape(double size) {
  BenchFixture::Shape dot;
  dot.part = 2;
  dot.corner2 = Point{size, size};
  return dot;
}

// The ILI9341 of the modelbench fixture awake and on: every frame draws all
// 76,800 pixels whatever they hold; a NOP before each redraw.
void BM_Ili9341PanelRedrawAndPaint(benchmark::State& state) {
  RunningModel lcd("ili9341_panel.bench", "Ili9341Panel.so", [](BenchFixture& fixture) {
    fixture.shapes.push_back(DotShape(1.1));
    fixture.samples.clear();
  });
  lcd.Redraw(state, [] { return PRODATA{0, 0, 0, 0x00, nullptr}; }, 1400, 1800);
}
BENCHMARK(BM_Ili9341PanelRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same panel showing a picture of 4,096 colours, neighbouring pixels of
// different ones: every colour is an entry of the sheet's style tables the
// paint looks up per pixel.
void BM_Ili9341ColourfulRedrawAndPaint(benchmark::State& state) {
  RunningModel lcd("ili9341_panel.bench", "Ili9341Panel.so", [](BenchFixture& fixture) {
    fixture.shapes.push_back(DotShape(1.1));
    fixture.samples.clear();
  });
  if (lcd.model != nullptr) {
    // A whole-panel window, then one pixel after another of colour
    // (pixel * 37) mod 4,096 spread over RGB565.
    std::vector<PRODATA> rows = {Command(0x2A), Parameter(0), Parameter(0), Parameter(0),
                                 Parameter(0xEF), Command(0x2B), Parameter(0), Parameter(0),
                                 Parameter(0x01), Parameter(0x3F), Command(0x2C)};
    for (int pixel = 0; pixel < CIli9341Controller::kPixels; ++pixel) {
      const int colour = (pixel * 37) % 4096 * 16;
      rows.push_back(Parameter(colour >> 8));
      rows.push_back(Parameter(colour & 0xFF));
    }
    for (const PRODATA& row : rows) {
      lcd.component->PushProData(&row);
      lcd.model->StepProcess(0, Running);
    }
  }
  lcd.Redraw(state, [] { return Command(0x00); }, 1400, 1800);
}
BENCHMARK(BM_Ili9341ColourfulRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The SSD1306 of the modelbench fixture with its pump and display on: every
// frame draws all 8,192 dots, lit or unlit; the display on again before each
// redraw.
void BM_Ssd1306PanelRedrawAndPaint(benchmark::State& state) {
  RunningModel oled("ssd1306_panel.bench", "Ssd1306Panel.so", [](BenchFixture& fixture) {
    fixture.shapes.push_back(DotShape(2));
    fixture.samples.clear();
  });
  oled.Redraw(state, [] { return PRODATA{0, 0, 0, 0xAF, nullptr}; }, 800, 400);
}
BENCHMARK(BM_Ssd1306PanelRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// 2C and a whole-panel window of RGB565 pixels.
std::vector<CoreRecord> Ili9341WindowFill() {
  std::vector<CoreRecord> records = {{0, 0x2C}};
  for (int pixel = 0; pixel < CIli9341Controller::kPixels; ++pixel) {
    records.push_back({1, (pixel >> 8) & 0xFF});
    records.push_back({1, pixel & 0xFF});
  }
  return records;
}

// The decode alone, as the fill spends it without the log lines.
void BM_Ili9341WindowFill(benchmark::State& state) {
  const std::vector<CoreRecord> records = Ili9341WindowFill();
  const auto core = std::make_unique<CIli9341Controller>();
  core->DBI = 5;
  for (auto _ : state) {
    for (const CoreRecord& record : records) {
      if (record.type == 1) {
        core->WriteParameter(static_cast<uint32_t>(record.lldata));
      } else {
        core->DecodeCommand(static_cast<uint32_t>(record.lldata));
      }
    }
    benchmark::DoNotOptimize(core->gram.data());
  }
}
BENCHMARK(BM_Ili9341WindowFill)->Unit(benchmark::kMillisecond);

void BM_Ili9341ProcessRecord(benchmark::State& state) {
  const std::vector<CoreRecord> records = Ili9341WindowFill();
  const auto core = std::make_unique<CIli9341Controller>();
  core->reference = "LCD1";
  core->DBI = 5;
  ProcessCoreRecords(state, records, *core,
                     [&](const CoreRecord& record) { core->ProcessRecord(Record(record)); });
}
BENCHMARK(BM_Ili9341ProcessRecord);

// The SSD1306's set-up, then the whole display RAM by horizontal addressing.
void BM_Ssd1306ProcessRecord(benchmark::State& state) {
  std::vector<CoreRecord> records;
  for (int command : {0xAE, 0xD5, 0x80, 0xA8, 0x3F, 0x8D, 0x14, 0x20, 0x00, 0xAF}) {
    records.push_back({0, command});
  }
  for (int cell = 0; cell < 1024; ++cell) records.push_back({1, (cell * 7) & 0xFF});
  CSsd1306Controller core;
  core.reference = "OLED1";
  ProcessCoreRecords(state, records, core,
                     [&](const CoreRecord& record) { core.ProcessByte(Record(record)); });
}
BENCHMARK(BM_Ssd1306ProcessRecord);

// The SSD1773 of the modelbench fixture powered and on: every frame draws
// all 6,144 pixels whatever they hold; the display on again before each
// redraw.
void BM_Ssd1773PanelRedrawAndPaint(benchmark::State& state) {
  RunningModel lcd("ssd1773_panel.bench", "Ssd1773Panel.so", [](BenchFixture& fixture) {
    fixture.shapes.push_back(DotShape(1.5));
    fixture.samples.clear();
  });
  lcd.Redraw(state, [] { return PRODATA{0, 0, 0, 0xAF, nullptr}; }, 400, 300);
}
BENCHMARK(BM_Ssd1773PanelRedrawAndPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The SSD1773's power-up, then its whole GRAM in RGB444 pairs.
void BM_Ssd1773ProcessRecord(benchmark::State& state) {
  std::vector<CoreRecord> records = {{0, 0xD1}, {0, 0x94}, {0, 0x20}, {1, 0x0F}, {0, 0xAF},
                                     {0, 0x5C}};
  for (int byte = 0; byte < 104 * 80 * 3 / 2; ++byte) records.push_back({1, byte & 0xFF});
  const auto core = std::make_unique<CSsd1773Controller>();
  core->reference = "LCD3";
  ProcessCoreRecords(state, records, *core,
                     [&](const CoreRecord& record) { core->ProcessRecord(Record(record)); });
}
BENCHMARK(BM_Ssd1773ProcessRecord);

// The SSD1608's initialisation, then its whole GRAM and a full update.
void BM_Ssd1608ProcessRecord(benchmark::State& state) {
  std::vector<CoreRecord> records = {{0, 0x12}, {0, 0x11}, {1, 0x03}, {0, 0x24}};
  for (int cell = 0; cell < CSsd1608Controller::kRows * CSsd1608Controller::kCells; ++cell) {
    records.push_back({1, (cell * 7) & 0xFF});
  }
  records.insert(records.end(), {{0, 0x22}, {1, 0xC7}, {0, 0x20}});
  const auto core = std::make_unique<CSsd1608Controller>();
  core->reference = "EPD1";
  ProcessCoreRecords(state, records, *core,
                     [&](const CoreRecord& record) { core->ProcessRecord(Record(record)); });
}
BENCHMARK(BM_Ssd1608ProcessRecord);

const bench::Check kIli9341Redraw("ILI9341 redraw and paint",
                                  bench::AtMostMs("BM_Ili9341PanelRedrawAndPaint/1", 16));
const bench::Check kIli9341Fill("ILI9341 window fill", bench::AtMostMs("BM_Ili9341WindowFill", 5));
const bench::Check kSsd1306Redraw("SSD1306 redraw and paint",
                                  bench::AtMostMs("BM_Ssd1306PanelRedrawAndPaint/1", 2));
const bench::Check kSsd1773Redraw("SSD1773 redraw and paint",
                                  bench::AtMostMs("BM_Ssd1773PanelRedrawAndPaint/1", 5));

}  // namespace

KESTROLIN_BENCH_MAIN()
