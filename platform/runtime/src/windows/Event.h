// One event in a window's queue: its code, its control (0 for the window, negative for a menu item) and
// the key code that caused it. An accepted event of the accept-all pass also takes its control into its
// variable when it is handed to the procedure.
#pragma once

namespace kelvo::rt {

/// An event of a window's queue.
struct Event {
    int code = 0;
    int control = 0;
    int keyCode = 0;
    bool takeFirst = false;
};

} // namespace kelvo::rt
