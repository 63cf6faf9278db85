#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/draw_note_text.h"
#include "schematic/draw_square.h"
#include "schematic/property_panes.h"
#include "tests/schematic/box_sheet.h"

namespace {

using testing_support::BoxSheet;

// The property window, recording what the objects ask of it.
class RecordingPanes : public IPropertyPanes {
 public:
  RecordingPanes() { SetPropertyPanes(this); }
  ~RecordingPanes() override { SetPropertyPanes(nullptr); }

  bool HasToolWindow() override { return toolWindow; }
  void ShowEmptyPane(int32_t typeCode) override {
    calls.push_back("empty " + std::to_string(typeCode));
  }
  void LoadLine(CKestrolinDoc&, CDrawLine&) override { calls.push_back("line"); }
  void ShowText(CKestrolinDoc&, CDrawText&) override { calls.push_back("text"); }
  void ShowLabel(CKestrolinDoc&, CDrawLabel&) override { calls.push_back("label"); }
  void ShowPower(CKestrolinDoc&, CDrawPower&) override { calls.push_back("power"); }
  void LoadLineAndFill(CKestrolinDoc&, CDrawingObject& object) override {
    calls.push_back("line and fill " + std::to_string(object.GetType()));
  }
  void LoadNote(CKestrolinDoc&, CDrawNoteText&) override { calls.push_back("note"); }
  void LoadText(int32_t, const std::wstring&) override { calls.push_back("load text"); }

  bool toolWindow = true;
  std::vector<std::string> calls;
};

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
  panes.toolWindow = false;
  note.RefreshProperties();
  EXPECT_EQ(panes.calls,
            (std::vector<std::string>{"line and fill 135", "note", "empty 135", "empty 64"}));
}

}  // namespace
