// The per-window event loop of a window procedure and the current event it reads.
//
// A procedure runs   ACCEPTbegin(w); bool skip = false; while (ACCEPTnext(skip)) { skip = false; ... } ACCEPTend();
// ACCEPTnext ends the current event (doing its default action unless skipDefault is set: the close events'
// default action closes the window), then waits for the next event of the window and makes it current. The
// thread waits only there (and in a message box or popup menu); other threads run meanwhile. Events come in
// order: user input, the window's own events and POSTevent all go through one queue per window.
//
// When each window event arrives: open window after OPENwindow; gain focus whenever the window becomes the
// active window; sized when the user resized, maximised or restored it after it opened; close window on its
// close command (system menu, close box, Escape in a plain window, a menu item with the close action) or a
// posted close; close down when the program ends and closes every window; input rejected when a control
// refused a character or input beyond its size; completed at the end of the accept-all pass.
//
// Cooperative threads only; each call acts on the running thread's innermost loop (the last ACCEPTbegin),
// except FOCUS and POSTevent without a window, which act on the thread's target window as the control
// operations do (Controls.h): between OPENwindow and its ACCEPTbegin that is the window just opened.
#pragma once

#include "kelvo/runtime/Windows.h"

namespace kelvo::rt {

inline constexpr int EVENT_ACCEPTED = 0x01;
inline constexpr int EVENT_NEW_SELECTION = 0x02;
inline constexpr int EVENT_SCROLL_UP = 0x03;
inline constexpr int EVENT_SCROLL_DOWN = 0x04;
inline constexpr int EVENT_PAGE_UP = 0x05;
inline constexpr int EVENT_PAGE_DOWN = 0x06;
inline constexpr int EVENT_SCROLL_TOP = 0x07;
inline constexpr int EVENT_SCROLL_BOTTOM = 0x08;
inline constexpr int EVENT_ALERT_KEY = 0x0F;
inline constexpr int EVENT_THUMB_RELEASED = 0x14;
inline constexpr int EVENT_INPUT_REJECTED = 0x1A;
inline constexpr int EVENT_CLOSE_WINDOW = 0x201;
inline constexpr int EVENT_CLOSE_DOWN = 0x202;
inline constexpr int EVENT_OPEN_WINDOW = 0x203;
inline constexpr int EVENT_GAIN_FOCUS = 0x206;
inline constexpr int EVENT_COMPLETED = 0x225;
inline constexpr int EVENT_SIZED = 0x231;

/// Starts the event loop of `window` on the running thread; it becomes the thread's innermost loop.
void ACCEPTbegin(WindowHandle window);

/// Ends the current event (its default action unless `skipDefault`), waits for the next one and makes it
/// current. False when the loop has ended because the window closed (or was never open).
[[nodiscard]] bool ACCEPTnext(bool skipDefault = false);

/// Ends the innermost loop; the enclosing loop (if any) becomes innermost again.
void ACCEPTend();

/// The current event's code (0 before the first).
[[nodiscard]] int EVENT();
/// The control of the current event (0 for window events; a menu item's negative number).
[[nodiscard]] int FIELD();
/// The control of the current event when it is an accepted event, else 0.
[[nodiscard]] int ACCEPTED();
/// The control that has the focus in the running thread's target window (0 for none).
[[nodiscard]] int FOCUS();
/// The key code of the running thread's current event (see KeyCodes.h; 0 for events without a key).
[[nodiscard]] int KEYCODE();
/// Replaces the running thread's current key code.
void SETKEYCODE(int keyCode);

/// Queues `event` for `control` (0: the window itself) of the running thread's target window; its loop gets
/// it after the current event, in the order posted. Posting accepted to a button runs its action.
void POSTevent(int event, int control = 0);
/// The same for a given window of the running thread.
void POSTevent(int event, int control, WindowHandle window);

} // namespace kelvo::rt
