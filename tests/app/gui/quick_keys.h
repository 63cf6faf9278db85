// Keys sent as a quick typist, a tool that types pasted values, or any
// typist at a busy window sends them: one after another with nothing
// handled in between, so that they all wait in the program's queue. The
// program takes them once the test lets it (Settle, PumpUntil).
#pragma once

#include <wx/string.h>
#include <wx/uiaction.h>

#include <vector>

namespace testing_support {

// A text typed, or one key with its modifiers.
struct Stroke {
  wxString text;
  int key = 0;
  int modifiers = wxMOD_NONE;
};

inline Stroke Typed(const wxString& text) { return {text}; }
inline Stroke Pressed(int key, int modifiers = wxMOD_NONE) { return {{}, key, modifiers}; }

inline void SendAtOnce(const std::vector<Stroke>& strokes) {
  wxUIActionSimulator keys;
  for (const Stroke& stroke : strokes) {
    if (stroke.key == 0)
      keys.Text(stroke.text.utf8_str());
    else
      keys.Char(stroke.key, stroke.modifiers);
  }
}

}  // namespace testing_support
