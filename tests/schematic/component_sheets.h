// Sheets for the component tests: text measured with made-up metrics, so
// that layouts come out in round numbers, and a font 1 of height -10 as
// every sheet has it.
#pragma once

#include <memory>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_symbol_doc.h"
#include "schematic/drawing_window.h"
#include "schematic/recording_canvas.h"
#include "tests/schematic/fake_text_metrics.h"

namespace testing_support {

// Measures with FakeTextMetrics: at the sheet's measuring scale of 5 a
// font of height -10 is 10 units high and 6 units per character.
class FakeMeasuringWindow : public DrawingWindow {
 public:
  std::unique_ptr<Canvas> CreateClientCanvas() override {
    return std::make_unique<RecordingCanvas>(metrics);
  }
  void InvalidateAll() override {}
  void InvalidateRect(const DeviceRect&, bool) override {}

  FakeTextMetrics metrics;
};

// Gives the sheet its font 1 (height -10) and the fake measuring window.
void PrepareSheet(CKestrolinDoc& sheet, FakeMeasuringWindow& window);

}  // namespace testing_support

#include "document/symbol_record.h"
#include "schematic/draw_pin.h"

namespace testing_support {

// Adds the definition to the sheet's symbol table; answers its index.
int16_t AddSymbol(CKestrolinDoc& sheet, std::unique_ptr<CSymbolRecord> symbol);
// A definition of the sheet with one symbol sheet holding `objects`.
std::unique_ptr<CSymbolRecord> MakeSymbol(CKestrolinDoc& sheet, const std::wstring& name,
                                          OwnedObjectList objects);
// A pin of the sheet, its line `length` long in `direction`, its name
// hidden.
std::unique_ptr<CDrawPin> MakePin(CKestrolinDoc& sheet, Point at, uint8_t direction,
                                  const std::wstring& number, uint8_t which = 0);

}  // namespace testing_support
