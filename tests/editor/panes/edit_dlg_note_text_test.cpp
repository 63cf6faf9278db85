/*
 * Checks how the note pane and a note on the sheet stay in step, in both directions. Showing the
 * note fills the pane's rows and text box; a row or box edit then goes back through the pane into
 * the note, the sheet's shared style tables and, for some edits, the defaults of new notes. Lines
 * and fills are held by the note as indices into those tables, so the tests resolve the index
 * after an edit instead of reading a value from the note. The panes must be registered before a
 * note is shown and unregistered before the fixture goes away.
 */
#include "editor/panes/edit_dlg_note_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "editor/panes/property_panes.h"
#include "schematic/draw_note_text.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_styles.h"
#include "tests/editor/panes/pane_test_support.h"

namespace {

using Pane = CEditDlgNoteText;

// The sheet owns the note and `note` is only a borrowed pointer. The text is set before the pane
// is shown, so "hello" is both what the pane loads and what an undo must bring back.
class NotePane : public testing_support::PaneSheet {
 protected:
  void SetUp() override {
    PaneSheet::SetUp();
    SetPropertyPanes(&panes);
    panes.SetHost(&host);
    note = &Put(std::make_unique<CDrawNoteText>(&sheet, CDrawNoteText::kNote));
    note->text = L"hello";
  }
  void TearDown() override { SetPropertyPanes(nullptr); }
  void Show() { note->ShowProperties(1); }
  // Changes the row in place, then reports its key, as the window does after an entry. The pane
  // acts on RowChanged, so a test that only wrote to Rows() would leave the note as it was.
  void Set(int32_t key, auto&& change) {
    change(pane.Rows()[key]);
    pane.RowChanged(key);
  }
  // Resolves the index on each call because an edit can move the note to another entry of the
  // table.
  const ListOfStyles& NoteLine() { return ResolveEntry(sheet.options.styles, note->lineStyleIndex); }

  CPropertyPanes panes;
  Pane& pane = panes.noteText;
  CDrawNoteText* note = nullptr;
};

TEST_F(NotePane, AnEmptyFillShowsOffWithItsRowsGreyed) {
  // Fill index 0 stands for no fill: the switch shows off and both fill rows are greyed, yet the
  // style row still names the solid pattern that switching on will use.
  note->fillStyleIndex = 0;
  note->borderStyle = 5;
  Show();
  EXPECT_EQ(panes.Current(), &pane);
  EXPECT_FALSE(pane.Rows()[Pane::kFillOn].yes);
  EXPECT_FALSE(pane.Rows()[Pane::kFillColour].enabled);
  EXPECT_FALSE(pane.Rows()[Pane::kFillStyle].enabled);
  EXPECT_EQ(pane.Rows()[Pane::kFillStyle].text, L"实心");
  EXPECT_EQ(pane.Rows()[Pane::kBorderShape].text, L"直角矩形");
  EXPECT_EQ(pane.BoxText(), L"hello");
  Set(Pane::kFillOn, [](PaneRow& row) { row.yes = true; });
  // Looked up only after the edit, since switching the fill on gives the note a new, non-zero
  // index. The entry takes its colour from the greyed row, so what the pane showed is what the
  // note gets.
  const ListOfFillStyles& fill = ResolveEntry(sheet.options.fills, note->fillStyleIndex);
  EXPECT_NE(note->fillStyleIndex, 0);
  EXPECT_EQ(fill.fillStyle, 0);
  EXPECT_EQ(fill.color, pane.Rows()[Pane::kFillColour].colour);
}

TEST_F(NotePane, FillOffBecomesTheDefaultOfNewNotes) {
  Show();
  Set(Pane::kFillOn, [](PaneRow& row) { row.yes = false; });
  EXPECT_EQ(note->fillStyleIndex, 0);
  EXPECT_EQ(sheet.options.typeFills[CDrawNoteText::kNote], 0);
}

TEST_F(NotePane, WidthIsHeldAndShown) {
  Show();
  // The width is held to 1 to 99: 150 becomes 99, 0 and -3 become 1, and 7 passes unchanged.
  // Spelling out std::pair in the first element fixes the type for the bare braces after it.
  for (const auto& [entered, stored] : {std::pair{150, 99}, {0, 1}, {-3, 1}, {7, 7}}) {
    Set(Pane::kLineWidth, [&](PaneRow& row) { row.number = entered; });
    EXPECT_EQ(NoteLine().thickness, stored) << entered;
    EXPECT_EQ(pane.Rows()[Pane::kLineWidth].number, stored) << entered;
  }
}

TEST_F(NotePane, AnEqualLineStyleIsReused) {
  Show();
  Set(Pane::kLineType, [](PaneRow& row) { row.text = L"虚线"; });
  Set(Pane::kLineWidth, [](PaneRow& row) { row.number = 3; });
  const int16_t first = note->lineStyleIndex;
  EXPECT_EQ(NoteLine().style, 1);
  // Going from 3 to 4 and back to 3 must find the dashed entry of width 3 made earlier. If each
  // edit added an entry instead, the final index would differ from `first`.
  Set(Pane::kLineWidth, [](PaneRow& row) { row.number = 4; });
  Set(Pane::kLineWidth, [](PaneRow& row) { row.number = 3; });
  EXPECT_EQ(note->lineStyleIndex, first);
}

TEST_F(NotePane, TextColourAndFontColourFollowEachOther) {
  Show();
  Set(Pane::kTextColour, [](PaneRow& row) { row.colour = 0x0000FF; });
  EXPECT_EQ(note->textColour, 0x0000FFu);
  EXPECT_EQ(pane.Rows()[Pane::kFont].colour, 0x0000FFu);
  // The font row carries a colour of its own, so one change sets the note's text colour and font
  // together and must also refresh the separate text colour row.
  Set(Pane::kFont, [](PaneRow& row) {
    row.colour = 0x00FF00;
    row.font.lfHeight = -20;
  });
  EXPECT_EQ(note->textColour, 0x00FF00u);
  EXPECT_EQ(pane.Rows()[Pane::kTextColour].colour, 0x00FF00u);
  EXPECT_EQ(sheet.GetFontOfIndex(note->fontIndex).lfHeight, -20);
}

TEST_F(NotePane, TypingUpdatesTheNoteAsOneUndoStep) {
  Show();
  pane.BoxTextChanged(L"h");
  pane.BoxTextChanged(L"hi");
  EXPECT_EQ(note->text, L"hi");
  // The modified value is a flag and not a count, so it cannot show how many steps were made. The
  // single Undo below does: it must go straight to "hello" and not stop at "h".
  EXPECT_EQ(owner.modified, 1);
  Undo();
  EXPECT_EQ(static_cast<const CDrawNoteText&>(Front()).text, L"hello");
}

// The undo step an edit records keeps a copy of the note; the note keeps
// its own border and fill through every edit that is not of them.
TEST_F(NotePane, EditsOfTheTextKeepTheNotesBorderAndFill) {
  // Gives the note entries of its own, with values the later checks can tell apart, and saves both
  // indices before the pane loads them.
  note->lineStyleIndex = AddLineStyle(sheet.options.styles, PENDATA{1, 3, 0x800000});
  note->fillStyleIndex = AddFillStyle(sheet.options.fills, FILLDATA{3, 0xC0FFC0});
  const int16_t line = note->lineStyleIndex;
  const int16_t fill = note->fillStyleIndex;
  Show();
  // The edits run one after another on the same note without showing it again, so each check also
  // covers what the earlier edits left behind. std::function gives the differently typed lambdas
  // one element type.
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"the text colour", [&] { Set(Pane::kTextColour, [](PaneRow& row) { row.colour = 0x0000FF; }); }},
      {"the font", [&] { Set(Pane::kFont, [](PaneRow& row) { row.font.lfHeight = -20; }); }},
      {"the text typed", [&] { pane.BoxTextChanged(L"hello!"); }},
  };
  for (const auto& [what, edit] : edits) {
    edit();
    EXPECT_EQ(note->lineStyleIndex, line) << what;
    EXPECT_EQ(note->fillStyleIndex, fill) << what;
    EXPECT_EQ(pane.Rows()[Pane::kLineColour].colour, 0x800000u) << what;
  }
}

TEST_F(NotePane, LoadingDoesNotApplyTheDefaults) {
  // The note keeps its own line style although the type default differs.
  const int16_t own = AddLineStyle(sheet.options.styles, PENDATA{2, 5, 0x123456});
  note->lineStyleIndex = own;
  sheet.options.typeStyles[CDrawNoteText::kNote] = 0;
  // Taken after the setup and just before Show, so the comparison below covers loading alone.
  // Filling the rows must not count as an edit: no new undo step, no modified flag, and the width
  // row reads 5 from the note's own line.
  const uint32_t steps = sheet.undoPosition;
  Show();
  EXPECT_EQ(note->lineStyleIndex, own);
  EXPECT_EQ(pane.Rows()[Pane::kLineWidth].number, 5);
  EXPECT_EQ(owner.modified, 0);
  EXPECT_EQ(sheet.undoPosition, steps);
}

}  // namespace
