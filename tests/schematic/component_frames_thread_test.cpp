// The frames a running model adds on the display thread while the view
// draws the component on the user-interface thread. Run under
// ThreadSanitizer (label "threads"), a hand-over without the component's
// frame lock is reported as a data race.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "schematic/context.h"
#include "schematic/draw_method.h"
#include "tests/schematic/component_probe.h"
#include "tests/schematic/component_sheets.h"

namespace {

using testing_support::ProbeObject;

TEST(ComponentFrames, DisplayThreadAddsFramesWhileTheViewDrawsThem) {
  testing_support::FakeMeasuringWindow window;
  CKestrolinDoc sheet(nullptr);
  testing_support::PrepareSheet(sheet, window);
  OwnedObjectList body;
  body.push_back(std::make_unique<ProbeObject>(&sheet, "body"));
  CDrawMethod component(&sheet,
                        testing_support::AddSymbol(
                            sheet, testing_support::MakeSymbol(sheet, L"LED", std::move(body))),
                        0);

  constexpr int kFrames = 2000;
  std::atomic<bool> done{false};
  std::thread display([&] {
    for (int i = 0; i < kFrames; ++i) {
      component.AppendFrameGraphic(std::make_unique<ProbeObject>(&sheet, "dot"));
      auto marker = std::make_unique<ProbeObject>(&sheet, "marker");
      marker->userData = reinterpret_cast<void*>(intptr_t{-1});
      component.AppendFrameMarker(std::move(marker));
    }
    done = true;
  });
  RecordingCanvas canvas(window.metrics);
  CContext context(&canvas, ViewTransform{}, nullptr);
  int draws = 0;
  while (!done || component.GetFrameCount() > 1) {
    component.Draw(context, 0, 0xFFFF, 2);
    ++draws;
  }
  display.join();
  // Each drawing consumed at most one frame, and the last one stays shown.
  EXPECT_EQ(component.GetFrameCount(), 1);
  EXPECT_GE(draws, kFrames - 1);
}

}  // namespace
