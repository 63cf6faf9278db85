/*
 * Shows a character LCD and carries its bus traffic to the controller core. Initialize picks the
 * size and colours and has to run before Setup, which needs component_ to start the blink timer
 * and bind the pins. After that StepProcess feeds records to core_ and IntervalProcess advances
 * the blink, both through shown_, while Draw copies the core's state out through shown_ and does
 * not touch core_ again. The core supplies finished dot rows for each cell, so Draw needs no
 * knowledge of characters or of the cursor.
 */
#include "models/LCD/Hd44780Panel/hd44780_core.h"

#include <array>

#include "models/common/blink_timer.h"
#include "models/common/controller_step.h"
#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_text.h"

namespace {

constexpr INT kSimParamProperty = 5;
constexpr INT kBackgroundProperty = 100;  // then lit fill, lit pen, unlit fill, unlit pen
constexpr INT kIdModeProperty = 105;
constexpr INT kPanelGroup = 1;
constexpr INT kDotGroup = 2;

constexpr int kDotsPerRow = 5;
constexpr double kDotPitch = 3.0;
// Five dots at a pitch of 3.0 take 15.0, so one dot's width stays free between neighbouring cells.
constexpr double kCellPitch = 18.0;
constexpr double kLinePitch = 30.0;
constexpr double kDotAreaOffsetY = 14.0;

struct PanelFormat {
  const char* text;  // the property 5 text that selects it; none for format 0
  int columns;
  int lines;
  double dot_area_offset_x;
};

// format_ indexes this table, so the order of the rows counts: row 0 is the size that stays when
// no text matches, and kTallBodyFormat names row 9 by its position. The text gives columns, then
// lines: "2004" is 20 x 4.
constexpr PanelFormat kFormats[] = {
    {nullptr, 16, 2, 16.3}, {"1601", 16, 1, 16.3}, {"2001", 20, 1, 16.3}, {"3201", 32, 1, 20.2},
    {"4001", 40, 1, 21.3},  {"2002", 20, 2, 29.3}, {"3202", 32, 2, 24.3}, {"4002", 40, 2, 18.3},
    {"1604", 16, 4, 16.3},  {"2004", 20, 4, 16.3},
};
constexpr uint8_t kFormatCount = sizeof kFormats / sizeof kFormats[0];
// The 20 x 4 body sits one unit higher than the others.
constexpr uint8_t kTallBodyFormat = 9;

// What Draw shows, copied from the core under the lock.
struct PanelPicture {
  int32_t display_on;
  int32_t display_shift;
  std::array<std::array<uint32_t, CHd44780Controller::kCellRows>, CHd44780Controller::kCellCount>
      cell_rows;
};

// The cell shown at column `column` of line `line`: lines 2 and 3 continue
// lines 0 and 1 twenty columns on.
int CellAt(int line, int column, int32_t display_shift) {
  const int line_start = (line % 2) * CHd44780Controller::kLineCells;
  const int continued = line >= 2 ? 20 : 0;
  return line_start + (display_shift + continued + column) % CHd44780Controller::kLineCells;
}

}  // namespace

CHd44780Core::CHd44780Core() = default;

CDSIMMODEL* CHd44780Core::GetSelf() noexcept { return this; }

ICOMPONENT* CHd44780Core::GetComponent() noexcept { return component_; }

INT CHd44780Core::GetInterval(INT) noexcept { return 100; }

BOOL CHd44780Core::IntervalProcess(INT) noexcept {
  // The blink state belongs to what Draw shows, so it changes through shown_; a tick that is not
  // due leaves the picture alone.
  if (blink_.Tick()) models::ChangeShown(shown_, [this] { core_.BlinkStep(); });
  return 0;
}

BOOL CHd44780Core::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  LPWSTR format_text = component_->GetPropertyStringById(kSimParamProperty);
  // The search starts at 1 because row 0 has a null text that must not reach ToWide. Without a
  // match format_ keeps its 0.
  for (uint8_t format = 1; format < kFormatCount; ++format) {
    if (component_->IsSameText(format_text, models::ToWide(kFormats[format].text).c_str())) {
      format_ = format;
      break;
    }
  }
  // One variable passes through all five reads, so each read starts from what the one before left
  // in it; the order of the reads matters.
  INT colour = 0;
  background_fill_ = models::FillOf(models::ReadColour(component_, kBackgroundProperty, &colour));
  lit_fill_ = models::FillOf(models::ReadColour(component_, kBackgroundProperty + 1, &colour));
  lit_pen_ = models::PenOf(models::ReadColour(component_, kBackgroundProperty + 2, &colour));
  unlit_fill_ = models::FillOf(models::ReadColour(component_, kBackgroundProperty + 3, &colour));
  unlit_pen_ = models::PenOf(models::ReadColour(component_, kBackgroundProperty + 4, &colour));
  component_->GetPropertyBoolById(kIdModeProperty, &id_mode_);
  return TRUE;
}

BOOL CHd44780Core::Setup(INT) noexcept {
  blink_.Start(component_->GetPeriodInterval());
  bus_.Bind(component_, models::kDataPinNames, "RS", "RW");
  return TRUE;
}

INT CHd44780Core::StepProcess(INT, INT run_state) noexcept {
  bus_.Receive(component_);
  models::ProcessNextRecord(component_, shown_, run_state, core_, [this](const PRODATA& record) {
    // The mode goes in with each record, since the core is not told of it in Initialize.
    core_.ProcessRecord(record.type, record.lldata, id_mode_);
  });
  return 1;
}

void CHd44780Core::Reserved() noexcept {}

INT CHd44780Core::Reserved2() noexcept { return 0; }

void* CHd44780Core::Draw(void*, void*, void*) noexcept {
  const PanelPicture picture = models::ReadShown(shown_, [this] {
    // The three fields are taken in one locked read, so the shift and the cell rows belong to the
    // same moment even if a step runs while the panel is being drawn.
    return PanelPicture{core_.display_on, core_.display_shift, core_.cell_rows};
  });
  const PanelFormat& format = kFormats[format_];
  component_->BeginFrame();
  const POINT2D body = component_->GetGroupPosition(kPanelGroup);
  component_->DrawGroup(kPanelGroup, &panel_pen_, &background_fill_, NULL, body.x + 7.0,
                        body.y + (format_ == kTallBodyFormat ? 8.2 : 9.2));
  const POINT2D dots = component_->GetGroupPosition(kDotGroup);
  const double origin_x = dots.x + format.dot_area_offset_x;
  const double origin_y = dots.y + kDotAreaOffsetY;
  // With the display off the body is drawn without dots, not even unlit ones.
  if (picture.display_on) {
    for (int line = 0; line < format.lines; ++line) {
      for (int column = 0; column < format.columns; ++column) {
        const auto& rows = picture.cell_rows[CellAt(line, column, picture.display_shift)];
        for (int row = 0; row < CHd44780Controller::kCellRows; ++row) {
          // Positions are offsets from the dot area's origin: dot 3 of column 2 lies 18 * 2 + 3 *
          // 3 = 45 units to the right.
          for (int dot = 0; dot < kDotsPerRow; ++dot) {
            // Bit 4 is the leftmost dot and bit 0 the rightmost: a row of 0x11 (10001) lights dots
            // 0 and 4.
            const bool lit = (rows[row] >> (kDotsPerRow - 1 - dot)) & 1;
            component_->DrawGroup(kDotGroup, lit ? &lit_pen_ : &unlit_pen_,
                                  lit ? &lit_fill_ : &unlit_fill_, NULL,
                                  origin_x + kCellPitch * column + kDotPitch * dot,
                                  origin_y + kLinePitch * line + kDotPitch * row);
          }
        }
      }
    }
  }
  return component_->EndFrame();
}

BOOL CHd44780Core::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CHd44780Core::OnInput(INT, const double*, INT) noexcept {
  // Input changes nothing in the core; it just asks for a new picture.
  models::MarkDirty(shown_);
  return 0;
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CHd44780Core>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CHd44780Core>(model); }
