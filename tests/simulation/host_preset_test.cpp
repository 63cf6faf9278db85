// Pre-set data rows and input records of a component.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "schematic/drawing_object.h"

namespace {

// Reduces rows to their lldata in list order, so one comparison checks the count, the order and
// the values together.
std::vector<INT64> Values(const std::list<PRODATA>& rows) {
  std::vector<INT64> values;
  for (const PRODATA& row : rows) values.push_back(row.lldata);
  return values;
}

// The sevens are markers: a failed pop that still wrote to its output would overwrite them. TRUE
// asks for the popped row to be recorded, and with nothing popped the record stays empty.
TEST(HostPreset, PoppingAnEmptyQueueChangesNothing) {
  CDrawingObject component(nullptr);
  PRODATA out{7, 7, 7, 7, nullptr};
  EXPECT_FALSE(component.PopProData(&out, TRUE));
  EXPECT_EQ(out.number, 7);
  EXPECT_EQ(out.lldata, 7);
  EXPECT_TRUE(component.Host().consumedProData.empty());
}

// AddProData puts a row in the queue and in the saved list, while PushProData adds to the queue
// alone. The queue starts as 10, 20, 30. Popping with FALSE removes 10 unrecorded, and the two
// pops with TRUE record 20 and 30. The reset then brings back 10 and 20 but not 30, which was
// pushed and so was not saved.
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
  // The argument picks the list: 0 empties the queue and leaves the two saved rows, 1 empties the
  // saved rows.
  component.ClearProData(0);
  EXPECT_TRUE(component.GetProData().empty());
  EXPECT_EQ(component.GetSavedProData().size(), 2u);
  component.ClearProData(1);
  EXPECT_TRUE(component.GetSavedProData().empty());
}

TEST(HostPreset, RowsKeepTheirNotesWhateverHappensToTheCallersText) {
  CDrawingObject component(nullptr);
  {
    // The caller's text is overwritten and then destroyed at the end of this block, so a row that
    // kept the pointer it was given would fail the checks below. The component has to hold its own
    // copy of the note.
    std::wstring note = L"备注";
    component.AddProData(PRODATA{1, 0, 0, 1, note.data()});
    note = L"changed";
  }
  ASSERT_NE(component.GetProData().front().info, nullptr);
  EXPECT_STREQ(component.GetProData().front().info, L"备注");
  EXPECT_STREQ(component.GetSavedProData().front().info, L"备注");

  // Popping, clearing and a copy of the component leave every copy of the
  // row with a valid note.
  PRODATA out{};
  ASSERT_TRUE(component.PopProData(&out, TRUE));
  // The clone is made before the saved rows are cleared, so its note has to outlive the original's
  // saved row. The popped row in out and the consumed row must keep theirs as well.
  auto copy = component.Clone();
  component.ClearProData(1);
  EXPECT_STREQ(out.info, L"备注");
  EXPECT_STREQ(component.Host().consumedProData.front().info, L"备注");
  EXPECT_STREQ(copy->GetSavedProData().front().info, L"备注");
}

// A copy of a component (the undo log's) shares its saved rows however
// many there are; rows the original gains, loses or runs through afterwards
// leave the copy's as they were, and the other way round.
TEST(HostPreset, ACopySharesTheRowsAndKeepsThemWhenEitherChanges) {
  CDrawingObject component(nullptr);
  for (INT64 value : {10, 20, 30}) component.AddProData(PRODATA{0, 1, 0, value, nullptr});
  const std::unique_ptr<CDrawingObject> copy = component.Clone();
  // Equality here means the same shared list, not equal contents: the next test gets unequal
  // values from two lists holding equal rows.
  EXPECT_EQ(copy->Records().presetRows.Saved(), component.Records().presetRows.Saved());
  // From here the original changes and the copy must not. Adding 40 reaches both of the original's
  // lists, the pop drops 10 from its queue, and the push puts 50 in its queue only. That leaves 10
  // to 40 saved and 20 to 50 queued.
  component.AddProData(PRODATA{0, 1, 0, 40, nullptr});
  PRODATA out{};
  ASSERT_TRUE(component.PopProData(&out, FALSE));
  const PRODATA pushed{0, 1, 0, 50, nullptr};
  component.PushProData(&pushed);
  EXPECT_EQ(Values(component.GetSavedProData()), (std::vector<INT64>{10, 20, 30, 40}));
  EXPECT_EQ(Values(component.GetProData()), (std::vector<INT64>{20, 30, 40, 50}));
  EXPECT_EQ(Values(copy->GetSavedProData()), (std::vector<INT64>{10, 20, 30}));
  EXPECT_EQ(Values(copy->GetProData()), (std::vector<INT64>{10, 20, 30}));
  // Now the copy changes. Its queue is emptied but its saved rows stay, so the added 60 becomes
  // the fourth saved row and the only queued one.
  copy->ClearProData(0);
  copy->AddProData(PRODATA{0, 1, 0, 60, nullptr});
  EXPECT_EQ(Values(copy->GetSavedProData()), (std::vector<INT64>{10, 20, 30, 60}));
  EXPECT_EQ(Values(copy->GetProData()), (std::vector<INT64>{60}));
  // The reset rebuilds the queue from the saved rows: 10 returns although it was popped, and the
  // pushed 50 is gone.
  component.ResetProData();
  EXPECT_EQ(Values(component.GetProData()), (std::vector<INT64>{10, 20, 30, 40}));
  // Rows set at once replace both lists.
  component.SetProData({PRODATA{0, 1, 0, 70, nullptr}});
  EXPECT_EQ(Values(component.GetSavedProData()), (std::vector<INT64>{70}));
  EXPECT_EQ(Values(component.GetProData()), (std::vector<INT64>{70}));
  EXPECT_EQ(Values(copy->GetSavedProData()), (std::vector<INT64>{10, 20, 30, 60}));
}

// Two versions of a component are equal with the same rows, shared or not,
// notes compared by their texts.
TEST(HostPreset, VersionsWithTheSameRowsAreEqual) {
  CDrawingObject component(nullptr);
  std::wstring note = L"备注";
  component.AddProData(PRODATA{1, 0, 0, 10, note.data()});
  const std::unique_ptr<CDrawingObject> copy = component.Clone();
  EXPECT_TRUE(copy->IsEqual(component));
  // Setting equal rows gives the copy a list of its own, so equality can no longer come from
  // sharing and has to be found row by row.
  copy->SetProData({PRODATA{1, 0, 0, 10, note.data()}});
  EXPECT_NE(copy->Records().presetRows.Saved(), component.Records().presetRows.Saved());
  EXPECT_TRUE(copy->IsEqual(component));
  // The new text is as long as the old one, so comparing lengths would not tell them apart. The
  // original still holds the earlier text because it copied it.
  note = L"改了";
  copy->SetProData({PRODATA{1, 0, 0, 10, note.data()}});
  EXPECT_FALSE(copy->IsEqual(component));
  // A missing note differs from a note with text, even when the numbers match.
  copy->SetProData({PRODATA{1, 0, 0, 10, nullptr}});
  EXPECT_FALSE(copy->IsEqual(component));
}

// The consumed rows are capped at 4096. Of the 5000 popped here, the oldest 904 (0 to 903) are
// dropped and the last one, 4999, is still at the back.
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
    // Clearing the output before each pass makes the second peek prove that the record is still
    // there, rather than reading what the first peek left behind.
    out = INPUTRECORD{};
    ASSERT_TRUE(component.PeekInputRecord(&out));
    EXPECT_EQ(out.code, 3);
    EXPECT_EQ(out.data[27], 0xAB);
  }
  CDrawingObject absent(nullptr);
  // A record with code 0 counts as no input: even after it is appended, the peek fails as it does
  // on a component with no record.
  const INPUTRECORD none{0, {}};
  absent.AppendInputRecord(&none);
  EXPECT_FALSE(absent.PeekInputRecord(&out));
}

}  // namespace
