/*
 * Checks which pane calls an ellipse and a note make when shown and refreshed, logged in order by
 * a recorder the objects are never handed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/draw_note_text.h"
#include "schematic/draw_square.h"
#include "schematic/property_panes.h"
#include "tests/schematic/box_sheet.h"
#include "tests/schematic/recording_panes.h"

namespace {

using testing_support::BoxSheet;
using testing_support::RecordingPanes;

TEST(BoxPanes, ShownBoxesLoadTheirPaneAndLeaveItWhenRefreshed) {
  BoxSheet fixture;
  RecordingPanes panes;
  CDrawSquare ellipse(&fixture.sheet, CDrawSquare::kEllipse);
  CDrawNoteText note(&fixture.sheet, CDrawNoteText::kNote);
  ellipse.ShowProperties(0);
  ellipse.RefreshProperties();
  EXPECT_TRUE(panes.calls.empty());
  ellipse.ShowProperties(1);
  note.ShowProperties(1);
  ellipse.RefreshProperties();
  note.RefreshProperties();
  // With this flag off the last refresh logs nothing: the two shows and two refreshes before it
  // account for all four expected entries.
  panes.toolWindow = false;
  note.RefreshProperties();
  EXPECT_EQ(panes.calls,
            (std::vector<std::string>{"line and fill pane for 135", "note pane", "empty pane for 135",
                                      "empty pane for 64"}));
}

}  // namespace
