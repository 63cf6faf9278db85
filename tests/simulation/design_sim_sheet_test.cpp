// Runs of a loaded design's sheet: the sheet adapter over the document, its
// components with the real host services, and the run control over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "schematic/draw_method.h"
#include "simulation/design_sim_sheet.h"
#include "simulation/no_module_link.h"
#include "simulation/sim_run_control.h"
#include "tests/simulation/run_fixtures.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDesign = fs::path(KESTROLIN_FIXTURES_DIR) / "simulate" / "test_model.dsn";

std::unique_ptr<CKestrolinMultiDoc> OpenTestDesign() {
  auto design = std::make_unique<CKestrolinMultiDoc>(nullptr);
  EXPECT_TRUE(design->OnOpenDocument(kDesign.wstring()));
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
  DesignOptions& options = design->GetActiveSheet()->options;
  CDesignSimSheet sheet(*design->GetActiveSheet());
  struct Row {
    int32_t DesignOptions::*option;
    int32_t SimParameters::*parameter;
    int32_t stored;
    int32_t used;
  };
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
  sheet.SetSimPeriodInterval(10);
  EXPECT_EQ(options.SimPeriodInterval, 10);
}

TEST(DesignSimSheet, DiscardsCompleteFramesAndKeepsTheUnfinishedOne) {
  const auto design = OpenTestDesign();
  CDesignSimSheet sheet(*design->GetActiveSheet());
  auto& component = static_cast<CDrawMethod&>(*sheet.PlacedComponents()[0]);
  for (int frame = 0; frame < 2; ++frame) {
    component.AddRectangleAt(0, 0, 2, 2, 0, 0);
    component.EndFrame();
  }
  component.AddRectangleAt(0, 0, 3, 3, 0, 0);
  ASSERT_EQ(component.GetFrameCount(), 2);
  sheet.DiscardCompleteFrames();
  EXPECT_EQ(component.GetFrameCount(), 0);
  EXPECT_EQ(component.Host().dynamicGraphics.size(), 1u);
}

// Every start loads the model and every stop unloads it and refills the
// component's pre-set queue; LeakSanitizer checks at exit that nothing of
// the hundred runs is left.
TEST(DesignSimSheet, AHundredStartsAndStopsLeaveTheDesignAsItWas) {
  const auto design = OpenTestDesign();
  CKestrolinDoc& document = *design->GetActiveSheet();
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
  ASSERT_EQ(status.lines.size(), 200u);
  const fs::path library = fs::path(KESTROLIN_TEST_MODEL_DIR) / "TestModel.so";
  const std::wstring loaded = L"【U1】仿真模型成功加载(" + library.wstring() + L")";
  EXPECT_EQ(status.lines[198], loaded);
  EXPECT_EQ(status.lines[199], L"【U1】仿真模型成功卸载");
  EXPECT_EQ(document.options.SimPeriodInterval, 1000);
  EXPECT_EQ(sheet.PlacedComponents()[0]->GetProData().size(), 3u);
}

}  // namespace
