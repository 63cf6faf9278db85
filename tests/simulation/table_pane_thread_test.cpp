// The hand-over of a model's tables to the panes: the step thread sets new
// tables while the user-interface thread rebuilds and refreshes a pane from
// them. Run under ThreadSanitizer (label "threads").
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "document/kestrolin_doc.h"
#include "schematic/drawing_object.h"
#include "tests/simulation/placed_component.h"
#include "simulation/table_pane_model.h"

namespace {

using testing_support::PlacedComponent;

constexpr int kRows = 200;
constexpr int kSteps = 300;

TEST(TablePaneThreads, TheStepThreadSetsTablesWhileThePaneReadsThem) {
  CKestrolinDoc sheet(nullptr);
  PlacedComponent* component = testing_support::AddPlacedComponent(sheet);
  CTablePaneModel pane(ModelTableKind::Memory);
  pane.FillComponentCombo({{component, L"[00] - U1"}});

  std::atomic<bool> done{false};
  std::thread step([component, &done] {
    for (int step = 0; step < kSteps; ++step) {
      ModelTable table;
      table.rows.push_back({-1, L"RAM", L"", L""});
      for (int row = 1; row <= kRows; ++row)
        table.rows.push_back({row, std::to_wstring(row), std::to_wstring(step), L""});
      component->SetTable(ModelTableKind::Memory, table);
    }
    done = true;
  });
  size_t rebuilt = 0;
  while (!done) {
    rebuilt = pane.RebuildGrid(&sheet).nodes.size();
    for (const auto& [node, value] : pane.RefreshValues(&sheet)) ASSERT_FALSE(value.empty());
  }
  step.join();
  EXPECT_EQ(pane.RebuildGrid(&sheet).nodes.size(), static_cast<size_t>(kRows + 1));
  EXPECT_TRUE(rebuilt == 0 || rebuilt == static_cast<size_t>(kRows + 1));
  EXPECT_EQ(pane.RefreshValues(&sheet).back().second, std::to_wstring(kSteps - 1));
}

}  // namespace
