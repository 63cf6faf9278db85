#include "models/common/model_log.h"

#include "platform/format.h"

namespace models {

std::string FormatLogPrefix(std::string_view reference, uint32_t value) {
  return platform::FormatC("【%.*s】【0x%02X】", static_cast<int>(reference.size()),
                           reference.data(), value);
}

}  // namespace models
