// Popup menus: a menu of a few items opened at a point, from a text that lists them ('|' between items, '&'
// before the access letter, '~' before a disabled item). The calling thread waits for the user's choice
// while the other threads run; the menu is opened without a nested event loop.
//
// Cooperative threads only.
#pragma once

#include <string_view>

namespace kelvo::rt {

/// The coordinate value that stands for the mouse pointer's position.
inline constexpr int POPUP_AT_MOUSE = 0x8000;

/// Opens a popup menu of the items in `text` (Windows-1252 bytes; trailing blanks ignored) at (x, y) in
/// dialog units of the running thread's window, from its client area's top left corner; POPUP_AT_MOUSE for a
/// coordinate takes the mouse pointer's. Returns the number of the chosen item (from 1); 0 when nothing was
/// chosen (Escape, a click elsewhere), for a disabled item, for a text with no items, and when the program
/// ends meanwhile.
[[nodiscard]] int POPUPmenu(std::string_view text, int x = POPUP_AT_MOUSE, int y = POPUP_AT_MOUSE);

} // namespace kelvo::rt
