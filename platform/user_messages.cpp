#include "platform/user_messages.h"

namespace platform {

int RecordingUserMessages::MessageBox(std::wstring_view text, std::wstring_view caption,
                                      uint32_t style) {
  std::lock_guard lock(mutex_);
  shown_.push_back({std::wstring(text), std::wstring(caption), style});
  if (!answers_.empty()) {
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  const uint32_t buttons = style & MB_TYPEMASK;
  return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

void RecordingUserMessages::Answer(int button) {
  std::lock_guard lock(mutex_);
  answers_.push_back(button);
}

std::vector<RecordingUserMessages::Shown> RecordingUserMessages::shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

}  // namespace platform
