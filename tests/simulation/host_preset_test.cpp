// Pre-set data rows and input records of a component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/drawing_object.h"

namespace {

std::vector<INT64> Values(const std::list<PRODATA>& rows) {
  std::vector<INT64> values;
  for (const PRODATA& row : rows) values.push_back(row.lldata);
  return values;
}

TEST(HostPreset, PoppingAnEmptyQueueChangesNothing) {
  CDrawingObject component(nullptr);
  PRODATA out{7, 7, 7, 7, nullptr};
  EXPECT_FALSE(component.PopProData(&out, TRUE));
  EXPECT_EQ(out.number, 7);
  EXPECT_EQ(out.lldata, 7);
  EXPECT_TRUE(component.Host().consumedProData.empty());
}

TEST(HostPreset, ModelsPopFromTheFrontAndPushToTheBack) {
  CDrawingObject component(nullptr);
  component.AddProData(PRODATA{1, 0, 0, 10, nullptr});
  component.AddProData(PRODATA{2, 1, 5, 20, nullptr});
  const PRODATA pushed{0, 1, 0, 30, nullptr};
  EXPECT_TRUE(component.PushProData(&pushed));
  PRODATA out{};
  ASSERT_TRUE(component.PopProData(&out, FALSE));
  EXPECT_EQ(out.number, 1);
  EXPECT_TRUE(component.Host().consumedProData.empty());
  ASSERT_TRUE(component.PopProData(&out, TRUE));
  EXPECT_EQ(out.typeex, 5);
  ASSERT_TRUE(component.PopProData(&out, TRUE));
  EXPECT_EQ(out.lldata, 30);
  EXPECT_EQ(Values(component.Host().consumedProData), (std::vector<INT64>{20, 30}));
  EXPECT_FALSE(component.PopProData(&out, TRUE));

  // Stopping restores the saved rows, in their order.
  component.ResetProData();
  EXPECT_EQ(Values(component.GetProData()), (std::vector<INT64>{10, 20}));
  EXPECT_EQ(Values(component.GetSavedProData()), (std::vector<INT64>{10, 20}));
  component.ClearProData(0);
  EXPECT_TRUE(component.GetProData().empty());
  EXPECT_EQ(component.GetSavedProData().size(), 2u);
  component.ClearProData(1);
  EXPECT_TRUE(component.GetSavedProData().empty());
}

TEST(HostPreset, RowsKeepTheirNotesWhateverHappensToTheCallersText) {
  CDrawingObject component(nullptr);
  {
    std::wstring note = L"备注";
    component.AddProData(PRODATA{1, 0, 0, 1, note.data()});
    note = L"changed";
  }
  ASSERT_NE(component.Records().proData.front().info, nullptr);
  EXPECT_STREQ(component.Records().proData.front().info, L"备注");
  EXPECT_STREQ(component.Records().savedProData.front().info, L"备注");

  // Popping, clearing and a copy of the component leave every copy of the
  // row with a valid note.
  PRODATA out{};
  ASSERT_TRUE(component.PopProData(&out, TRUE));
  auto copy = component.Clone();
  component.ClearProData(1);
  EXPECT_STREQ(out.info, L"备注");
  EXPECT_STREQ(component.Host().consumedProData.front().info, L"备注");
  EXPECT_STREQ(copy->GetSavedProData().front().info, L"备注");
}

TEST(HostPreset, TheConsumedRowsKeepTheNewestOnes) {
  CDrawingObject component(nullptr);
  for (INT64 i = 0; i < 5000; ++i) {
    const PRODATA row{0, 1, 0, i, nullptr};
    component.PushProData(&row);
  }
  PRODATA out{};
  while (component.PopProData(&out, TRUE)) {
  }
  EXPECT_EQ(component.Host().consumedProData.size(), 4096u);
  EXPECT_EQ(component.Host().consumedProData.back().lldata, 4999);
}

TEST(HostPreset, PeekingLeavesTheInputRecordInPlace) {
  CDrawingObject component(nullptr);
  INPUTRECORD out{};
  EXPECT_FALSE(component.PeekInputRecord(&out));
  INPUTRECORD record{3, {}};
  record.data[27] = 0xAB;
  ASSERT_NE(component.AppendInputRecord(&record), nullptr);
  for (int i = 0; i < 2; ++i) {
    out = INPUTRECORD{};
    ASSERT_TRUE(component.PeekInputRecord(&out));
    EXPECT_EQ(out.code, 3);
    EXPECT_EQ(out.data[27], 0xAB);
  }
  CDrawingObject absent(nullptr);
  const INPUTRECORD none{0, {}};
  absent.AppendInputRecord(&none);
  EXPECT_FALSE(absent.PeekInputRecord(&out));
}

}  // namespace
