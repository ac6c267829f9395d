// The state of the file layer that belongs to a cooperative thread: its current error and its running
// transaction.
//
// The application keeps one ThreadFileState per cooperative thread and points the layer at the running
// thread's copy with setThreadFileStateLocator; without a locator one process-wide state serves (tools,
// tests). The error readers ERRCODE, ERROR, FILEERROR and FILEERRORCODE read the located state.
// Use from the thread that runs the cooperative threads.
#pragma once

#include "kelvo/files/Status.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvo::files {

class DriverConnection;

/// What the file layer keeps for one cooperative thread.
struct ThreadFileState {
    Status error; ///< The current error: the outcome of the thread's last file operation.
    /// The connections that the thread's running transaction (LOGOUTfiles) holds; empty when none runs.
    std::vector<std::weak_ptr<DriverConnection>> transaction;
};

/// A function that returns the running thread's state.
using ThreadFileStateLocator = ThreadFileState& (*)();

/// Points the layer at `locator`'s state from now on; nullptr goes back to the process-wide state.
void setThreadFileStateLocator(ThreadFileStateLocator locator);

/// The running thread's state.
[[nodiscard]] ThreadFileState& threadFileState();

/// The current error number.
[[nodiscard]] int ERRCODE();
/// The current error's text.
[[nodiscard]] std::string ERROR();
/// The record file driver's own text of the current error; empty when the driver gave none.
[[nodiscard]] std::string FILEERROR();
/// The record file driver's own code of the current error, as text; empty when the driver gave none.
[[nodiscard]] std::string FILEERRORCODE();

} // namespace kelvo::files
