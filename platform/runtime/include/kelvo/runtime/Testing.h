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
#include <string>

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

/// Installs a watcher (or none, with an empty function) that sees each event a window procedure takes from
/// its window's queue: the window's caption, the event's code and control. It is called on the procedure's
/// thread and must only note what it sees.
void setEventWatcher(std::function<void(const std::string& caption, int code, int control)> watcher);

/// Tells the program what the desktop tells it when the user clicks another program (`active` false) and
/// comes back to it (true): Qt's application-state change. Coming back posts gain focus to the window the
/// user works in (the frame's active child, or the plain window over it) once pending events are delivered.
void setProgramActive(bool active);

} // namespace kelvo::rt::testing
