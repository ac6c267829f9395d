// Key codes as the window procedures see them (KEYCODE, button keys, alert keys): the Windows virtual-key
// code of the key, plus KEY_SHIFT, KEY_CTRL and KEY_ALT for the modifiers held; the mouse buttons have codes
// of their own. Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).
// Constants only; usable anywhere.
#pragma once

#include "kelvo/text/Ascii.h"

namespace kelvo::rt {

inline constexpr int MOUSE_LEFT = 1;
inline constexpr int MOUSE_RIGHT = 2;
inline constexpr int MOUSE_LEFT_DOUBLE = 5;

inline constexpr int KEY_BACKSPACE = 0x08;
inline constexpr int KEY_TAB = 0x09;
inline constexpr int KEY_ENTER = 0x0D;
inline constexpr int KEY_ESCAPE = 0x1B;
inline constexpr int KEY_SPACE = 0x20;
inline constexpr int KEY_PGUP = 0x21;
inline constexpr int KEY_PGDN = 0x22;
inline constexpr int KEY_END = 0x23;
inline constexpr int KEY_HOME = 0x24;
inline constexpr int KEY_LEFT = 0x25;
inline constexpr int KEY_UP = 0x26;
inline constexpr int KEY_RIGHT = 0x27;
inline constexpr int KEY_DOWN = 0x28;
inline constexpr int KEY_INSERT = 0x2D;
inline constexpr int KEY_DELETE = 0x2E;
inline constexpr int KEY_F1 = 0x70;
inline constexpr int KEY_APOSTROPHE = 0xDE;

inline constexpr int KEY_SHIFT = 0x100;
inline constexpr int KEY_CTRL = 0x200;
inline constexpr int KEY_ALT = 0x400;

/// The code of a letter or digit key ('a' and 'A' give the same code).
[[nodiscard]] constexpr int letterKey(char c) {
    return text::upperAscii(c);
}

} // namespace kelvo::rt
