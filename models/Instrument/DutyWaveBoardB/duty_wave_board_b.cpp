/*
 * Runs a PWM panel with its own hit testing, key bindings and drawing. OnInput turns a click or
 * key byte into a key id, lets the entry object apply it under the lock of shown_, and sends the
 * result through the link after the lock is released. Draw works from a copy of the entry and
 * output state, so input can arrive while a frame is being built. Initialize loads properties,
 * schemes and positions, and must run before Setup, which sends the starting configuration.
 */
#include "models/Instrument/DutyWaveBoardB/duty_wave_board_b.h"

#include <mutex>

#include "models/common/bus_master_settings.h"
#include "models/common/group_text.h"
#include "models/common/model_exports.h"
#include "models/common/model_text.h"
#include "models/common/panel_formats.h"
#include "models/common/panel_input.h"
#include "models/common/panel_properties.h"
#include "platform/format.h"

namespace {

constexpr double kSteps[] = {0.1, 1, 10, 100, 1000, 10000, 100000};
constexpr uint32_t kTsTonMax = 100000;
constexpr uint32_t kDeadTimeMax = 10000000;
constexpr COLORREF kReleasedGrey = 0xA0A0A4;
// What MapKeyByte gives for a byte bound to nothing.
constexpr int32_t kUnmapped = -2;

const models::PanelLimits kLimits{
    models::kLineEntryKeys, 0.001, 1e8, {kTsTonMax, kTsTonMax, kDeadTimeMax}, 1000, kSteps, 7};

constexpr const char* kLabels[5] = {"scheme", "freq(Hz)", "duty(Ts)", "duty(Ton)", "dead"};
// The y offsets rise by 15 a line, in step with the values in Draw (30 + 15 * i) and the click
// bands in HitTest; a change of spacing has to be made in all three.
constexpr POINT2D kLabelOffsets[5] = {{142, 30}, {141, 45}, {141, 60}, {131, 75}, {157, 90}};

}  // namespace

// These are the same Ts and Ton values that the scheme layout in Initialize uses.
DutyWaveBoardB::DutyWaveBoardB() : entry_(kLimits) {
  entry_.settings[0] = 50;
  entry_.settings[1] = 100;
}

CDSIMMODEL* DutyWaveBoardB::GetSelf() noexcept { return this; }

ICOMPONENT* DutyWaveBoardB::GetComponent() noexcept { return component_; }

INT DutyWaveBoardB::GetInterval(INT) noexcept { return -1; }

BOOL DutyWaveBoardB::IntervalProcess(INT) noexcept { return 0; }

BOOL DutyWaveBoardB::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  off_fill_ = models::ReadColourOr(component, 100, 0);
  on_fill_ = models::ReadColourOr(component, 101, 0);
  output_key_ = models::ReadColourOr(component, 102, 0);
  // The dead time's label and value stay black: property 107 is not read.
  for (int i = 0; i < 4; ++i) field_colours_[i] = models::ReadColourOr(component, 103 + i, 0);
  entry_colour_ = models::ReadColourOr(component, 108, 0);
  mark_colour_ = models::ReadColourOr(component, 109, 0);
  status_colour_ = models::ReadColourOr(component, 110, 0);
  link_.ReadOptions(component, 111);
  // The 1 is what remains if the property read leaves the variable untouched.
  INT scheme = 1;
  component->GetPropertyDecimalById(114, &scheme);
  // The status line shows 0 for a number outside the valid range, such as -1. The member is
  // written only here, so it keeps naming the starting scheme after the user picks another.
  status_scheme_ = scheme >= 1 && scheme <= models::kSchemeCount ? scheme : 0;
  entry_.scheme = models::ReadSchemeNumber(component, 114);
  // Five schemes of four values (frequency, Ts, Ton, dead time) take properties 115 to 134; the
  // key characters follow from 135.
  models::ReadSchemes(component, entry_.schemes,
                      {115, 4, true, 0.001, 1e8,
                       {{kTsTonMax, 50}, {kTsTonMax, 100}, {kDeadTimeMax, 0}}});
  output_char_ = models::ReadKeyCharacter(component, 135);
  for (int i = 0; i < 5; ++i) select_chars_[i] = models::ReadKeyCharacter(component, 136 + i);
  for (int i = 0; i < 7; ++i) step_chars_[i] = models::ReadKeyCharacter(component, 141 + i);
  // Needs both the scheme number and the scheme table, so it has to follow the two reads above.
  entry_.LoadScheme(entry_.scheme);
  // Kept as members because Draw hands out pointers into these strings.
  for (int i = 0; i < 5; ++i) labels_[i] = models::ToWide(kLabels[i]);
  const POINT2D p1 = component->GetGroupPosition(1);
  const POINT2D p3 = component->GetGroupPosition(3);
  const POINT2D p4 = component->GetGroupPosition(4);
  const POINT2D p5 = component->GetGroupPosition(5);
  const POINT2D p10 = component->GetGroupPosition(10);
  display_ = POINT2D{p1.x + 6, p1.y + 20};
  mark_ = POINT2D{p4.x + 14, p4.y + 32};
  output_ = POINT2D{p10.x + 168, p10.y + 4};
  text_ = component->GetGroupPosition(2);
  status_ = POINT2D{p3.x + 13, p3.y + 154};
  frame_line_ = POINT2D{p5.x + 10, p5.y + 155};
  models::MarkDirty(shown_);
  return TRUE;
}

BOOL DutyWaveBoardB::Setup(INT) noexcept {
  link_.Setup(component_);
  link_.SendConfiguration(entry_, output_on_);
  models::MarkDirty(shown_);
  return TRUE;
}

INT DutyWaveBoardB::StepProcess(INT, INT) noexcept { return 0; }

void DutyWaveBoardB::Reserved() noexcept {}

INT DutyWaveBoardB::Reserved2() noexcept { return 0; }

BOOL DutyWaveBoardB::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

// Each line is a band 15 high with its edges excluded: y = -100 falls between -108 and -93, so k =
// 2 and the key is 3, Ts. A point exactly on a shared edge, such as y = -123, hits no line.
// Clicking another line drops a half-typed entry, while clicking the selected one keeps it.
int32_t DutyWaveBoardB::HitTest(const double* point, bool& toggled) {
  const double x = point[0];
  const double y = point[1];
  for (int k = 0; k < 5; ++k) {
    if (-193 < x && x < -13 && -138 + 15 * k < y && y < -123 + 15 * k) {
      if (k + 1 != entry_.selected) entry_.Discard();
      entry_.selected = k + 1;
      return k + 1;
    }
  }
  if (-37 < x && x < -7 && -166 < y && y < -153) {
    output_on_ = !output_on_;
    toggled = true;
    return models::kKeyOutput;
  }
  return models::kNoKey;
}

// The entry keys are tried first, so a character bound to a selection or step has no effect if it
// is also an entry key. Both kNoKey and kUnmapped mean no key for the entry, but after kNoKey
// OnInput still redraws, which a changed selection or step size needs.
int32_t DutyWaveBoardB::MapKeyByte(int32_t byte, bool& toggled) {
  const int32_t key = models::MapEntryKeyByte(byte, models::kLineEntryKeys);
  if (key != models::kNoKey) return key;
  // Selecting a parameter or a step size by character keeps the entry; the
  // key that goes on to the entry is none.
  for (int i = 0; i < 5; ++i) {
    if (models::IsKeyCharacter(byte, select_chars_[i])) {
      entry_.selected = i + 1;
      return models::kNoKey;
    }
  }
  for (int i = 0; i < 7; ++i) {
    if (models::IsKeyCharacter(byte, step_chars_[i])) {
      // Step ids run in tens from 100, so the seven characters cover 100 to 160.
      entry_.step_key = 100 + 10 * i;
      return models::kNoKey;
    }
  }
  if (models::IsKeyCharacter(byte, output_char_)) {
    output_on_ = !output_on_;
    toggled = true;
    return models::kKeyOutput;
  }
  return kUnmapped;
}

// A release only asks for a redraw. Other accepted events are tested as a click first, and the low
// byte of the code is looked up only if the point hits nothing.
INT DutyWaveBoardB::OnInput(INT code, const double* point, INT flags) noexcept {
  const models::PanelEvent event = models::ClassifyPanelEvent(component_, code, point, flags, armed_);
  if (event == models::PanelEvent::kRelease) {
    models::MarkDirty(shown_);
    return 0;
  }
  if (event == models::PanelEvent::kIgnore) return 0;
  bool toggled = false;
  int sends = 0;
  {
    // Draw reads the entry and the output state under the same lock, so both change together with
    // the dirty flag.
    std::lock_guard<std::mutex> guard(shown_.lock);
    int32_t key = HitTest(point, toggled);
    if (key == models::kNoKey) key = MapKeyByte(code & 0xFF, toggled);
    // An unbound byte leaves before the dirty flag is set, so it causes no redraw.
    if (key == kUnmapped) return 0;
    if (key == models::kKeyUp || key == models::kKeyDown) {
      sends = entry_.Step(key == models::kKeyDown ? 1 : 0);
    } else {
      sends = entry_.EnterKey(key);
    }
    shown_.dirty = 1;
  }
  // Sending happens outside the lock so that drawing need not wait for the transfer. A switched
  // output resends the whole configuration, before any parameter sends.
  if (toggled) link_.SendConfiguration(entry_, output_on_);
  for (int i = 0; i < sends; ++i) link_.SendParameter(entry_);
  return 0;
}

// Only a step below 1 needs a decimal: 0.1 ends the line with "D:0.1", while 100000 is cast to an
// integer and gives "D:100000".
std::string DutyWaveBoardB::StatusText(double step) const {
  const char* flag = link_.control_flag() ? "T" : "F";
  const char* bus = link_.bus_mode() ? "T" : "F";
  if (step < 1) {
    return platform::FormatC("N:%d C:%d S:%s P:%s D:%.1f", status_scheme_, link_.mode(), flag, bus,
                             step);
  }
  return platform::FormatC("N:%d C:%d S:%s P:%s D:%ld", status_scheme_, link_.mode(), flag, bus,
                           static_cast<long>(step));
}

void* DutyWaveBoardB::Draw(void*, void*, void*) noexcept {
  struct Shown {
    models::PanelEntry entry;
    bool output_on;
  };
  // One copy serves the whole frame, so the display colour, the output key and the values agree
  // with each other. The colours, labels and positions need no copy, as they are written only in
  // Initialize.
  const Shown shown = models::ReadShown(shown_, [&] { return Shown{entry_, output_on_}; });
  const models::PanelEntry& entry = shown.entry;
  component_->BeginFrame();
  const FILLDATA display{0, shown.output_on ? on_fill_ : off_fill_};
  component_->DrawGroup(1, NULL, &display, NULL, display_.x, display_.y);
  const FILLDATA mark{0, mark_colour_};
  // Selection 1 leaves the mark at its base position; selection 5 moves it by 4 * 15.1 = 60.4.
  component_->DrawGroup(4, NULL, &mark, NULL, mark_.x, mark_.y + 15.1 * (entry.selected - 1));
  const FILLDATA output_key{0, shown.output_on ? output_key_ : kReleasedGrey};
  component_->DrawGroup(10, NULL, &output_key, NULL, output_.x, output_.y);
  for (int i = 0; i < 5; ++i) {
    const TEXTDATA label{labels_[i].c_str(), field_colours_[i]};
    component_->DrawGroup(2, NULL, NULL, &label, text_.x + kLabelOffsets[i].x,
                          text_.y + kLabelOffsets[i].y);
  }
  for (int i = 0; i < 5; ++i) {
    const int parameter = i + 1;
    // A parameter being typed shows its preview in the entry colour; the others show their
    // committed values in their own colours.
    const models::EntryMode mode = entry.ModeOf(parameter);
    const bool entered = mode != models::EntryMode::kShown;
    std::string value;
    if (parameter == 2) {
      const double frequency = entered ? entry.frequency_preview : entry.frequency;
      // A positive relative entry gets an explicit plus sign, so 5 reads "+5.000". Zero has no
      // sign, and a negative number brings its own.
      value = platform::FormatC(
          mode == models::EntryMode::kRelative && frequency > 0 ? "%+.3f" : "%.3f", frequency);
    } else if (parameter == 1) {
      value = models::FormatPlainInt(entered ? entry.scheme_preview : entry.scheme, mode);
    } else {
      // Parameters 3 to 5 map to settings 0 to 2: Ts, Ton and dead time.
      const int setting = parameter - models::kFirstSetting;
      value = models::FormatPlainInt(
          entered ? entry.setting_previews[setting] : entry.settings[setting], mode);
    }
    models::DrawGroupText(component_, 2, NULL, value, entered ? entry_colour_ : field_colours_[i],
                          text_.x + 19, text_.y + 30 + 15 * i);
  }
  models::DrawGroupText(component_, 3, NULL, StatusText(entry.StepSizeValue(entry.step_key)),
                        status_colour_, status_.x, status_.y);
  const PENDATA pen{0, 1, status_colour_};
  component_->DrawGroup(5, &pen, NULL, NULL, frame_line_.x, frame_line_.y);
  return component_->EndFrame();
}

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<DutyWaveBoardB>(); }

// Has to name the same class as CreatedSimModel, whose object it frees.
extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<DutyWaveBoardB>(model); }
