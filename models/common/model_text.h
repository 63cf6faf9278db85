// A model's 8-bit GBK texts on their way to and from the host, which converts
// them with its ANSI code page (GBK). Every string the host returns here is
// the host's to take back: a model never frees it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "sdk/icomponent.h"

namespace models {

// The host's wide copy of a GBK text.
LPWSTR ToWide(ICOMPONENT* component, const std::string& gbk);

// The component's reference designator as GBK, the head of its log lines.
std::string ReferenceText(ICOMPONENT* component);

// Whether the text property `id` is the GBK choice word `word`, compared by
// the host ignoring case and surrounding blanks; an absent property is empty.
bool PropertyIsWord(ICOMPONENT* component, INT id, const char* word);

// A choice word of a text property and the value it stands for.
struct WordChoice {
  const char* word;
  int32_t value;
};

// The value of the first choice whose word the text property `id` is;
// `otherwise` when it is none of them (also when the property is absent).
int32_t ReadWordChoice(ICOMPONENT* component, INT id, std::span<const WordChoice> choices,
                       int32_t otherwise);

}  // namespace models
