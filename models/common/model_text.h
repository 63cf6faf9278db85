// A model's 8-bit GBK texts on their way to and from the host. The model
// converts them itself, with the conversions the host's AnsiToWide and
// WideToAnsi use, and hands the host wide texts that it copies (log lines,
// table rows, drawn texts): a host-allocated string stays with the host
// until the run ends, so one asked for per step, interval or frame would
// grow the program for as long as the run lasts. Only what does not change
// (the reference, property values) comes from the host, once per run.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "sdk/icomponent.h"

namespace models {

// The wide form of a GBK text, up to its first null (as AnsiToWide reads
// it); a text the model frees once the host has copied it.
std::wstring ToWide(const char* gbk);
inline std::wstring ToWide(const std::string& gbk) { return ToWide(gbk.c_str()); }

// The GBK form of a wide text (as WideToAnsi gives it); null is empty.
std::string ToGbk(LPCWSTR text);

// The component's reference designator as GBK, the head of its log lines.
std::string ReferenceText(ICOMPONENT* component);

// The text property `id` as GBK; empty when the component has none.
std::string PropertyText(ICOMPONENT* component, INT id);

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
