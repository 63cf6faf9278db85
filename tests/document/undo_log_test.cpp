/*
 * Checks the undo log of a sheet through the sheet's own calls: what is recorded, where Undo and
 * Redo stop, and when the design counts as modified. An action opens a step with StartUndoStep,
 * and the state before the change goes into the log. undoPosition is the index of the last step in
 * effect: Undo lowers it, Redo raises it, and a new record cuts off the steps above it. A save
 * point takes a step of its own. Undo may replace objects by copies, so pointers from Add are used
 * only before an undo.
 */
#include <gtest/gtest.h>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "tests/document/sheet_test_support.h"

namespace {

using sheet_testing::RecordingShell;
using sheet_testing::TestBox;

class UndoLog : public ::testing::Test {
 protected:
  UndoLog() { design.OnNewDocument(); }

  // Relies on the constructor's OnNewDocument having made a sheet, since front() of an empty
  // container is undefined.
  CKestrolinDoc& sheet() { return *design.sheets.front(); }

  // One user action that adds a box.
  TestBox* Add(double x, int style = 0) {
    // Declared with the base type because AddObject takes this very pointer variable by reference.
    std::unique_ptr<CDrawingObject> box =
        std::make_unique<TestBox>(&sheet(), Point{x, 0}, Point{x + 10, 10}, style);
    // Taken before AddObject, which may leave `box` empty.
    auto* added = static_cast<TestBox*>(box.get());
    sheet().StartUndoStep();
    sheet().AddObject(box);
    return added;
  }
  // One user action that moves `box`.
  void Move(CDrawingObject* box, double dx) {
    sheet().StartUndoStep();
    // Must come before the move: the entry holds the state that Undo puts back.
    sheet().RecordUndo(UndoEntry::kModified, box);
    box->Move({dx, 0});
  }
  // A freshly loaded state: a save point and an unmodified document.
  void MarkLoaded() {
    design.SetModifiedFlag(0);
    sheet().RecordUndo(UndoEntry::kModified, nullptr);
  }
  // The left edges in sheet order. Tests give each box its own x, so the list shows both which
  // boxes exist and their z-order.
  std::vector<double> Lefts() {
    std::vector<double> lefts;
    for (const auto& object : sheet().objects) lefts.push_back(object->point1.x);
    return lefts;
  }

  // Declared before `design`, which holds its address, so it is built first and destroyed last.
  RecordingShell shell;
  CKestrolinMultiDoc design{&shell};
};

// A box that counts how often its file element is written.
class CountingBox : public TestBox {
 public:
  CountingBox(CKestrolinDoc* sheet, int& writes) : TestBox(sheet, {0, 0}, {10, 10}), writes_(writes) {}
  // Copies share the counter through the reference, so writing a snapshot counts as well as
  // writing the box itself.
  std::unique_ptr<CDrawingObject> Clone() const override { return std::make_unique<CountingBox>(*this); }
  CDrawingObject* CommitCopy() override { return CommitToSheet(std::make_unique<CountingBox>(*this)); }
  void WriteXml(CXMLWriter& writer) const override {
    ++writes_;
    TestBox::WriteXml(writer);
  }

 private:
  int& writes_;
};

// Whether the design changed is asked at every idle update of its window:
// with an object recorded and nothing changed since, the answer costs no
// writing of the object and its copy; the next change the sheet hears of
// (every change repaints) is found at the next question.
TEST_F(UndoLog, AskingWhetherTheDesignChangedWritesNoObjectUntilTheSheetChanges) {
  int writes = 0;
  std::unique_ptr<CDrawingObject> owned = std::make_unique<CountingBox>(&sheet(), writes);
  CDrawingObject* box = owned.get();
  sheet().StartUndoStep();
  sheet().AddObject(owned);
  MarkLoaded();
  // A click records the box before anything changes.
  sheet().StartUndoStep();
  sheet().RecordUndo(UndoEntry::kModified, box);
  // Read after the recording, so that only writes caused by the questions below are counted.
  const int before = writes;
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(design.IsModified());
  // Two writes are one for the box and one for its copy; comparing anew at each question would
  // give 200.
  EXPECT_LE(writes - before, 2) << "one comparison of the box with its copy";
  box->Move({5, 0});
  box->Invalidate(1);
  EXPECT_TRUE(design.IsModified());
}

TEST_F(UndoLog, UndoWithNothingRecordedChangesNothingAndRefreshesTheTitles) {
  Add(0);
  sheet().Undo(false);
  // Read after the first Undo has emptied the sheet, so the one extra refresh belongs to the Undo
  // that finds nothing.
  const int refreshes = shell.titleRefreshes;
  sheet().Undo(false);
  EXPECT_TRUE(sheet().objects.empty());
  EXPECT_EQ(sheet().undoPosition, 0u);
  EXPECT_EQ(shell.titleRefreshes, refreshes + 1);
}

TEST_F(UndoLog, RedoPutsAnUndoneAdditionBackAsANewCopyAtItsIndex) {
  Add(0);
  Add(20);
  Add(40);
  sheet().Undo(false);
  sheet().Undo(false);
  EXPECT_EQ(Lefts(), (std::vector<double>{0}));
  // Two undos went from position 3 to 1; this goes to 2, so the box at 20 returns and the one at
  // 40 stays undone.
  sheet().Redo();
  EXPECT_EQ(Lefts(), (std::vector<double>{0, 20}));
  // The sheet holds a copy: the log keeps its own snapshot for the next undo.
  const CDrawingObject* redone = std::next(sheet().objects.begin())->get();
  bool logKeepsItsSnapshot = false;
  for (const UndoStep& step : sheet().undoSteps)
    for (const UndoEntry& entry : step.entries)
      if (entry.snapshot && entry.snapshot.get() != redone && entry.snapshot->point1.x == 20) logKeepsItsSnapshot = true;
  EXPECT_TRUE(logKeepsItsSnapshot);
  EXPECT_EQ(static_cast<TestBox&>(*sheet().objects.back()).events.back(), kDocumentAdded);
}

TEST_F(UndoLog, ModifiedFlagFollowsMovesSinceTheLoad) {
  CDrawingObject* first = Add(0);
  CDrawingObject* second = Add(20);
  MarkLoaded();

  Move(first, 5);
  EXPECT_TRUE(design.IsModified());
  // The step at undoPosition is the newest one, and it holds the move alone.
  ASSERT_EQ(sheet().undoSteps[sheet().undoPosition].entries.size(), 1u);
  EXPECT_EQ(sheet().undoSteps[sheet().undoPosition].entries.front().kind, UndoEntry::kModified);

  Move(second, 5);
  EXPECT_TRUE(design.IsModified());

  sheet().Undo(false);
  EXPECT_EQ(Lefts(), (std::vector<double>{5, 20}));
  // The first box is still at 5, away from its place at the save point; only the next undo brings
  // the sheet back to that state.
  EXPECT_TRUE(design.IsModified());
  sheet().Undo(false);
  EXPECT_EQ(Lefts(), (std::vector<double>{0, 20}));
  EXPECT_FALSE(design.IsModified());
}

// The two moves by 0 are recorded, yet leave the box equal to its snapshot, and that equality
// decides the answer.
TEST_F(UndoLog, AMoveThatChangedNothingDoesNotMarkTheDocument) {
  CDrawingObject* first = Add(0);
  MarkLoaded();
  Move(first, 0);
  Move(first, 0);
  EXPECT_FALSE(design.IsModified());
}

TEST_F(UndoLog, RecordingAfterAnUndoDiscardsTheUndoneSteps) {
  Add(0);
  Add(20);
  sheet().Undo(false);
  Add(30);
  // Position went 2, 1, 2: the step of the box at 30 took the place of the one at 20, so Redo has
  // nothing above it.
  EXPECT_EQ(sheet().undoSteps.size(), sheet().undoPosition + 1);
  sheet().Redo();
  EXPECT_EQ(Lefts(), (std::vector<double>{0, 30}));
}

TEST_F(UndoLog, SingleStepUndoTakesBackExactlyOneStepEvenASavePoint) {
  Add(0);
  MarkLoaded();
  const uint32_t position = sheet().undoPosition;
  // Raised by hand so that the false flag below can only come from the undo.
  design.SetModifiedFlag(1);
  sheet().Undo(true);
  EXPECT_EQ(sheet().undoPosition, position - 1);
  EXPECT_EQ(sheet().objects.size(), 1u);
  EXPECT_FALSE(design.IsModified());
  sheet().Undo(true);
  EXPECT_TRUE(sheet().objects.empty());
}

TEST_F(UndoLog, UndoPassesSavePointsAndUnchangedStepsUntilAVisibleChange) {
  CDrawingObject* box = Add(0);
  MarkLoaded();
  Move(box, 0);
  // The steps are the addition at 1, the save point at 2 and the move by 0 at 3. One call goes
  // from 3 to 0, as only the addition shows a change.
  sheet().Undo(false);
  EXPECT_EQ(sheet().undoPosition, 0u);
  EXPECT_TRUE(sheet().objects.empty());
}

TEST_F(UndoLog, RedoStopsBeforeTheNextChangingStepAndConsumesAFollowingSavePoint) {
  Add(0);
  MarkLoaded();
  Add(20);
  sheet().Undo(false);
  // From position 2 this passes the save point and takes back the first addition, ending at 0.
  sheet().Undo(false);
  ASSERT_EQ(sheet().undoPosition, 0u);

  sheet().Redo();
  EXPECT_EQ(Lefts(), (std::vector<double>{0}));
  EXPECT_EQ(sheet().undoPosition, 2u);  // the save point went with it
  EXPECT_FALSE(design.IsModified());

  sheet().Redo();
  EXPECT_EQ(Lefts(), (std::vector<double>{0, 20}));
  EXPECT_TRUE(design.IsModified());
}

TEST_F(UndoLog, UndoneModificationKeepsTheStateToRedo) {
  CDrawingObject* box = Add(0);
  Move(box, 7);
  sheet().Undo(false);
  EXPECT_EQ(Lefts(), (std::vector<double>{0}));
  // The log recorded the box at 0, before the move, so the 7 has to be kept when Undo puts the old
  // state back.
  sheet().Redo();
  EXPECT_EQ(Lefts(), (std::vector<double>{7}));
  EXPECT_EQ(static_cast<TestBox&>(*sheet().objects.front()).events.back(), kDocumentReplaced);
}

TEST_F(UndoLog, UndoForgetsTheSelectionOfTheObjectsItReplaces) {
  CDrawingObject* box = Add(0);
  Move(box, 7);
  sheet().Select(box);
  // Both the selection and `highlighted` refer to the box that the undo replaces; either would
  // dangle if kept.
  sheet().highlighted = box;
  sheet().Undo(false);
  EXPECT_TRUE(sheet().selection.empty());
  EXPECT_EQ(sheet().highlighted, nullptr);
}

TEST_F(UndoLog, SavePointAfterASaveLetsAnUndoneAdditionLeaveTheDocumentUnmodified) {
  Add(0);
  MarkLoaded();
  Add(20);
  EXPECT_TRUE(design.IsModified());
  sheet().Undo(false);
  EXPECT_FALSE(design.IsModified());
}

TEST_F(UndoLog, AddingDuringReplayRecordsNothing) {
  // A counter above zero marks a replay: the object is added, but no step is made and no title
  // refreshed.
  sheet().replayCounter = 1;
  const int refreshes = shell.titleRefreshes;
  std::unique_ptr<CDrawingObject> box = std::make_unique<TestBox>(&sheet(), Point{}, Point{1, 1});
  sheet().AddObject(box);
  EXPECT_EQ(sheet().objects.size(), 1u);
  EXPECT_TRUE(sheet().undoSteps.empty());
  EXPECT_EQ(shell.titleRefreshes, refreshes);
}

TEST_F(UndoLog, SendingToTheBackAndUndoingRestoresTheOrder) {
  Add(0);
  Add(10);
  CDrawingObject* third = Add(20);
  CDrawingObject* fourth = Add(30);
  sheet().Select(third);
  sheet().Select(fourth);
  sheet().StartUndoStep();
  sheet().SendSelectionToBack();
  // The front of the list is the back of the drawing. The selected boxes keep their order among
  // themselves, 20 before 30.
  EXPECT_EQ(Lefts(), (std::vector<double>{20, 30, 0, 10}));
  sheet().Undo(false);
  EXPECT_EQ(Lefts(), (std::vector<double>{0, 10, 20, 30}));
  sheet().Redo();
  EXPECT_EQ(Lefts(), (std::vector<double>{20, 30, 0, 10}));
}

TEST_F(UndoLog, BringingToTheFrontAndUndoingRestoresTheOrder) {
  CDrawingObject* first = Add(0);
  Add(10);
  CDrawingObject* third = Add(20);
  Add(30);
  sheet().Select(first);
  sheet().Select(third);
  sheet().StartUndoStep();
  sheet().BringSelectionToFront();
  EXPECT_EQ(Lefts(), (std::vector<double>{10, 30, 0, 20}));
  sheet().Undo(false);
  EXPECT_EQ(Lefts(), (std::vector<double>{0, 10, 20, 30}));
}

TEST_F(UndoLog, ZOrderWithoutSelectionRecordsNothing) {
  Add(0);
  const size_t steps = sheet().undoSteps.size();
  sheet().StartUndoStep();
  sheet().BringSelectionToFront();
  sheet().SendSelectionToBack();
  // StartUndoStep adds no step by itself; one appears only once something is recorded.
  EXPECT_EQ(sheet().undoSteps.size(), steps);
}

TEST_F(UndoLog, DeletingAndUndoingPutsACopyBack) {
  Add(0);
  Add(10);
  sheet().StartUndoStep();
  sheet().DeleteObject(sheet().objects.begin());
  EXPECT_EQ(Lefts(), (std::vector<double>{10}));
  sheet().Undo(false);
  EXPECT_EQ(Lefts(), (std::vector<double>{0, 10}));
}

TEST_F(UndoLog, HasNoDepthLimit) {
  constexpr int kSteps = 3000;
  for (int i = 0; i < kSteps; ++i) Add(i);
  // Each Add makes exactly one step, and none is dropped or merged.
  EXPECT_EQ(sheet().undoPosition, static_cast<uint32_t>(kSteps));
  for (int i = 0; i < kSteps; ++i) sheet().Undo(false);
  EXPECT_TRUE(sheet().objects.empty());
}

TEST(UndoLogWithoutOwner, RecordsWithoutAFlag) {
  CKestrolinDoc sheet(nullptr);
  std::unique_ptr<CDrawingObject> box = std::make_unique<TestBox>(&sheet, Point{}, Point{1, 1});
  sheet.AddObject(box);
  // The first record makes two steps: a base at index 0, where undoPosition rests when all is
  // undone, and the addition at index 1.
  ASSERT_EQ(sheet.undoSteps.size(), 2u);
  EXPECT_EQ(sheet.undoSteps[1].mark, 0);
  sheet.Undo(false);
  EXPECT_TRUE(sheet.objects.empty());
}

}  // namespace
