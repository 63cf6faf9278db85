// The register, memory and instruction panes without windows: how a model
// table is laid out as nested groups, how a refresh finds its rows, and how
// the device list keeps the user's choice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "schematic/drawing_object.h"
#include "tests/simulation/placed_component.h"
#include "simulation/model_table_layout.h"
#include "simulation/table_pane_model.h"

namespace {

// A placed component whose tables a test sets as a model does.
using testing_support::PlacedComponent;

ModelTable Table(std::vector<ModelTableRow> rows) { return ModelTable{std::move(rows)}; }

// Each node as "parent>name" (a row also "=value"), in creation order.
std::vector<std::wstring> Shape(const ModelTableLayout& layout) {
  std::vector<std::wstring> shape;
  for (const ModelTableNode& node : layout.nodes) {
    std::wstring text = node.parent < 0 ? L"" : layout.nodes[node.parent].name + L">";
    text += node.name;
    if (!node.group) text += L"=" + node.value;
    shape.push_back(text);
  }
  return shape;
}

struct LayoutCase {
  const char* name;
  std::vector<ModelTableRow> rows;
  std::vector<std::wstring> shape;
  bool complete;
  std::vector<int> expanded;
};

TEST(ModelTableLayout, GroupsRowsUnderTheirHeadings) {
  const std::vector<LayoutCase> cases = {
      {"two headings under a title",
       {{-1, L"A", L"", L""}, {-2, L"B", L"", L""}, {1, L"R1", L"1", L""},
        {-2, L"C", L"", L""}, {2, L"R2", L"2", L""}},
       {L"A", L"A>B", L"B>R1=1", L"A>C", L"C>R2=2"}, true, {0, 1}},
      // A shallower heading ends the deeper group of the heading before it.
      {"a deeper group does not capture a shallower heading's rows",
       {{-1, L"A", L"", L""}, {-2, L"B", L"", L""}, {-3, L"B1", L"", L""},
        {1, L"R1", L"1", L""}, {-2, L"C", L"", L""}, {2, L"R2", L"2", L""}},
       {L"A", L"A>B", L"B>B1", L"B1>R1=1", L"A>C", L"C>R2=2"}, true, {0, 1}},
      {"rows without any group become top-level groups",
       {{1, L"R1", L"1", L""}, {2, L"R2", L"2", L""}}, {L"R1", L"R2"}, true, {}},
      {"an end row stops the walk",
       {{-1, L"A", L"", L""}, {1, L"R1", L"1", L""}, {0, L"", L"", L""}, {2, L"R2", L"2", L""}},
       {L"A", L"A>R1=1"}, false, {}},
      {"an id below -6 ends the table too",
       {{-1, L"A", L"", L""}, {-7, L"X", L"", L""}, {1, L"R1", L"1", L""}}, {L"A"}, false, {}},
      // A heading without its parent stands at the top level.
      {"headings without a parent",
       {{-2, L"B", L"", L""}, {1, L"R1", L"1", L""}, {-4, L"D", L"", L""}, {2, L"R2", L"2", L""}},
       {L"B", L"B>R1=1", L"D", L"D>R2=2"}, true, {0}},
      {"the deepest heading holds the rows",
       {{-1, L"T", L"", L""}, {-2, L"1", L"", L""}, {-3, L"2", L"", L""}, {-4, L"3", L"", L""},
        {-5, L"4", L"", L""}, {-6, L"5", L"", L""}, {7, L"R", L"v", L""}},
       {L"T", L"T>1", L"1>2", L"2>3", L"3>4", L"4>5", L"5>R=v"}, true, {0, 1}},
  };
  for (const LayoutCase& c : cases) {
    const ModelTableLayout layout = LayOutModelTable(Table(c.rows));
    EXPECT_EQ(Shape(layout), c.shape) << c.name;
    EXPECT_EQ(layout.complete, c.complete) << c.name;
    EXPECT_EQ(layout.expanded, c.expanded) << c.name;
  }
}

TEST(ModelTableLayout, RowsKeepTheirIdAndDescription) {
  const ModelTableLayout layout =
      LayOutModelTable(Table({{-1, L"LCD", L"", L""}, {1001, L"0x0", L"30", L"地址0"}}));
  ASSERT_EQ(layout.nodes.size(), 2u);
  EXPECT_EQ(layout.nodes[1], (ModelTableNode{false, 0, L"0x0", L"30", L"地址0", 1001}));
}

class TablePane : public ::testing::Test {
 protected:
  PlacedComponent* Add() { return testing_support::AddPlacedComponent(sheet_); }

  int IndexOf(const CDrawingObject* component) const {
    const auto& entries = pane_.Choice().Entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].first == component) return static_cast<int>(i);
    return -1;
  }

  CKestrolinDoc sheet_{nullptr};
  CTablePaneModel pane_{ModelTableKind::Registers};
};

TEST_F(TablePane, RebuildShowsTheChosenComponentsTable) {
  PlacedComponent* u1 = Add();
  PlacedComponent* u2 = Add();
  u1->SetTable(ModelTableKind::Registers, Table({{-1, L"U1", L"", L""}}));
  u2->SetTable(ModelTableKind::Registers, Table({{-1, L"U2", L"", L""}}));
  EXPECT_TRUE(pane_.RebuildGrid(&sheet_).nodes.empty()) << "no choice yet";
  pane_.FillComponentCombo({{u1, L"[00] - U1"}, {u2, L"[01] - U2"}});
  pane_.Choice().Choose(IndexOf(u2));
  EXPECT_EQ(Shape(pane_.RebuildGrid(&sheet_)), (std::vector<std::wstring>{L"U2"}));
  EXPECT_TRUE(pane_.RebuildGrid(nullptr).nodes.empty()) << "no sheet";
  // A component no longer on the sheet has no table to show.
  sheet_.objects.pop_back();
  EXPECT_TRUE(pane_.RebuildGrid(&sheet_).nodes.empty());
}

TEST_F(TablePane, RefreshPutsNewValuesIntoTheRowsOfTheLastBuild) {
  PlacedComponent* u1 = Add();
  u1->SetTable(ModelTableKind::Registers, Table({{-1, L"T", L"", L""}, {1, L"A", L"0x00", L""}, {2, L"B", L"5", L""}}));
  pane_.FillComponentCombo({{u1, L"[00] - U1"}});
  pane_.RebuildGrid(&sheet_);
  // Row 2 left the table, row 3 is new: only row 1 gets a value.
  u1->SetTable(ModelTableKind::Registers, Table({{-1, L"T", L"", L""}, {1, L"A", L"0x38", L""}, {3, L"C", L"7", L""}}));
  EXPECT_EQ(pane_.RefreshValues(&sheet_),
            (std::vector<std::pair<int, std::wstring>>{{1, L"0x38"}}));
  EXPECT_TRUE(pane_.RefreshValues(nullptr).empty());
}

TEST_F(TablePane, RefillingKeepsTheChoiceWhileTheComponentIsOffered) {
  PlacedComponent* u1 = Add();
  PlacedComponent* u2 = Add();
  std::map<CDrawingObject*, std::wstring> both = {{u1, L"[00] - U1"}, {u2, L"[01] - U2"}};
  EXPECT_EQ(pane_.FillComponentCombo(both), 0) << "the first entry is chosen";
  CDrawingObject* other = pane_.Choice().Entries()[1].first;
  pane_.Choice().Choose(1);
  EXPECT_EQ(pane_.FillComponentCombo(both), 1);
  EXPECT_EQ(pane_.Choice().Chosen(), other);
  // The chosen one is no longer simulated: the first entry is chosen.
  both.erase(other);
  EXPECT_EQ(pane_.FillComponentCombo(both), 0);
  EXPECT_NE(pane_.Choice().Chosen(), other);
  EXPECT_EQ(pane_.FillComponentCombo({}), -1);
  EXPECT_EQ(pane_.Choice().Chosen(), nullptr);
}

}  // namespace
