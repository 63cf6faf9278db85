/*
 * Keeps a short history of 32-bit words and shows it as three lines of text. Initialize reads the
 * colours and the number base that Draw later uses. StepProcess takes one queued record per call
 * and shifts it into values_; Draw copies values_ out, turns each word into text through
 * FormatCodeLine and paints body, lines and frame in that order. Both reach values_ through
 * shown_.
 */
#include "models/Signal/CodeWordDisplay/code_word_display.h"

#include "models/common/group_text.h"
#include "models/common/model_colour.h"
#include "models/common/model_exports.h"
#include "models/common/model_step.h"
#include "models/common/model_text.h"
#include "platform/format.h"

namespace {

// Body fill, the three lines' colours, the frame's fill and pen.
constexpr INT kColourProperty = 100;
constexpr INT kModeProperty = 106;
constexpr INT kBodyGroup = 1;
constexpr INT kLineGroup = 2;
constexpr INT kFrameGroup = 3;

// Indexed by the nibble's value: entry 0xA is "1010".
constexpr const char* kNibbles[16] = {"0000", "0001", "0010", "0011", "0100", "0101",
                                      "0110", "0111", "1000", "1001", "1010", "1011",
                                      "1100", "1101", "1110", "1111"};

}  // namespace

CDSIMMODEL* CCodeWordDisplay::GetSelf() noexcept { return this; }

ICOMPONENT* CCodeWordDisplay::GetComponent() noexcept { return component_; }

INT CCodeWordDisplay::GetInterval(INT) noexcept { return 10; }

BOOL CCodeWordDisplay::IntervalProcess(INT) noexcept { return 0; }

BOOL CCodeWordDisplay::Initialize(ICOMPONENT* component, INT) noexcept {
  component_ = component;
  INT colour = 0;
  body_fill_ = models::FillOf(models::ReadColour(component_, kColourProperty, &colour));
  for (size_t line = 0; line < line_colours_.size(); ++line) {
    line_colours_[line] =
        models::ReadColour(component_, kColourProperty + 1 + static_cast<INT>(line), &colour);
  }
  frame_fill_ = models::FillOf(models::ReadColour(component_, kColourProperty + 4, &colour));
  frame_pen_ = models::PenOf(models::ReadColour(component_, kColourProperty + 5, &colour));
  hexadecimal_ = models::PropertyIsWord(component_, kModeProperty, "16");
  return TRUE;
}

// The display has no pins to bind.
BOOL CCodeWordDisplay::Setup(INT) noexcept { return TRUE; }

INT CCodeWordDisplay::StepProcess(INT, INT) noexcept {
  PRODATA record = {};
  if (!models::PopRecord(component_, &record)) return 0;
  // Shifts from the oldest end, so each slot is read before it is overwritten: {1, 2, 3} and a
  // record of 4 give {2, 3, 4}. Assigning values_[2] first would spread the new value over all
  // three slots.
  models::ChangeShown(shown_, [&] {
    values_[0] = values_[1];
    values_[1] = values_[2];
    // The cast keeps bits 0 to 31 of the record.
    values_[2] = static_cast<uint32_t>(record.lldata);
  });
  return 1;
}

std::string CCodeWordDisplay::FormatCodeLine(uint32_t value, bool hexadecimal) {
  if (hexadecimal) {
    // 0x12AB34CD becomes "12AB 34CD " after the blanks; %04X pads with zeros, so 5 becomes "0000
    // 0005 ".
    return std::string(54, ' ') + platform::FormatC("%04X %04X ", value >> 16, value & 0xFFFF);
  }
  std::string line;
  // shift has to be signed: after the pass at 0 it becomes -4, which ends the loop. 0x12AB34CD
  // starts with "0001 0010", and with no space before the first group the line is 39 characters
  // long.
  for (int shift = 28; shift >= 0; shift -= 4) {
    if (!line.empty()) line += ' ';
    line += kNibbles[value >> shift & 0xF];
  }
  return line;
}

void CCodeWordDisplay::Reserved() noexcept {}

INT CCodeWordDisplay::Reserved2() noexcept { return 0; }

void* CCodeWordDisplay::Draw(void*, void*, void*) noexcept {
  const std::array<uint32_t, 3> values = models::ReadShown(shown_, [this] { return values_; });
  component_->BeginFrame();
  models::DrawGroupAtOffset(component_, kBodyGroup, NULL, &body_fill_, 10.0, 10.0);
  models::DrawGroupTexts(
      component_, kLineGroup,
      {{FormatCodeLine(values[0], hexadecimal_), line_colours_[0], 30.0, 16.8},
       {FormatCodeLine(values[1], hexadecimal_), line_colours_[1], 30.0, 43.8},
       {FormatCodeLine(values[2], hexadecimal_), line_colours_[2], 30.0, 71.8}});
  models::DrawGroupAtOffset(component_, kFrameGroup, &frame_pen_, &frame_fill_, 444.0, 46.0);
  return component_->EndFrame();
}

BOOL CCodeWordDisplay::Refresh(INT) noexcept { return models::RefreshShown(*this, shown_); }

INT CCodeWordDisplay::OnInput(INT, const double*, INT) noexcept { return 0; }

extern "C" CDSIMMODEL* CreatedSimModel() { return models::NewModel<CCodeWordDisplay>(); }

extern "C" void DeletedSimModel(CDSIMMODEL* model) { models::FreeModel<CCodeWordDisplay>(model); }
