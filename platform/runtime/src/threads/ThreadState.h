// What the runtime keeps of each cooperative thread besides its fiber: its event loops (innermost last), the
// windows it opened that its control operations address, its windows, and its current event and key code.
// Kept by Runtime, one per living thread.
// GUI thread; read and written by the thread itself and by the main stack between switches.
#pragma once

// Up: a thread keeps the current event of its innermost event loop.
#include "windows/Event.h"

#include <cstddef>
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
    /// A window the thread opened and that is still open, with the number of its loops running then.
    struct Opened {
        int window = 0;
        std::size_t depth = 0;
    };
    /// The windows the thread opened, newest last. The newest is the target of the thread's control
    /// operations until a loop begun after it is running; a window leaves the list when it closes or its own
    /// loop ends, so that the target falls back to the one before.
    std::vector<Opened> opened;
    /// The key code of the thread's latest event (SETKEYCODE replaces it).
    int keyCode = 0;
    /// True while the thread waits in ACCEPTnext.
    bool waitingInLoop = false;
};

} // namespace kelvo::rt
