/*
 * Lays out a directly scanned dot matrix column by column and leaves its running to display_.
 * Initialize turns the size, shape and polarity properties into the settings of each column and
 * works out where its dots sit; Setup then binds the row lines on the component kept in display_.
 * Each step and each drawing call goes to display_, which also holds the shown state that Refresh
 * uses.
 */
#include "models/LED/ScannedDotGrid/scanned_dot_cell.h"

#include "models/common/dot_style.h"
#include "models/common/model_exports.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kSimParamProperty = 5;
constexpr INT kColourProperty = 100;  // body fill, lit fill, lit pen, dark fill, dark pen
constexpr INT kShapeProperty = 105;
constexpr INT kPolarityProperty = 106;
constexpr INT kDotGroup = 2;
constexpr double kDotInset = 5.0;
constexpr double kDotPitch = 18.0;

// SimParam's sizes by their column count; any other text leaves 8 x 8.
constexpr models::WordChoice kSizes[] = {{"8X8", 8}, {"5X7", 5}};
constexpr const char* kRowNames[models::CScanLines::kLines] = {"A", "B", "C", "D",
                                                               "E", "F", "G", "H"};
// Rows A to G are always read; H only when the symbol has it.
constexpr int kAlwaysListedRows = 7;

}  // namespace

CDSIMMODEL* CScannedDotCell::GetSelf() noexcept { return this; }

ICOMPONENT* CScannedDotCell::GetComponent() noexcept { return display_.component; }

INT CScannedDotCell::GetInterval(INT) noexcept { return -1; }

BOOL CScannedDotCell::IntervalProcess(INT) noexcept { return 0; }

BOOL CScannedDotCell::Initialize(ICOMPONENT* component, INT) noexcept {
  // Has to precede the rest, which relies on the column count and colours it leaves in display_.
  display_.Initialize(component, kSimParamProperty, kSizes, 8, kColourProperty);
  // The column count alone tells the sizes apart: 5 means seven rows, 8 means eight.
  const int32_t row_count = display_.count == 5 ? 7 : 8;
  const int32_t square = models::PropertyIsWord(component, kShapeProperty, "方形") ? 1 : 0;
  const int32_t polarity = models::ReadPolarity(component, kPolarityProperty);
  const POINT2D position = component->GetGroupPosition(kDotGroup);
  for (int i = 0; i < display_.count; ++i) {
    models::CScanDotElement& column = display_.elements[i];
    column.dots.component = component;
    column.dots.colours = display_.colours;
    column.dots.square = square;
    for (int j = 0; j < models::CDotRowElement::kDots; ++j) {
      // Dots run downwards from the group's position: dot 0 is 5 below it and dot 7 is 5 + 18 x 7
      // = 131 below. All anchors are filled even for seven rows; row_count carries the smaller
      // number.
      column.dots.anchors[j] = {position.x + kDotInset, position.y + kDotInset + kDotPitch * j};
    }
    // The anchors are the same for every column, and only this shift separates them: column 7 lies
    // 126 to the right of column 0.
    column.dots.x_shift = kDotPitch * i;
    column.polarity = polarity;
    // Each column starts with the level that does not select it: low for common anode, where a
    // high line selects, and high otherwise.
    column.select_flag = polarity != 0 ? 0 : 1;
    column.row_count = row_count;
    column.dots.dot_flags.fill(1);
  }
  return TRUE;
}

BOOL CScannedDotCell::Setup(INT) noexcept {
  display_.lines.Bind(display_.component, kRowNames, kAlwaysListedRows);
  return TRUE;
}

INT CScannedDotCell::StepProcess(INT, INT) noexcept { return display_.Step(); }

void CScannedDotCell::Reserved() noexcept {}

INT CScannedDotCell::Reserved2() noexcept { return 0; }

void* CScannedDotCell::Draw(void*, void*, void*) noexcept {
  // Only this callback sets the drawing apart from the digit row's: it draws a column's dots
  // instead of a digit's segments.
  return display_.Draw([](const models::CScanDotElement& column) { column.DrawDots(); });
}

BOOL CScannedDotCell::Refresh(INT) noexcept { return models::RefreshShown(*this, display_.shown); }

INT CScannedDotCell::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CScannedDotCell>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CScannedDotCell>(model); }
