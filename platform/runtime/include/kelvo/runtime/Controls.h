// Operations on the controls of the running thread's target window: focus, redisplay, taking input,
// properties, position, and the cursor and beep.
//
// The target is the window the thread opened last (OPENwindow) while it stays open, so that a procedure can
// place its window and set its controls up before it begins the window's event loop, even from inside the
// loop of another window of the same thread. A loop begun after that opening makes its own window the target
// while it runs. When the window closes or its own loop ends, the target falls back to the one before it:
// the window of the enclosing loop.
//
// Controls are numbered from 1 in the order of the window's definition; control 0 stands for the window
// itself where a function says so. Property values are texts (Windows-1252); numbers are written in decimal.
//
// Cooperative threads only.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::rt {

/// The caption of the window (control 0), the text of a prompt or button, the contents of an entry.
inline constexpr int PROP_TEXT = 0x7C00;
/// "1" when the control is disabled, "" when enabled.
inline constexpr int PROP_DISABLED = 0x7C01;
/// A list's number of whole visible rows.
inline constexpr int PROP_VISIBLE_ROWS = 0x7C02;
/// A list's selected (highlighted) row, from 1; 0 for none.
inline constexpr int PROP_SELECTED_ROW = 0x7C03;
/// "1" when the control shows its vertical scroll bar.
inline constexpr int PROP_VSCROLL = 0x7C04;
/// The window's accept-all pass runs: non-blank from SELECTcontrol(0) until its completed event was handled.
inline constexpr int PROP_ACCEPT_ALL = 0x7C9A;
/// A list's thumb position, 0 (top) to 100 (bottom).
inline constexpr int PROP_THUMB = 0x7C9E;
/// The control's alert key in slot `index` (1..255): a key code; 0 clears the slot.
inline constexpr int PROP_ALERT_KEY = 0x7D06;

/// The "leave unchanged" value of SETPOSITIONcontrol.
inline constexpr int POSITION_UNCHANGED = INT_MIN;

/// Gives `control` the focus; control 0 starts the accept-all pass: every control that takes a variable is
/// taken into its variable and accepted in turn, then the completed event is posted.
void SELECTcontrol(int control);
/// Redraws `control` from its variable; 0 redraws the whole window.
void DISPLAYcontrol(int control = 0);
/// Takes the contents of `control` into its variable; 0 takes every control.
void UPDATEcontrol(int control);

/// Sets a property of `control` (0: the window) to `value`; `index` selects a slot where the property has
/// several (alert keys).
void SETPROPERTYcontrol(int control, int property, std::string_view value, int index = 0);
/// Sets a property from a number variable.
void SETPROPERTYcontrolvar(int control, int property, std::int64_t value, int index = 0);
/// Sets a property from a zero-terminated text variable.
void SETPROPERTYcontrolvar(int control, int property, const char* value, int index = 0);
/// Reads a property of `control` (0: the window); "" when it has no such property.
[[nodiscard]] std::string GETPROPERTYcontrol(int control, int property, int index = 0);

/// The selected row of a list control, from 1; 0 for none.
[[nodiscard]] int CHOICEcontrol(int control);

/// A position and size in dialog units of the window's font.
struct ControlPosition {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
/// Moves and sizes `control` (0: the window, x and y on the screen or in the frame's client area);
/// POSITION_UNCHANGED keeps a value.
void SETPOSITIONcontrol(int control, int x, int y, int width = POSITION_UNCHANGED, int height = POSITION_UNCHANGED);
/// The position and size of `control` (0: the window).
[[nodiscard]] ControlPosition GETPOSITIONcontrol(int control);

/// The mouse cursor over the program's windows.
enum class Cursor { Normal, Wait };
void SETCURSOR(Cursor cursor);

/// Sounds the default beep; the sound and duration of the old platform are accepted and ignored.
void BEEP(int sound = 0, int duration = 0);

} // namespace kelvo::rt
