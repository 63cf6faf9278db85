// A property grid's description box in a real window: it keeps the height
// asked for while the grid has room, gives way when the grid becomes too short
// for the list's scroll bar, and takes its height back when the grid grows;
// a grid lower than a row draws nothing at a negative size.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/scrolbar.h>

#include "platform/gui/description_box.h"
#include "tests/app/gui/gui_test_support.h"

namespace {

using testing_support::PumpUntil;
using testing_support::Settle;

constexpr int kAsked = 95;

class DescriptionBox : public testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, L"description box");
    grid_ = new wxPropertyGridManager(frame_, wxID_ANY);
    AddDescriptionBox(*grid_, kAsked);
    grid_->AddPage();
    for (int i = 0; i < 30; ++i) grid_->Append(new wxStringProperty(wxString::Format(L"row %d", i)));
    frame_->SetClientSize(300, 400);
    frame_->Show();
    ASSERT_TRUE(PumpUntil([this] { return grid_->GetClientSize().y == 400; }));
    auto* probe = new wxScrollBar(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    scroll_bar_ = probe->GetBestSize().y;
    probe->Destroy();
  }
  void TearDown() override {
    frame_->Destroy();
    Settle();
  }

  // Sizes the grid to `height` pixels and lets the window lay it out.
  void SizeTo(int height) {
    frame_->SetClientSize(300, height);
    ASSERT_TRUE(PumpUntil([this, height] { return grid_->GetClientSize().y == height; }));
    Settle();
  }
  int ListHeight() const { return grid_->GetGrid()->GetSize().y; }

  wxFrame* frame_ = nullptr;
  wxPropertyGridManager* grid_ = nullptr;
  int scroll_bar_ = 0;
};

TEST_F(DescriptionBox, GivesWayToTheListsScrollBarAndTakesItsHeightBack) {
  EXPECT_EQ(grid_->GetDescBoxHeight(), kAsked);
  const int splitter = 400 - kAsked - ListHeight();
  ASSERT_GT(scroll_bar_, 0);

  // Tall enough for both: the box keeps its height.
  const int roomy = kAsked + splitter + scroll_bar_ + 20;
  SizeTo(roomy);
  EXPECT_EQ(grid_->GetDescBoxHeight(), kAsked);
  EXPECT_EQ(ListHeight(), scroll_bar_ + 20);

  // Too short: the list keeps its scroll bar's length, the box has the rest.
  const int cramped = kAsked + splitter + scroll_bar_ / 2;
  SizeTo(cramped);
  EXPECT_EQ(ListHeight(), scroll_bar_);
  EXPECT_EQ(grid_->GetDescBoxHeight(), cramped - splitter - scroll_bar_);

  // Room again: the box is back at the height asked for.
  SizeTo(400);
  EXPECT_EQ(grid_->GetDescBoxHeight(), kAsked);
  EXPECT_EQ(ListHeight(), 400 - kAsked - splitter);

  // Lower than one row (a docking pane squeezed by another): nothing is
  // drawn at a negative size, and the grid lays out again when it grows.
  SizeTo(4);
  SizeTo(400);
  EXPECT_EQ(grid_->GetDescBoxHeight(), kAsked);
  EXPECT_EQ(ListHeight(), 400 - kAsked - splitter);
}

}  // namespace
