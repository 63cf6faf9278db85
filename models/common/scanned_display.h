// What a directly scanned display model keeps (a row of digits or the
// columns of a dot matrix): its lines, its scan cycle, and up to N elements
// of which SimParam chooses how many are used. The model configures the
// elements and binds the lines its own way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "models/common/display_colours.h"
#include "models/common/model_text.h"
#include "models/common/scan_cycle.h"
#include "models/common/scan_lines.h"
#include "models/common/shown_state.h"
#include "sdk/icomponent.h"

namespace models {

template <typename Element, size_t N>
struct ScannedDisplay {
  using Elements = std::array<Element, N>;

  ICOMPONENT* component = nullptr;
  std::string reference;
  int32_t count = 0;
  CScanLines lines;
  CScanCycle cycle;
  DisplayColours colours;
  // Guarded by shown; element i takes select bit i.
  Elements elements;
  // The dirty flag starts 0: the first picture ends the first cycle.
  ShownState shown;

  // Initialize: the component and its reference, the element count that
  // property `sim_param_id` chooses (`otherwise` for any other text) and
  // the colours from property `colour_id` on.
  void Initialize(ICOMPONENT* owner, INT sim_param_id, std::span<const WordChoice> counts,
                  int32_t otherwise, INT colour_id) {
    component = owner;
    reference = ReferenceText(component);
    count = ReadWordChoice(component, sim_param_id, counts, otherwise);
    colours = ReadDisplayColours(component, colour_id);
  }

  INT Step() {
    return StepScannedDisplay(component, reference, lines, cycle, Used(elements), shown);
  }

  // The body, then `draw(element)` for each element of the last picture.
  template <typename DrawElement>
  void* Draw(DrawElement draw) {
    Elements shown_elements = ReadShown(shown, [this] { return elements; });
    component->BeginFrame();
    DrawBody(component, colours);
    for (Element& element : Used(shown_elements)) draw(element);
    return component->EndFrame();
  }

  std::span<Element> Used(Elements& all) const {
    return std::span(all.data(), static_cast<size_t>(count));
  }
};

}  // namespace models
