// Windows code values that the plug-in contract passes unchanged: virtual-key
// codes, mouse-key flags, key message flags, OnInput flag bits and sound flags.
// The GUI maps toolkit events onto them through one table. Letter and digit
// keys have the codes of the capital letters and digits ('A', '0').
#pragma once

#include "types.h"

// Virtual-key codes.
constexpr INT VK_LBUTTON = 0x01;
constexpr INT VK_RBUTTON = 0x02;
constexpr INT VK_CANCEL = 0x03;
constexpr INT VK_MBUTTON = 0x04;
constexpr INT VK_BACK = 0x08;
constexpr INT VK_TAB = 0x09;
constexpr INT VK_CLEAR = 0x0C;
constexpr INT VK_RETURN = 0x0D;
constexpr INT VK_SHIFT = 0x10;
constexpr INT VK_CONTROL = 0x11;
constexpr INT VK_MENU = 0x12;
constexpr INT VK_PAUSE = 0x13;
constexpr INT VK_CAPITAL = 0x14;
constexpr INT VK_ESCAPE = 0x1B;
constexpr INT VK_SPACE = 0x20;
constexpr INT VK_PRIOR = 0x21;
constexpr INT VK_NEXT = 0x22;
constexpr INT VK_END = 0x23;
constexpr INT VK_HOME = 0x24;
constexpr INT VK_LEFT = 0x25;
constexpr INT VK_UP = 0x26;
constexpr INT VK_RIGHT = 0x27;
constexpr INT VK_DOWN = 0x28;
constexpr INT VK_SELECT = 0x29;
constexpr INT VK_PRINT = 0x2A;
constexpr INT VK_EXECUTE = 0x2B;
constexpr INT VK_SNAPSHOT = 0x2C;
constexpr INT VK_INSERT = 0x2D;
constexpr INT VK_DELETE = 0x2E;
constexpr INT VK_HELP = 0x2F;
constexpr INT VK_LWIN = 0x5B;
constexpr INT VK_RWIN = 0x5C;
constexpr INT VK_APPS = 0x5D;
constexpr INT VK_NUMPAD0 = 0x60;
constexpr INT VK_NUMPAD1 = 0x61;
constexpr INT VK_NUMPAD2 = 0x62;
constexpr INT VK_NUMPAD3 = 0x63;
constexpr INT VK_NUMPAD4 = 0x64;
constexpr INT VK_NUMPAD5 = 0x65;
constexpr INT VK_NUMPAD6 = 0x66;
constexpr INT VK_NUMPAD7 = 0x67;
constexpr INT VK_NUMPAD8 = 0x68;
constexpr INT VK_NUMPAD9 = 0x69;
constexpr INT VK_MULTIPLY = 0x6A;
constexpr INT VK_ADD = 0x6B;
constexpr INT VK_SEPARATOR = 0x6C;
constexpr INT VK_SUBTRACT = 0x6D;
constexpr INT VK_DECIMAL = 0x6E;
constexpr INT VK_DIVIDE = 0x6F;
constexpr INT VK_F1 = 0x70;
constexpr INT VK_F2 = 0x71;
constexpr INT VK_F3 = 0x72;
constexpr INT VK_F4 = 0x73;
constexpr INT VK_F5 = 0x74;
constexpr INT VK_F6 = 0x75;
constexpr INT VK_F7 = 0x76;
constexpr INT VK_F8 = 0x77;
constexpr INT VK_F9 = 0x78;
constexpr INT VK_F10 = 0x79;
constexpr INT VK_F11 = 0x7A;
constexpr INT VK_F12 = 0x7B;
constexpr INT VK_NUMLOCK = 0x90;
constexpr INT VK_SCROLL = 0x91;
constexpr INT VK_LSHIFT = 0xA0;
constexpr INT VK_RSHIFT = 0xA1;
constexpr INT VK_LCONTROL = 0xA2;
constexpr INT VK_RCONTROL = 0xA3;
constexpr INT VK_LMENU = 0xA4;
constexpr INT VK_RMENU = 0xA5;
constexpr INT VK_OEM_1 = 0xBA;  // ;:
constexpr INT VK_OEM_PLUS = 0xBB;
constexpr INT VK_OEM_COMMA = 0xBC;
constexpr INT VK_OEM_MINUS = 0xBD;
constexpr INT VK_OEM_PERIOD = 0xBE;
constexpr INT VK_OEM_2 = 0xBF;  // /?
constexpr INT VK_OEM_3 = 0xC0;  // `~
constexpr INT VK_OEM_4 = 0xDB;  // [{
constexpr INT VK_OEM_5 = 0xDC;  // \|
constexpr INT VK_OEM_6 = 0xDD;  // ]}
constexpr INT VK_OEM_7 = 0xDE;  // '"

// Mouse-key flags of a mouse message: buttons and modifier keys held.
constexpr INT MK_LBUTTON = 0x0001;
constexpr INT MK_RBUTTON = 0x0002;
constexpr INT MK_SHIFT = 0x0004;
constexpr INT MK_CONTROL = 0x0008;
constexpr INT MK_MBUTTON = 0x0010;
constexpr INT MK_XBUTTON1 = 0x0020;
constexpr INT MK_XBUTTON2 = 0x0040;

// Key message flags: the scan code in the low byte, then these bits.
constexpr INT KF_EXTENDED = 0x0100;
constexpr INT KF_DLGMODE = 0x0800;
constexpr INT KF_MENUMODE = 0x1000;
constexpr INT KF_ALTDOWN = 0x2000;
constexpr INT KF_REPEAT = 0x4000;  // the key was down before this message
constexpr INT KF_UP = 0x8000;

// OnInput: flag bits added to the mouse-key flags of a button event.
constexpr INT ONINPUT_LBUTTONDOWN = 0x0100;
constexpr INT ONINPUT_RBUTTONDOWN = 0x0200;
constexpr INT ONINPUT_LBUTTONUP = 0x0400;
constexpr INT ONINPUT_RBUTTONUP = 0x0800;
// OnInput: bits added to the virtual-key code (low 16 bits) of a key event.
constexpr INT ONINPUT_KEYDOWN = 0x4000;
constexpr INT ONINPUT_KEYUP = 0x8000;

// Sound flags of PlaySoundByName, PlaySoundById and StopSoundWith.
constexpr INT SND_SYNC = 0x0000;
constexpr INT SND_ASYNC = 0x0001;
constexpr INT SND_NODEFAULT = 0x0002;
constexpr INT SND_MEMORY = 0x0004;
constexpr INT SND_LOOP = 0x0008;
constexpr INT SND_NOSTOP = 0x0010;
constexpr INT SND_PURGE = 0x0040;
constexpr INT SND_APPLICATION = 0x0080;
constexpr INT SND_NOWAIT = 0x00002000;
constexpr INT SND_ALIAS = 0x00010000;
constexpr INT SND_FILENAME = 0x00020000;
constexpr INT SND_RESOURCE = 0x00040004;
constexpr INT SND_ALIAS_ID = 0x00110000;
