// What the runtime keeps of each cooperative thread besides its fiber: its event loops (innermost last), its
// windows, and its current event and key code. Kept by Runtime, one per living thread.
// GUI thread; read and written by the thread itself and by the main stack between switches.
#pragma once

#include "Event.h"

#include <vector>

namespace kelvo::rt {

/// The runtime's state of one cooperative thread.
struct ThreadState {
    int number = 0;
    /// One event loop: its window and its current event.
    struct Loop {
        int window = 0;
        Event current;
        bool hasCurrent = false;
    };
    /// The thread's event loops, innermost last.
    std::vector<Loop> loops;
    /// Window ids the thread declared and has not disposed.
    std::vector<int> windows;
    /// The window the thread opened last (for operations outside any loop).
    int lastOpened = 0;
    /// The key code of the thread's latest event (SETKEYCODE replaces it).
    int keyCode = 0;
    /// True while the thread waits in ACCEPTnext.
    bool waitingInLoop = false;
};

} // namespace kelvo::rt
