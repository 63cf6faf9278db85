// Message boxes. The core reports to the user through IUserMessages; the GUI
// shows real message boxes, tests record what would have been shown and
// answer from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Style flags of a message box, with the Windows values: one button set
// (MB_TYPEMASK) combined with at most one icon (MB_ICONMASK) and, for a
// question whose first answer loses data, MB_DEFBUTTON2 (the second button,
// 否, is the default).
inline constexpr uint32_t MB_OK = 0x00;
inline constexpr uint32_t MB_OKCANCEL = 0x01;
inline constexpr uint32_t MB_YESNOCANCEL = 0x03;
inline constexpr uint32_t MB_YESNO = 0x04;
inline constexpr uint32_t MB_TYPEMASK = 0x0F;
inline constexpr uint32_t MB_ICONSTOP = 0x10;
inline constexpr uint32_t MB_ICONERROR = MB_ICONSTOP;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_ICONWARNING = 0x30;
inline constexpr uint32_t MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr uint32_t MB_ICONINFORMATION = 0x40;
inline constexpr uint32_t MB_ICONMASK = 0xF0;
inline constexpr uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr uint32_t MB_DEFMASK = 0xF00;

// The button the user chose, with the Windows values.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

namespace platform {

class IUserMessages {
 public:
  virtual ~IUserMessages() = default;
  // Shows `text` in a modal message box titled `caption` and returns the
  // chosen button (IDOK, IDCANCEL, IDYES or IDNO).
  virtual int MessageBox(std::wstring_view text, std::wstring_view caption, uint32_t style) = 0;
};

// Shows each problem found with the settings file in a warning box titled
// "Kestrolin" through `messages` or, without one, writes it to standard error.
// A problem is shown once per process, however many readers of the file
// find it.
void ReportSettingsProblems(IUserMessages* messages, const std::vector<std::wstring>& problems);

// Records every message box and answers from a script; with the script
// empty it answers with the first button of the box (IDOK or IDYES).
// Safe to use from several threads.
class RecordingUserMessages final : public IUserMessages {
 public:
  struct Shown {
    std::wstring text;
    std::wstring caption;
    uint32_t style = 0;
  };

  int MessageBox(std::wstring_view text, std::wstring_view caption, uint32_t style) override;

  // Queues the answer of the next message box.
  void Answer(int button);
  std::vector<Shown> shown() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Shown> shown_;
  std::deque<int> answers_;
};

}  // namespace platform
