// The host's side of a run's threads on a real component: the step thread
// steps a model that pops pre-set rows, writes logs and tables; the display
// thread lets the model draw frames of graphic groups; the user-interface
// thread paints the component and takes the logs and tables, as the view and
// the main frame do. Run under ThreadSanitizer (label "threads"), shared
// state the host leaves unguarded is reported as a data race.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "document/symbol_record.h"
#include "platform/library_loader.h"
#include "schematic/context.h"
#include "schematic/draw_method.h"
#include "schematic/draw_square.h"
#include "sdk/kestrolin_sdk.h"
#include "simulation/host_services.h"
#include "simulation/model_log_lines.h"
#include "tests/schematic/component_sheets.h"

namespace {

constexpr int kSteps = 400;

std::unique_ptr<CDrawSquare> Box(CKestrolinDoc& sheet, Point corner, FILLDATA fill) {
  auto box = std::make_unique<CDrawSquare>(&sheet, CDrawSquare::kRectangle);
  box->awaitingFirstClick = false;
  box->point2 = corner;
  box->ownAttributes.fill = fill;
  return box;
}

TEST(HostThreads, AModelDrawsAndStepsWhileTheViewPaintsAndTakesItsOutput) {
  testing_support::FakeMeasuringWindow window;
  CKestrolinDoc sheet(nullptr);
  testing_support::PrepareSheet(sheet, window);
  OwnedObjectList body;
  body.push_back(Box(sheet, {40, 20}, {-1, 0}));
  auto symbol = testing_support::MakeSymbol(sheet, L"GRID", std::move(body));
  OwnedObjectList cell;
  cell.push_back(Box(sheet, {5, 5}, {0, 0xFF}));
  symbol->symbolSheets.push_back(std::move(cell));
  symbol->partsPerPackage = 2;
  CDrawMethod component(&sheet, testing_support::AddSymbol(sheet, std::move(symbol)), 0);
  CComponentField cells;
  cells.id = 100;
  cells.pt = 1;
  cells.value = L"16";
  component.fields.push_back(cells);
  HostServices services;
  services.remoteItemsTaken = true;
  component.SetHostServices(&services);
  component.PrepareForRun();

  platform::LibraryLoader loader;
  ASSERT_TRUE(loader.Load(KESTROLIN_GROUP_MODEL)) << loader.Error();
  auto create = reinterpret_cast<CREATEDSIMMODEL_PROC>(loader.FindSymbol("CreatedSimModel"));
  auto destroy = reinterpret_cast<DELETEDSIMMODEL_PROC>(loader.FindSymbol("DeletedSimModel"));
  ASSERT_TRUE(create != nullptr && destroy != nullptr);
  CDSIMMODEL* model = create();
  model->Initialize(&component, 4);
  model->Setup(0);

  ITEMLIST table{nullptr, 0};
  ListAppend(&table, ITEMDATA{1, const_cast<LPWSTR>(L"A"), const_cast<LPWSTR>(L"0"), nullptr});
  std::atomic<bool> stepping{true};
  std::atomic<int> redraws{0};
  std::thread display([&] {
    while (stepping.load()) redraws += model->Refresh(0);
  });
  std::thread step([&] {
    for (int i = 0; i < kSteps || (redraws.load() == 0 && i < 1000 * kSteps); ++i) {
      const std::lock_guard<std::recursive_timed_mutex> lock(sheet.SimLock);
      const PRODATA row{0, 1, 0, i, nullptr};
      component.PushProData(&row);
      model->StepProcess(0, 0);
      component.AddRunLog(L"step");
      component.SetModelTables(&table, nullptr, nullptr);
    }
    stepping = false;
  });

  RecordingCanvas canvas(window.metrics);
  CContext context(&canvas, ViewTransform{}, nullptr);
  int lines = 0;
  while (stepping.load()) {
    {
      // The view paints with the sheet's tables held.
      const std::lock_guard<std::mutex> lock(sheet.resourceTableLock);
      component.Draw(context, 0, 0xFFFF, 0);
    }
    lines += MoveModelLogLines(component, kOutputInfoList, [](const std::wstring&) {});
    ITEMLIST copy = component.GetRegisterTable();
    ModelTable::FreeItemList(copy);
  }
  step.join();
  display.join();
  lines += MoveModelLogLines(component, kOutputInfoList, [](const std::wstring&) {});
  destroy(model);
  component.ReleaseHostTexts();
  component.SetHostServices(nullptr);
  ListFree(&table);

  EXPECT_GE(redraws.load(), 1);
  EXPECT_GE(lines, kSteps);
  EXPECT_LE(component.GetFrameCount(), CDrawMethod::kQueuedFrameLimit);
}

}  // namespace
