/*
 * Formats the head of a log line and passes finished lines to the component's two logs as wide
 * text.
 */
#include "models/common/model_log.h"

#include "models/common/model_text.h"
#include "platform/format.h"

namespace models {

std::string FormatLogPrefix(std::string_view reference, uint32_t value) {
  // The precision bounds the copy, since a string_view need not end in a null. The 02 is a minimum
  // width: 0x123 prints three digits.
  return platform::FormatC("【%.*s】【0x%02X】", static_cast<int>(reference.size()),
                           reference.data(), value);
}

void AddRunLog(ICOMPONENT* component, const std::string& line) {
  component->AddRunLog(ToWide(line).c_str());
}

void AddInfoLog(ICOMPONENT* component, const std::string& line) {
  component->AddInfoLog(ToWide(line).c_str());
}

void AddRunThenInfoLog(ICOMPONENT* component, const std::string& line) {
  // Held in a local so that one conversion serves both calls.
  const std::wstring wide = ToWide(line);
  component->AddRunLog(wide.c_str());
  component->AddInfoLog(wide.c_str());
}

void AddInfoThenRunLog(ICOMPONENT* component, const std::string& line) {
  const std::wstring wide = ToWide(line);
  component->AddInfoLog(wide.c_str());
  component->AddRunLog(wide.c_str());
}

}  // namespace models
