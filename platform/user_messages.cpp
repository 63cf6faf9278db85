/*
 * Reports each settings problem once, in a box or on standard error, and supplies a message box
 * that records its calls and takes its answers from a queue filled beforehand.
 */
#include "platform/user_messages.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "platform/text_convert.h"

namespace platform {

void ReportSettingsProblems(IUserMessages* messages, const std::vector<std::wstring>& problems) {
  // Every reader of the one settings file finds the same problem with it.
  static std::mutex lock;
  // Lives as long as the process and is shared by all callers, so the once-only rule holds across
  // threads.
  static std::set<std::wstring> shown;
  for (const std::wstring& problem : problems) {
    {
      // The lock covers just the insertion: a modal box shown under it would block other threads
      // until the user answered.
      std::lock_guard guard(lock);
      if (!shown.insert(problem).second) continue;
    }
    if (messages)
      messages->MessageBox(problem, L"Kestrolin", MB_OK | MB_ICONWARNING);
    else
      std::fprintf(stderr, "%s\n", WideToUtf8(problem).c_str());
  }
}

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
  // OK and OK/Cancel boxes both come out as IDOK.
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
