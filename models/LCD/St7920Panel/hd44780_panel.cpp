#include "models/LCD/St7920Panel/hd44780_panel.h"

#include <array>

#include "models/common/blink_timer.h"
#include "models/common/controller_step.h"
#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_text.h"
#include "platform/text_convert.h"

namespace {

constexpr INT kBackgroundProperty = 100;  // then the dot's fill and pen
constexpr INT kPanelGroup = 1;
constexpr INT kDotGroup = 2;

constexpr double kDotPitch = 1.5;
constexpr int kCellDots = 16;
constexpr int kLineCells = 8;
constexpr int kLines = 4;
constexpr int kHalfRows = 32;       // rows of each half of the graphic screen
constexpr int kHalfWords = 8;       // GDRAM words of a half's row
constexpr double kLowerHalfY = 48;  // the lower half's offset, 32 rows down

}  // namespace

// What Draw shows, copied from the core under the lock.
struct CHd44780Panel::Screen {
  int32_t display_on;
  uint8_t standby;
  uint8_t graphic_on;
  uint8_t reverse;
  int32_t reverse_line;
  int32_t display_shift;
  int32_t scroll_start;
  decltype(CSt7920Controller::shown_rows) shown_rows;
  decltype(CSt7920Controller::gdram) gdram;
};

CHd44780Panel::CHd44780Panel() = default;

CDSIMMODEL* CHd44780Panel::GetSelf() noexcept { return this; }

ICOMPONENT* CHd44780Panel::GetComponent() noexcept { return component_; }

INT CHd44780Panel::GetInterval(INT) noexcept { return 100; }

BOOL CHd44780Panel::IntervalProcess(INT) noexcept {
  if (blink_.Tick()) models::ChangeShown(shown_, [this] { core_.BlinkStep(); });
  return 0;
}

BOOL CHd44780Panel::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  core_.reference = models::ReferenceText(component_);
  // The glyph files lie under the program's folder; file names are UTF-8.
  const LPCWSTR folder = component_->GetFolderPath(NULL, TRUE);
  try {
    core_.OpenFonts(folder != NULL ? platform::WideToUtf8(folder) : std::string());
  } catch (const platform::ConversionError&) {
    // A folder name without a UTF-8 form: no glyph files, blank glyphs.
  }
  INT colour = 0;
  background_fill_ = models::FillOf(models::ReadColour(component_, kBackgroundProperty, &colour));
  dot_fill_ = models::FillOf(models::ReadColour(component_, kBackgroundProperty + 1, &colour));
  dot_pen_ = models::PenOf(models::ReadColour(component_, kBackgroundProperty + 2, &colour));
  return TRUE;
}

BOOL CHd44780Panel::Setup(INT) noexcept {
  blink_.Start(component_->GetPeriodInterval());
  bus_.Bind(component_, models::kDbPinNames, "RS", "RW");
  return TRUE;
}

INT CHd44780Panel::StepProcess(INT, INT run_state) noexcept {
  bus_.Receive(component_);
  models::ProcessNextRecord(component_, shown_, run_state, core_, [this](const PRODATA& record) {
    core_.ProcessRecord(record.type, record.lldata);
  });
  return 1;
}

void CHd44780Panel::Reserved() noexcept {}

INT CHd44780Panel::Reserved2() noexcept { return 0; }

void* CHd44780Panel::Draw(void*, void*, void*) noexcept {
  const Screen screen = models::ReadShown(shown_, [this] {
    return Screen{core_.display_on,   core_.standby,      core_.graphic_on,
                  core_.reverse,      core_.reverse_line, core_.display_shift,
                  core_.scroll_start, core_.shown_rows,   core_.gdram};
  });
  component_->BeginFrame();
  const POINT2D body = component_->GetGroupPosition(kPanelGroup);
  component_->DrawGroup(kPanelGroup, NULL, &background_fill_, NULL, body.x + 14.0, body.y + 12.0);
  const POINT2D dots = component_->GetGroupPosition(kDotGroup);
  const double x = dots.x + 19.6;
  const double y = dots.y + 14.85;
  if (screen.display_on && !screen.standby) {
    if (screen.graphic_on) {
      DrawGraphicScreen(screen, x, y);
    } else {
      DrawCharacterScreen(screen, x, y);
    }
  }
  return component_->EndFrame();
}

// Lines 0 and 2 show DDRAM cells 0-15 from the display shift on, lines 1 and
// 3 cells 16-31; lines 2 and 3 continue 1 and 0 eight cells further. R1R0 0
// reverses lines 0 and 2, R1R0 1 lines 1 and 3.
void CHd44780Panel::DrawCharacterScreen(const Screen& screen, double x, double y) {
  for (int line = 0; line < kLines; ++line) {
    const int first_cell = (line % 2) * 16;
    const int continued = line >= 2 ? kLineCells : 0;
    const bool reversed = screen.reverse && screen.reverse_line == line % 2;
    for (int i = 0; i < kLineCells; ++i) {
      const auto& rows =
          screen.shown_rows[first_cell + (screen.display_shift + continued + i) % 16];
      for (int row = 0; row < kCellDots; ++row) {
        for (int dot = 0; dot < kCellDots; ++dot) {
          const bool on = (rows[row] >> (kCellDots - 1 - dot)) & 1;
          if (on != reversed) DrawDot(kCellDots * i + dot, kCellDots * line + row, x, y);
        }
      }
    }
  }
}

// Two halves of 128 x 32 dots: screen row s of each shows GDRAM row
// (Z + s) mod 64, words 0-7 in the upper half, 8-15 in the lower one. R1R0
// reverses the GDRAM rows of its band of 16.
void CHd44780Panel::DrawGraphicScreen(const Screen& screen, double x, double y) {
  for (int half = 0; half < 2; ++half) {
    for (int s = 0; s < kHalfRows; ++s) {
      const int g = (screen.scroll_start + s) % CSt7920Controller::kGdramRows;
      const bool reversed = screen.reverse && screen.reverse_line == g / 16;
      for (int word = 0; word < kHalfWords; ++word) {
        const uint32_t bits =
            screen.gdram[CSt7920Controller::GdramIndex(g, half * kHalfWords + word)];
        for (int dot = 0; dot < kCellDots; ++dot) {
          const bool on = (bits >> (kCellDots - 1 - dot)) & 1;
          if (on != reversed) DrawDot(kCellDots * word + dot, s, x, y + half * kLowerHalfY);
        }
      }
    }
  }
}

void CHd44780Panel::DrawDot(int column, int row, double x, double y) {
  component_->DrawGroup(kDotGroup, &dot_pen_, &dot_fill_, NULL, x + kDotPitch * column,
                        y + kDotPitch * row);
}

BOOL CHd44780Panel::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CHd44780Panel::OnInput(INT, const double*, INT) noexcept {
  models::MarkDirty(shown_);
  return 0;
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CHd44780Panel>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CHd44780Panel>(model); }
