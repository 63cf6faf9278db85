// Runs of a loaded design's sheet: the sheet adapter over the document, its
// components with the real host services, and the run control over it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "schematic/draw_method.h"
#include "sdk/win_codes.h"
#include "simulation/design_sim_sheet.h"
#include "simulation/model_log_lines.h"
#include "simulation/no_module_link.h"
#include "simulation/sim_run_control.h"
#include "tests/simulation/run_fixtures.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDesign = fs::path(KESTROLIN_FIXTURES_DIR) / "simulate" / "test_model.dsn";

// The check is an EXPECT because the ASSERT macros need a function that returns void. The caller
// must keep the returned design alive for as long as it uses a sheet from it.
std::unique_ptr<CKestrolinMultiDoc> OpenTestDesign(const fs::path& path = kDesign) {
  auto design = std::make_unique<CKestrolinMultiDoc>(nullptr);
  EXPECT_TRUE(design->OnOpenDocument(path.wstring()));
  return design;
}

TEST(DesignSimSheet, ListsThePlacedComponentsOfTheSheet) {
  const auto design = OpenTestDesign();
  CDesignSimSheet sheet(*design->GetActiveSheet());
  const std::vector<CDrawingObject*> components = sheet.PlacedComponents();
  ASSERT_EQ(components.size(), 1u);
  EXPECT_EQ(std::wstring(components[0]->GetReference()), L"U1");
  EXPECT_TRUE(IsSimulatedComponent(*components[0]));
}

TEST(DesignSimSheet, KeepsEveryParameterOfTheOptionsInItsRange) {
  const auto design = OpenTestDesign();
  // The options are a reference into the document, and the adapter is built once, before the loop.
  // Each row therefore also shows that GetSimParameters reads the current options and not a copy
  // taken at construction.
  DesignOptions& options = design->GetActiveSheet()->options;
  CDesignSimSheet sheet(*design->GetActiveSheet());
  // The member pointers let one loop write an option and read the parameter that belongs to it;
  // stored is the value written and used the value the run should get.
  struct Row {
    int32_t DesignOptions::*option;
    int32_t SimParameters::*parameter;
    int32_t stored;
    int32_t used;
  };
  // Zero and negative values rise to 1 and large ones fall to 1000, so 5000 gives 1000 and -3
  // gives 1. A value inside the range, such as 250, passes unchanged, and the AllowShowRunInfo
  // flag keeps its -1.
  const Row rows[] = {
      {&DesignOptions::SimPeriodInterval, &SimParameters::SimPeriodInterval, 0, 1},
      {&DesignOptions::SimPeriodInterval, &SimParameters::SimPeriodInterval, 5000, 1000},
      {&DesignOptions::SimExecCountPerTime, &SimParameters::SimExecCountPerTime, 0, 1},
      {&DesignOptions::SimRefreshInterval, &SimParameters::SimRefreshInterval, -3, 1},
      {&DesignOptions::SimTimeAfterExec, &SimParameters::SimTimeAfterExec, 0, 1},
      {&DesignOptions::ReadRemoteTimeOut, &SimParameters::ReadRemoteTimeOut, 99999, 1000},
      {&DesignOptions::EncodeRemoteCount, &SimParameters::EncodeRemoteCount, 0, 1},
      {&DesignOptions::SampleTimeValue, &SimParameters::SampleTimeValue, 250, 250},
      {&DesignOptions::AllowShowRunInfo, &SimParameters::AllowShowRunInfo, -1, -1},
  };
  for (const Row& row : rows) {
    options.*row.option = row.stored;
    EXPECT_EQ(sheet.GetSimParameters().*row.parameter, row.used) << row.stored;
  }
  // The setter works in the other direction and writes through to the document's own options.
  sheet.SetSimPeriodInterval(10);
  EXPECT_EQ(options.SimPeriodInterval, 10);
}

TEST(DesignSimSheet, DiscardsCompleteFramesAndKeepsTheUnfinishedOne) {
  const auto design = OpenTestDesign();
  CDesignSimSheet sheet(*design->GetActiveSheet());
  // The cast gives access to the drawing calls, which the test makes directly in place of a model.
  auto& component = static_cast<CDrawMethod&>(*sheet.PlacedComponents()[0]);
  // Each pass adds one rectangle and closes its frame. The rectangle added after the loop has no
  // EndFrame, so it belongs to an unfinished frame and the count stays at 2.
  for (int frame = 0; frame < 2; ++frame) {
    component.AddRectangleAt(0, 0, 2, 2, 0, 0);
    component.EndFrame();
  }
  component.AddRectangleAt(0, 0, 3, 3, 0, 0);
  ASSERT_EQ(component.GetFrameCount(), 2);
  sheet.DiscardCompleteFrames();
  EXPECT_EQ(component.GetFrameCount(), 0);
  // The one graphic left is the rectangle drawn after the last EndFrame.
  EXPECT_EQ(component.Host().dynamicGraphics.size(), 1u);
}

// Every start loads the model and every stop unloads it and refills the
// component's pre-set queue; LeakSanitizer checks at exit that nothing of
// the hundred runs is left.
TEST(DesignSimSheet, AHundredStartsAndStopsLeaveTheDesignAsItWas) {
  const auto design = OpenTestDesign();
  CKestrolinDoc& document = *design->GetActiveSheet();
  // The start value of 500 differs both from the 10 expected after a start and from the 1000
  // expected after the last stop, so neither check can pass on a value that was simply left alone.
  document.options.SimPeriodInterval = 500;
  CDesignSimSheet sheet(document);
  runtest::FakeFrame frame;
  runtest::RecordingStatus status;
  CNoModuleLink link;
  CSimRunControl control(frame, &status, link, KESTROLIN_TEST_MODEL_DIR);
  for (int run = 0; run < 100; ++run) {
    control.OnSimStart(sheet);
    EXPECT_EQ(document.options.SimPeriodInterval, 10);
    control.OnSimStop();
  }
  EXPECT_EQ(control.GetRunState(), Stopped);
  // Each run writes one line for loading and one for unloading, so a hundred runs give 200. The
  // assertion guards the two reads below, which look at the lines of the last run.
  ASSERT_EQ(status.lines.size(), 200u);
  const fs::path library = fs::path(KESTROLIN_TEST_MODEL_DIR) / "TestModel.so";
  const std::wstring loaded = L"【U1】仿真模型成功加载(" + library.wstring() + L")";
  EXPECT_EQ(status.lines[198], loaded);
  EXPECT_EQ(status.lines[199], L"【U1】仿真模型成功卸载");
  EXPECT_EQ(document.options.SimPeriodInterval, 1000);
  EXPECT_EQ(sheet.PlacedComponents()[0]->GetProData().size(), 3u);
}

// The lamp model written from the model guide alone toggles its lamp on a
// left press inside its component and ignores one outside: the view's
// point reaches it relative to the component's first corner, as
// PtInComponent takes it. Its single step lit the lamp first.
TEST(DesignSimSheet, AModelWrittenFromTheGuideTakesPressesInsideItsComponent) {
  const auto design = OpenTestDesign(fs::path(KESTROLIN_FIXTURES_DIR) / "simulate" / "push_lamp.dsn");
  CDesignSimSheet sheet(*design->GetActiveSheet());
  ASSERT_EQ(sheet.PlacedComponents().size(), 1u);
  CDrawingObject& lamp = *sheet.PlacedComponents()[0];
  runtest::FakeFrame frame;
  runtest::RecordingStatus status;
  CNoModuleLink link;
  CSimRunControl control(frame, &status, link, KESTROLIN_TEST_MODEL_DIR);
  // The step does not finish within this call, so the test polls the run state until it is Paused.
  // The 60 second limit makes a stuck run fail the assertion below instead of hanging, and a
  // steady clock keeps that limit independent of changes to the system time.
  control.OnSimStep(sheet);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (control.GetRunState() != Paused && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(control.GetRunState(), Paused);
  // The component's box runs from its second corner (top left) to its
  // first (bottom right).
  const Point first = lamp.point1;
  const Point second = lamp.point2;
  // The middle, the point just past the second corner and the one just before the first lie inside
  // the box. The first corner plus one and the second minus one lie outside. Inside and outside
  // points alternate, so a wrongly accepted press would change the order of the logged lines.
  const POINT2D presses[] = {
      {(first.x + second.x) / 2, (first.y + second.y) / 2},
      {first.x + 1, first.y + 1},
      {second.x + 1, second.y + 1},
      {second.x - 1, second.y - 1},
      {first.x - 1, first.y - 1},
  };
  for (const POINT2D& press : presses) {
    control.SendInput(0, &press, MK_LBUTTON | ONINPUT_LBUTTONDOWN);
    // Each press is followed by a release at the same point, which must not toggle the lamp or
    // write a line.
    control.SendInput(0, &press, ONINPUT_LBUTTONUP);
  }
  std::wstring logged;
  MoveModelLogLines(lamp, kOutputInfoList, [&](const std::wstring& line) { logged += line + L"\n"; });
  control.OnSimStop();
  // The first line comes from the single step, which leaves the lamp on. The three inside presses
  // then turn it off, on and off, while the two outside ones and the releases add nothing.
  EXPECT_EQ(logged,
            L"【L1】门灯 开，IN 高 (lamp on)\n"
            L"【L1】按下，关 (pressed, off)\n"
            L"【L1】按下，开 (pressed, on)\n"
            L"【L1】按下，关 (pressed, off)\n");
}

}  // namespace
