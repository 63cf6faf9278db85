/*
 * Binds the pins of a scanned display and turns select-line edges into queued words. Bind must
 * come first, since it fills the two bus lists that Sample reads; the lists are given pointers to
 * this object's own pin arrays.
 */
#include "models/common/scan_lines.h"

#include "models/common/model_pins.h"
#include "models/common/model_step.h"

namespace models {

namespace {

constexpr const char* kSelectNames[CScanLines::kLines] = {"1", "2", "3", "4", "5", "6", "7", "8"};

}  // namespace

void CScanLines::Bind(ICOMPONENT* component, std::span<const char* const, kLines> line_names,
                      int always_listed) {
  BindPinsByName(component, lines_.data(), line_names);
  BindPinsByName(component, selects_.data(), kSelectNames);
  for (int i = 0; i < kLines; ++i) {
    if (i < always_listed || HasPinNumber(component, lines_[i])) {
      component->AddPinToList(&line_bus_.list(), &lines_[i]);
    }
  }
  for (PINSTATE& select : selects_) {
    if (HasPinNumber(component, select)) component->AddPinToList(&select_bus_.list(), &select);
  }
}

void CScanLines::Sample(ICOMPONENT* component) {
  UINT64 selects = 0;
  // The select bus is read only after an input change; a failed read ends the step without a word.
  if (!component->IsInputChanged() || !component->ReadBus(&selects, &select_bus_.list())) return;
  bool edge = false;
  for (PINSTATE& select : selects_) edge = edge || component->IsPinEdge(&select) != 0;
  if (!edge) return;
  // Starts at 0 because the result of the read below is not checked.
  UINT64 lines = 0;
  component->ReadBus(&lines, &line_bus_.list());
  PushRecord(component, kDataRecord,
             static_cast<INT64>((selects & 0xFF) << kSelectShift | (lines & 0xFF)));
}

}  // namespace models
