/*
 * Translates keyboard input in two independent ways: a toolkit key code into a VK_ code, and an
 * X11 hardware key code into the flags of a key message. Both go through constant tables with one
 * shared linear search, and no state is kept, so calls may come in any order. A toolkit key
 * without a match gives 0, while a hardware code without a match passes through as its own scan
 * code.
 */
#include "editor/virtual_keys.h"

#include <wx/defs.h>

#include <algorithm>
#include <iterator>

#include "sdk/win_codes.h"

namespace {

// Only `from` is searched, so the first of two rows with the same `from` wins; several rows may
// share one `to`.
struct KeyPair {
  int from;
  int32_t to;
};

// Letters, digits, F1 to F12 and the keypad digits are absent because VirtualKeyOf settles them by
// range before it searches here.
constexpr KeyPair kVirtualKeys[] = {
    {WXK_BACK, VK_BACK},
    {WXK_TAB, VK_TAB},
    {WXK_RETURN, VK_RETURN},
    {WXK_NUMPAD_ENTER, VK_RETURN},
    {WXK_ESCAPE, VK_ESCAPE},
    {WXK_SPACE, VK_SPACE},
    {WXK_DELETE, VK_DELETE},
    {WXK_NUMPAD_DELETE, VK_DELETE},
    {WXK_SHIFT, VK_SHIFT},
    {WXK_CONTROL, VK_CONTROL},
    {WXK_ALT, VK_MENU},
    {WXK_PAUSE, VK_PAUSE},
    {WXK_CAPITAL, VK_CAPITAL},
    {WXK_PAGEUP, VK_PRIOR},
    {WXK_PAGEDOWN, VK_NEXT},
    {WXK_END, VK_END},
    {WXK_HOME, VK_HOME},
    {WXK_LEFT, VK_LEFT},
    {WXK_UP, VK_UP},
    {WXK_RIGHT, VK_RIGHT},
    {WXK_DOWN, VK_DOWN},
    {WXK_INSERT, VK_INSERT},
    // The keypad's keys with Num Lock off are the navigation keys.
    {WXK_NUMPAD_HOME, VK_HOME},
    {WXK_NUMPAD_LEFT, VK_LEFT},
    {WXK_NUMPAD_UP, VK_UP},
    {WXK_NUMPAD_RIGHT, VK_RIGHT},
    {WXK_NUMPAD_DOWN, VK_DOWN},
    {WXK_NUMPAD_PAGEUP, VK_PRIOR},
    {WXK_NUMPAD_PAGEDOWN, VK_NEXT},
    {WXK_NUMPAD_END, VK_END},
    {WXK_NUMPAD_BEGIN, VK_CLEAR},
    {WXK_NUMPAD_INSERT, VK_INSERT},
    {WXK_PRINT, VK_SNAPSHOT},
    {WXK_HELP, VK_HELP},
    {WXK_WINDOWS_LEFT, VK_LWIN},
    {WXK_WINDOWS_RIGHT, VK_RWIN},
    {WXK_WINDOWS_MENU, VK_APPS},
    {WXK_MULTIPLY, VK_MULTIPLY},
    {WXK_NUMPAD_MULTIPLY, VK_MULTIPLY},
    {WXK_ADD, VK_ADD},
    {WXK_NUMPAD_ADD, VK_ADD},
    {WXK_SEPARATOR, VK_SEPARATOR},
    {WXK_NUMPAD_SEPARATOR, VK_SEPARATOR},
    {WXK_SUBTRACT, VK_SUBTRACT},
    {WXK_NUMPAD_SUBTRACT, VK_SUBTRACT},
    {WXK_DECIMAL, VK_DECIMAL},
    {WXK_NUMPAD_DECIMAL, VK_DECIMAL},
    {WXK_DIVIDE, VK_DIVIDE},
    {WXK_NUMPAD_DIVIDE, VK_DIVIDE},
    {WXK_NUMLOCK, VK_NUMLOCK},
    {WXK_SCROLL, VK_SCROLL},
    {';', VK_OEM_1},
    {'=', VK_OEM_PLUS},
    {',', VK_OEM_COMMA},
    {'-', VK_OEM_MINUS},
    {'.', VK_OEM_PERIOD},
    {'/', VK_OEM_2},
    {'`', VK_OEM_3},
    {'[', VK_OEM_4},
    {'\\', VK_OEM_5},
    {']', VK_OEM_6},
    {'\'', VK_OEM_7},
};

// Linux input codes (the X11 key code less 8) of the extended keys, with
// their set-1 scan codes; the other keys' input codes are their scan codes.
constexpr KeyPair kExtendedScanCodes[] = {
    {96, 0x1C},   // keypad Enter
    {97, 0x1D},   // right Ctrl
    {98, 0x35},   // keypad /
    {100, 0x38},  // right Alt
    {102, 0x47},  // Home
    {103, 0x48},  // Up
    {104, 0x49},  // Page Up
    {105, 0x4B},  // Left
    {106, 0x4D},  // Right
    {107, 0x4F},  // End
    {108, 0x50},  // Down
    {109, 0x51},  // Page Down
    {110, 0x52},  // Insert
    {111, 0x53},  // Delete
    {125, 0x5B},  // left Windows
    {126, 0x5C},  // right Windows
    {127, 0x5D},  // menu
};

// `last` is one past the final row; the result points into the table, or is null when no row
// matches.
const KeyPair* Find(const KeyPair* first, const KeyPair* last, int key) {
  const KeyPair* found = std::find_if(first, last, [key](const KeyPair& p) { return p.from == key; });
  return found == last ? nullptr : found;
}

}  // namespace

int32_t VirtualKeyOf(int wxKeyCode) {
  if ((wxKeyCode >= 'A' && wxKeyCode <= 'Z') || (wxKeyCode >= '0' && wxKeyCode <= '9'))
    return wxKeyCode;
  if (wxKeyCode >= 'a' && wxKeyCode <= 'z') return wxKeyCode - 'a' + 'A';
  // The codes run in sequence on both sides: WXK_F1 + 4 (F5) gives VK_F1 + 4. F13 and above fall
  // through to the table and end as 0.
  if (wxKeyCode >= WXK_F1 && wxKeyCode <= WXK_F12) return VK_F1 + (wxKeyCode - WXK_F1);
  if (wxKeyCode >= WXK_NUMPAD0 && wxKeyCode <= WXK_NUMPAD9)
    return VK_NUMPAD0 + (wxKeyCode - WXK_NUMPAD0);
  const KeyPair* found = Find(std::begin(kVirtualKeys), std::end(kVirtualKeys), wxKeyCode);
  return found != nullptr ? found->to : 0;
}

int32_t KeyMessageFlags(uint32_t rawKeyCode, bool wasDown, bool released) {
  int32_t flags = 0;
  // Below 8 the unsigned subtraction would wrap round, so the scan code stays 0; the state flags
  // are still set.
  if (rawKeyCode >= 8) {
    const int input = static_cast<int>(rawKeyCode - 8);
    const KeyPair* extended =
        Find(std::begin(kExtendedScanCodes), std::end(kExtendedScanCodes), input);
    // Raw 113 is input 105, found as 0x4B with KF_EXTENDED; raw 38 is input 30, not in the table,
    // so 0x1E. The mask keeps larger codes out of the flag bits.
    flags = extended != nullptr ? extended->to | KF_EXTENDED : input & 0xFF;
  }
  // A release implies the key was down, so KF_REPEAT is set even if `wasDown` is false.
  if (wasDown || released) flags |= KF_REPEAT;
  if (released) flags |= KF_UP;
  return flags;
}
