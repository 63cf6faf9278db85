/*
 * Maps a key event to written text in three steps: it filters the key code, lets
 * wxAcceleratorEntry write the combination, and has NormalizeKeyText bring that into the program's
 * own form.
 */
#include "app/key_event_text.h"

#include <wx/accel.h>
#include <wx/event.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "app/key_text.h"

namespace {

// A code added here also needs its name in key_text.cpp, or the result stays empty.
constexpr int kNamedKeyCodes[] = {WXK_RETURN, WXK_BACK,     WXK_TAB,    WXK_SPACE,  WXK_ESCAPE,
                                  WXK_INSERT, WXK_DELETE,   WXK_HOME,   WXK_END,    WXK_PAGEUP,
                                  WXK_PAGEDOWN, WXK_LEFT,   WXK_RIGHT,  WXK_UP,     WXK_DOWN};

}  // namespace

std::wstring KeyTextOf(const wxKeyEvent& event) {
  int code = event.GetKeyCode();
  // Lower-case letters become upper case: 'a' (97) becomes 'A' (65).
  if (code >= 'a' && code <= 'z') code += 'A' - 'a';
  const bool known = (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ||
                     (code >= WXK_F1 && code <= WXK_F24) ||
                     std::find(std::begin(kNamedKeyCodes), std::end(kNamedKeyCodes), code) !=
                         std::end(kNamedKeyCodes);
  if (!known) return {};
  const int flags = (event.AltDown() ? wxACCEL_ALT : 0) | (event.ControlDown() ? wxACCEL_CTRL : 0) |
                    (event.ShiftDown() ? wxACCEL_SHIFT : 0);
  // The raw string is untranslated, so the Chinese catalog does not change the names that
  // NormalizeKeyText looks for.
  return NormalizeKeyText(wxAcceleratorEntry(flags, code).ToRawString().ToStdWstring()).value_or(L"");
}
