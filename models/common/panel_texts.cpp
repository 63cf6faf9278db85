#include "models/common/panel_texts.h"

#include "models/common/model_log.h"
#include "platform/format.h"

namespace models::panel_text {

std::string FollowingParameter(int n) {
  return platform::FormatC("跟随的第%d个参数（...Following Parameter）", n);
}

std::string LogLine(std::string_view reference, uint32_t byte, std::string_view text) {
  std::string line = FormatLogPrefix(reference, byte);
  line += text;
  return line;
}

}  // namespace models::panel_text
