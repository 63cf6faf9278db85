// The pre-set data tree without its window: the texts of a record's nodes,
// the records a rebuild shows and the one it marks, and the sorted combo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "schematic/drawing_object.h"
#include "tests/simulation/placed_component.h"
#include "simulation/preset_tree_model.h"

namespace {

using testing_support::PlacedComponent;

TEST(PresetTreeTexts, RecordNodesAndTheirDetails) {
  wchar_t note[] = L"清屏";
  struct Case {
    PRODATA record;
    std::wstring text;
    std::array<std::wstring, 5> details;
  };
  const std::vector<Case> cases = {
      {{1, 0, 0, 26, note}, L"[0001C]1AH",
       {L"类型:指令", L"附加:0", L"DEC:26", L"HEX:1A", L"备注:清屏"}},
      // Only the low 32 bits of the value show in the record's text.
      {{12345, 1, 0xAB, (1LL << 32) + 26, nullptr}, L"[12345D]1AH",
       {L"类型:数据", L"附加:ab", L"DEC:4294967322", L"HEX:10000001A", L"备注:"}},
      // Negative numbers show as unsigned 32-bit values.
      {{-1, 2, -1, -1, nullptr}, L"[4294967295S]FFFFFFFFH",
       {L"类型:图形", L"附加:ffffffff", L"DEC:-1", L"HEX:FFFFFFFFFFFFFFFF", L"备注:"}},
      {{7, 9, 0, 0, nullptr}, L"[0007D]0H",
       {L"类型:数据", L"附加:0", L"DEC:0", L"HEX:0", L"备注:"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PresetRecordText(c.record), c.text);
    EXPECT_EQ(PresetRecordDetails(c.record), c.details) << c.text;
  }
}

class PresetTreeModel : public ::testing::Test {
 protected:
  PlacedComponent* Add(int records) {
    PlacedComponent* component = testing_support::AddPlacedComponent(sheet_);
    for (int i = 1; i <= records; ++i) component->AddProData(PRODATA{i, 1, 0, i, nullptr});
    return component;
  }

  CKestrolinDoc sheet_{nullptr};
  CPresetTreeModel model_;
};

TEST_F(PresetTreeModel, RebuildShowsTheSavedRecordsAndMarksTheNextOne) {
  PlacedComponent* u1 = Add(3);
  EXPECT_FALSE(model_.Rebuild(nullptr, 0).root) << "no design: no root";
  EXPECT_TRUE(model_.Rebuild(&sheet_, 0).records->empty()) << "no choice: the root only";
  ASSERT_EQ(model_.FillCombo({{u1, L"[00] - U1"}}), 0);
  // A run pops the current records; the tree shows the saved ones.
  PRODATA popped;
  ASSERT_TRUE(u1->PopProData(&popped, 1));
  struct Case {
    uint64_t steps;
    int marked;
  };
  for (const Case& c : {Case{0, 0}, {1, 1}, {2, 2}, {3, -1}, {7, -1}}) {
    const PresetTree tree = model_.Rebuild(&sheet_, c.steps);
    EXPECT_TRUE(tree.root);
    EXPECT_EQ(tree.records->size(), 3u);
    EXPECT_EQ(tree.marked, c.marked) << c.steps;
  }
  EXPECT_EQ(model_.Rebuild(&sheet_, 0).records->front().number, 1);
}

TEST_F(PresetTreeModel, TheComboIsSortedAndKeepsTheChoice) {
  PlacedComponent* u1 = Add(0);
  PlacedComponent* u2 = Add(2);
  EXPECT_EQ(model_.FillCombo({{u2, L"[01] - U2"}, {u1, L"[00] - U1"}}), 0);
  EXPECT_EQ(model_.Choice().Chosen(), u1) << "the first entry in text order";
  EXPECT_TRUE(model_.Rebuild(&sheet_, 0).records->empty()) << "no pre-set data: root only";
  model_.Choice().Choose(1);
  EXPECT_EQ(model_.FillCombo({{u1, L"[01] - U1"}, {u2, L"[00] - U2"}}), 0);
  EXPECT_EQ(model_.Choice().Chosen(), u2);
  EXPECT_EQ(model_.FillCombo({}), -1);
  EXPECT_EQ(model_.Choice().Chosen(), nullptr);
}

}  // namespace
