// The scan cycle of a directly scanned display (a row of digits or the
// columns of a dot matrix): one ScanSampleWord is consumed per step and
// offered to every element, each of which takes it when its select line is
// active. A cycle lasts count + 1 steps; the picture collected during it is
// drawn at its end. At the start of the next cycle the elements are
// darkened, but only once the display thread has drawn the last picture
// (the dirty flag is clear); until then the old picture stays and the new
// words draw over it.
#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string>

#include "models/common/model_log.h"
#include "models/common/model_step.h"
#include "models/common/scan_lines.h"
#include "models/common/shown_state.h"
#include "sdk/icomponent.h"

namespace models {

class CScanCycle {
 public:
  // Applies one step's word (none: null) to the elements; `drawn` tells
  // that the last picture has been drawn. True when the step ends the
  // cycle and the picture must be drawn.
  template <typename Element>
  bool Step(std::span<Element> elements, const PRODATA* record, bool drawn) {
    const uint64_t word = record != nullptr ? static_cast<uint64_t>(record->lldata) : 0;
    const uint32_t selects = static_cast<uint32_t>(word >> CScanLines::kSelectShift) & 0xFF;
    for (size_t i = 0; i < elements.size(); ++i) {
      Element& element = elements[i];
      if (counter_ == 0 && drawn) element.ClearAll();
      if (record != nullptr) {
        element.Take(static_cast<int32_t>(selects >> i & 1), static_cast<uint32_t>(word & 0xFF));
      } else {
        element.Idle();
      }
    }
    if (++counter_ <= elements.size()) return false;
    counter_ = 0;
    return true;
  }

 private:
  uint8_t counter_ = 0;
};

// The log line of a step: the word consumed, or that there was none.
std::string ScanLogLine(const std::string& reference, const PRODATA* record);

// The step of a directly scanned display: samples the lines, consumes one
// word, logs the step to the run-information log and applies the word to
// the shown elements; 1 (and the dirty flag set) when the cycle ended.
template <typename Element>
INT StepScannedDisplay(ICOMPONENT* component, const std::string& reference, CScanLines& lines,
                       CScanCycle& cycle, std::span<Element> elements, ShownState& shown) {
  lines.Sample(component);
  PRODATA record{};
  const PRODATA* word = PopRecord(component, &record) ? &record : nullptr;
  AddInfoLog(component, ScanLogLine(reference, word));
  std::lock_guard<std::mutex> guard(shown.lock);
  if (!cycle.Step(elements, word, shown.dirty == 0)) return 0;
  shown.dirty = 1;
  return 1;
}

}  // namespace models
