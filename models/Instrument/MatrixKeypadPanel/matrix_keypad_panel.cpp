/*
 * Draws a grid of 32 keys with a power key and turns clicks and typed keys into serial words for a
 * remote module. Initialize has to run before Setup, because it stores the component through which
 * the pins are bound and driven. After that everything starts in OnInput: a press changes the
 * selection, the pressed key or the power state under shown_.lock, marks the panel dirty, and
 * drives the pins once the lock is released. Draw paints from a copy of that same state. The
 * interval and step callbacks do no work.
 */
#include "models/Instrument/MatrixKeypadPanel/matrix_keypad_panel.h"

#include <mutex>

#include "models/common/bus_master_settings.h"
#include "models/common/model_exports.h"
#include "models/common/panel_input.h"
#include "models/common/panel_words.h"

namespace {

// COLORREF is laid out as 0x00BBGGRR, so this is red A4, green A0, blue A0.
constexpr COLORREF kReleasedGrey = 0xA0A0A4;
constexpr int32_t kKeyCount = 32;
constexpr INT kPowerGroup = 33;

// Ids run in tens: 1100 is key 10, while 1105 and the no-key id are rejected.
bool IsKeyId(int32_t id) { return id >= 1010 && id <= 1320 && id % 10 == 0; }

}  // namespace

CDSIMMODEL* MatrixKeypadPanel::GetSelf() noexcept { return this; }

ICOMPONENT* MatrixKeypadPanel::GetComponent() noexcept { return component_; }

INT MatrixKeypadPanel::GetInterval(INT) noexcept { return -1; }

BOOL MatrixKeypadPanel::IntervalProcess(INT) noexcept { return 0; }

BOOL MatrixKeypadPanel::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  power_colour_ = models::ReadColourOr(component, 100, 0);
  highlight_colour_ = models::ReadColourOr(component, 101, 0);
  INT selected = 1;
  component->GetPropertyDecimalById(102, &selected);
  // A setting outside 1..32 falls back to key 1; the arrow keys and ShiftKeyWord rely on this
  // range.
  selected_ = selected >= 1 && selected <= kKeyCount ? selected : 1;
  power_char_ = models::ReadKeyCharacterOr(component, 103, 'P');
  const POINT2D keys = component->GetGroupPosition(1);
  const POINT2D power = component->GetGroupPosition(kPowerGroup);
  grid_ = POINT2D{keys.x + 15, keys.y + 31};
  power_key_ = POINT2D{power.x + 319.1, power.y + 45.5};
  models::MarkDirty(shown_);
  return TRUE;
}

BOOL MatrixKeypadPanel::Setup(INT) noexcept {
  models::BindPinBus(component_, all_pins_.list(),
                     {{&sck_, "SCK"}, {&sda_, "SDA"}, {&sce3_, "SCE3#"}, {&sce2_, "SCE2#"},
                      {&sce1_, "SCE1#"}, {&led_, "LED"}, {&rst_, "RST"}});
  models::PinSequence sequence = models::PanelSequence(component_);
  sequence.BusMode(all_pins_.list(), 4);
  sequence.Low(rst_);
  // RST is in this list too, so 0xFF ends the low level queued just before. DrivePower then puts
  // RST at the power state, off by default, and sends the first word.
  sequence.Bus(all_pins_.list(), 0xFF);
  DrivePower();
  models::MarkDirty(shown_);
  return TRUE;
}

INT MatrixKeypadPanel::StepProcess(INT, INT) noexcept { return 0; }

void MatrixKeypadPanel::Reserved() noexcept {}

INT MatrixKeypadPanel::Reserved2() noexcept { return 0; }

BOOL MatrixKeypadPanel::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

void MatrixKeypadPanel::DrivePower() {
  models::PanelSequence(component_).Level(rst_, power_on_ ? 1 : 0);
  ShiftKeyWord();
}

// Hit areas measure 25 by 15 at the 35 by 25 pitch that Draw also uses; gaps and exact borders hit
// nothing. The power key flips power_on_ in here, so the caller must hold shown_.lock. On a miss,
// key keeps the caller's value.
bool MatrixKeypadPanel::HitTestKeys(const double* point, int32_t& key, bool& toggled) {
  const double x = point[0];
  const double y = point[1];
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (-400 + 35 * column < x && x < -375 + 35 * column && -103 + 25 * row < y &&
          y < -88 + 25 * row) {
        // Row 1, column 1 (-365 < x < -340, -78 < y < -63) gives 1000 + 10 * (8 + 1 + 1) = 1100,
        // which is key 10.
        key = 1000 + 10 * (8 * row + column + 1);
        return true;
      }
    }
  }
  if (-103 < x && x < -23 && -95 < y && y < -15) {
    key = models::kNoKey;
    power_on_ = !power_on_;
    toggled = true;
    return true;
  }
  return false;
}

INT MatrixKeypadPanel::OnInput(INT code, const double* point, INT flags) noexcept {
  const models::PanelEvent event = models::ClassifyPanelEvent(component_, code, point, flags, armed_);
  if (event == models::PanelEvent::kRelease) {
    std::lock_guard<std::mutex> guard(shown_.lock);
    // The highlight does not move on release, since the press already copied the key into
    // selected_.
    pressed_ = models::kNoKey;
    return 0;
  }
  if (event == models::PanelEvent::kIgnore) return 0;
  bool toggled = false;
  {
    std::lock_guard<std::mutex> guard(shown_.lock);
    int32_t key = pressed_;
    // The point is tested first; the code byte counts only when the point hits nothing.
    if (!HitTestKeys(point, key, toggled)) {
      const int32_t byte = code & 0xFF;
      if (byte == 38) {
        if (selected_ <= kKeyCount - 1) ++selected_;
        key = models::kNoKey;
      } else if (byte == 40) {
        if (selected_ >= 2) --selected_;
        key = models::kNoKey;
      } else if ((byte >= 49 && byte <= 57) || (byte >= 97 && byte <= 105)) {
        // The digit row (49..57) and the numeric keypad (97..105) meet here: 51 and 99 both give
        // 1030, key 3.
        key = 1000 + 10 * (byte >= 97 ? byte - 96 : byte - 48);
      } else if (models::IsKeyCharacter(byte, power_char_)) {
        key = models::kNoKey;
        power_on_ = !power_on_;
        toggled = true;
      } else {
        return 0;
      }
    }
    pressed_ = key;
    // Arrows and the power key leave kNoKey in key, so the selection they left stands.
    if (IsKeyId(key)) selected_ = (key - 1000) / 10;
    shown_.dirty = 1;
  }
  // A power toggle drives RST and sends the word, which goes out again
  // below as for every change.
  if (toggled) DrivePower();
  ShiftKeyWord();
  return 0;
}

void MatrixKeypadPanel::ShiftKeyWord() {
  // The key number lands in bits 31..27: key 1 gives 0x08000000 and key 31 gives 0xF8000000. Key
  // 32 reaches bit 32, which the mask removes, so its word is 0. The 64-bit cast leaves room for
  // that shift.
  const uint64_t word = (static_cast<uint64_t>(selected_) << 27) & 0xFFFFFFFF;
  models::ShiftFramedWord(component_, led_, sce1_, sck_, sda_, word, 32,
                          models::BitOrder::kLsbFirst);
}

void* MatrixKeypadPanel::Draw(void*, void*, void*) noexcept {
  struct Shown {
    int32_t highlighted;
    bool power_on;
  };
  const Shown shown = models::ReadShown(shown_, [&] {
    return Shown{IsKeyId(pressed_) ? (pressed_ - 1000) / 10 : selected_, power_on_};
  });
  const FILLDATA highlight{0, highlight_colour_};
  const FILLDATA released{0, kReleasedGrey};
  component_->BeginFrame();
  for (int k = 1; k <= kKeyCount; ++k) {
    component_->DrawGroup(k, NULL, k == shown.highlighted ? &highlight : &released, NULL,
                          grid_.x + 35 * ((k - 1) % 8), grid_.y + 25 * ((k - 1) / 8));
  }
  const FILLDATA power{0, power_colour_};
  component_->DrawGroup(kPowerGroup, NULL, shown.power_on ? &power : &released, NULL, power_key_.x,
                        power_key_.y);
  return component_->EndFrame();
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<MatrixKeypadPanel>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<MatrixKeypadPanel>(model); }
