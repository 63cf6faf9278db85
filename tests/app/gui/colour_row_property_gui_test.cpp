// The grids' colour row in a real window: the framework's palette with
// "更多颜色" in place of its custom entry, and what picking an entry of the
// drop-down writes into the row.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>

#include <memory>

#include "editor/panes/gui/colour_row_property.h"
#include "tests/app/gui/colour_row_driver.h"
#include "tests/app/gui/gui_test_support.h"

namespace {

using testing_support::ChooseColourEntry;
using testing_support::ColourChooserAnswer;
using testing_support::Settle;
using testing_support::WaitUntilDrawn;

const wxColour kFirst(1, 2, 3);

class ColourRow : public testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, L"colour row", wxDefaultPosition, wxSize(400, 300));
    grid_ = new wxPropertyGrid(frame_);
    row_ = grid_->Append(new CColourRowProperty(L"颜色", L"colour", kFirst));
    grid_->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent&) { ++changes_; });
    frame_->Show();
    WaitUntilDrawn(*frame_);
  }
  void TearDown() override {
    frame_->Destroy();
    Settle();
  }
  wxColour Shown() const {
    wxColour colour;
    colour << row_->GetValue();
    return colour;
  }

  wxFrame* frame_ = nullptr;
  wxPropertyGrid* grid_ = nullptr;
  wxPGProperty* row_ = nullptr;
  int changes_ = 0;
};

TEST_F(ColourRow, FrameworkPaletteEndsWithMoreColours) {
  // A plain colour property made afterwards still has the framework's own
  // list: the row renamed only its copy of the shared list.
  auto plain = std::make_unique<wxColourProperty>(L"plain", L"plain");
  const wxArrayString palette = plain->GetChoices().GetLabels();
  const wxArrayString labels = row_->GetChoices().GetLabels();
  ASSERT_EQ(labels.size(), palette.size());
  const auto& row = static_cast<const CColourRowProperty&>(*row_);
  ASSERT_EQ(row.GetCustomColourIndex(), static_cast<int>(labels.size()) - 1);
  EXPECT_EQ(labels.back(), L"更多颜色");
  EXPECT_EQ(palette.back(), L"Custom");
  for (size_t i = 0; i + 1 < labels.size(); ++i) EXPECT_EQ(labels[i], palette[i]) << i;
  EXPECT_EQ(row_->GetValueAsString(), L"(1,2,3)");
}

TEST_F(ColourRow, PickingAnEntryWritesTheRow) {
  const wxColour navy(0, 0, 128);
  struct Case {
    wxColour from;
    const wchar_t* entry;
    wxColour answer;  // of the colour chooser; none cancels it
    wxColour written;
    int asked;
  };
  const Case cases[] = {
      {kFirst, L"Red", wxColour(), wxColour(255, 0, 0), 0},
      {kFirst, L"Navy", wxColour(), navy, 0},
      {kFirst, L"更多颜色", wxColour(10, 20, 30), wxColour(10, 20, 30), 1},
      {kFirst, L"更多颜色", wxColour(), kFirst, 1},
      {navy, L"更多颜色", wxColour(10, 20, 30), wxColour(10, 20, 30), 1},
      // The chooser cancelled changes nothing, and the list shows the
      // colour the row has again.
      {navy, L"更多颜色", wxColour(), navy, 1},
  };
  for (const Case& c : cases) {
    grid_->SetPropertyValue(row_, WXVARIANT(c.from));
    changes_ = 0;
    ColourChooserAnswer chooser(c.answer);
    ChooseColourEntry(*grid_, *row_, c.entry);
    Settle();
    EXPECT_EQ(chooser.asked, c.asked) << c.entry;
    EXPECT_EQ(chooser.full, c.asked > 0) << c.entry;
    EXPECT_EQ(Shown(), c.written) << c.entry;
    EXPECT_EQ(changes_, c.written == c.from ? 0 : 1) << c.entry;
    auto* list = dynamic_cast<wxOwnerDrawnComboBox*>(grid_->GetEditorControl());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSelection(), row_->GetChoiceSelection()) << c.entry;
  }
}

}  // namespace
