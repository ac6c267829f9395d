// The application frame (module kelvo001): the MDI frame in which the browses and the About window open,
// with the menu that starts them, each choice on a new thread. Its Exit item closes the frame, and with it
// the program.
//
// Thread 1 only (called by ProgramMain).
#pragma once

#include <cstddef>

namespace kelvo::app {

/// The stack size requested for each procedure the menu starts.
inline constexpr std::size_t MENU_PROCEDURE_STACK = 25000;

/// The frame's procedure; returns when the frame has closed.
void MainFrame();

/// The module's initialiser: the frame uses no control kind besides its menu.
void InitFrameModule(bool ending);

} // namespace kelvo::app
