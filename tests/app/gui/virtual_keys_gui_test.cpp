// The keyboard as the models see it: key codes and key message flags.
#include "editor/virtual_keys.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "sdk/win_codes.h"

namespace {

TEST(VirtualKeys, ToolkitKeysMapOntoVirtualKeyCodes) {
  struct Case {
    int key;
    int32_t vk;
  };
  for (const Case c : {Case{'L', 'L'}, Case{'l', 'L'}, Case{'7', '7'}, Case{WXK_F5, VK_F5},
                       Case{WXK_NUMPAD3, VK_NUMPAD3}, Case{WXK_DELETE, VK_DELETE},
                       Case{WXK_RETURN, VK_RETURN}, Case{WXK_LEFT, VK_LEFT},
                       Case{WXK_PAGEDOWN, VK_NEXT}, Case{WXK_ALT, VK_MENU},
                       Case{WXK_WINDOWS_MENU, VK_APPS}, Case{';', VK_OEM_1},
                       Case{WXK_NUMPAD_UP, VK_UP}, Case{WXK_NUMPAD_DOWN, VK_DOWN},
                       Case{WXK_NUMPAD_BEGIN, VK_CLEAR}, Case{WXK_NUMPAD_PAGEUP, VK_PRIOR},
                       Case{WXK_MEDIA_PLAY_PAUSE, 0}})
    EXPECT_EQ(VirtualKeyOf(c.key), c.vk) << c.key;
}

TEST(VirtualKeys, HardwareCodesGiveScanCodesAndTheStateBits) {
  // X11 key code 46 is the input code 38, the scan code of L; 113 the left
  // arrow, an extended key with scan code 0x4B.
  EXPECT_EQ(KeyMessageFlags(46, false, false), 0x26);
  EXPECT_EQ(KeyMessageFlags(46, true, false), 0x26 | KF_REPEAT);
  EXPECT_EQ(KeyMessageFlags(46, true, true), 0x26 | KF_REPEAT | KF_UP);
  EXPECT_EQ(KeyMessageFlags(113, false, false), 0x4B | KF_EXTENDED);
  EXPECT_EQ(KeyMessageFlags(0, false, false), 0);
}

}  // namespace
