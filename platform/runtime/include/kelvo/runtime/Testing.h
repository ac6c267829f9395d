// Hooks for scripted runs of a program on the runtime: the scenario runner drives the real program through
// real Qt input and needs to know when the program has finished reacting to the last input.
//
// Contract the runtime keeps for the runner (and that the runner relies on):
// - every window's top-level widget carries the window's caption as its windowTitle (the QMdiSubWindow of an
//   MDI child, the top-level widget of a plain window, the frame's QMainWindow);
// - every control widget carries its definition label (for instance "?INSERT") as its objectName; menu
//   actions carry their label as objectName and the definition's text (with its '&') as text;
// - a message box is a QMessageBox whose windowTitle is the caption and whose text is the message text, with
//   the standard buttons Ok, Yes, No and Cancel; it is opened without a nested event loop.
// Main stack only: never call these from a cooperative thread.
#pragma once

#include <functional>

namespace kelvo::rt::testing {

/// True when no cooperative thread is runnable and the runtime has no queued work of its own (a thread
/// resumption, or a window event not yet handed to the thread waiting for it).
[[nodiscard]] bool isIdle();

/// Installs a driver for a scripted run, before `runProgram`. Once the program has started, the runtime calls
/// `step` on the main stack each time it has become idle and Qt has delivered its pending events; `step`
/// performs one scripted action and returns, and is called again at the next idle point. The driver ends the
/// run by closing the program's windows as a user would, or the program ends by itself (HALT, Exit).
void setIdleDriver(std::function<void()> step);

/// The beeps the program has sounded since the last call (or since it started): BEEP, and the beep of a
/// control refusing a key or a paste.
[[nodiscard]] int takeBeeps();

} // namespace kelvo::rt::testing
