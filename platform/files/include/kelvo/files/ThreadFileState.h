// The state of the file layer that belongs to a cooperative thread: its current error and its running
// transaction.
//
// The application keeps one ThreadFileState per cooperative thread and points the layer at the running
// thread's copy with setThreadFileStateLocator; without a locator one process-wide state serves (tools,
// tests). The error readers ERRCODE, ERROR, FILEERROR and FILEERRORCODE read the located state.
// Use from the thread that runs the cooperative threads.
#pragma once

#include "kelvo/files/Status.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvo::files {

class DriverConnection;
class FileInstance;

/// A write over or removal of an instance's current record inside the running transaction, with the current
/// record the instance had before it. A rollback gives that back to the instance (unless it has read since),
/// so that a removed record can be found again and a watched record's next write is not taken for another
/// station's change.
struct TransactionWrite {
    std::weak_ptr<DriverConnection> connection; ///< Expired once the instance is closed or gone.
    FileInstance* file = nullptr;               ///< Only reached while `connection` lives.
    std::uint64_t movesBefore = 0;              ///< The instance's count of current-record moves before the write,
    std::uint64_t movesAfter = 0;               ///< and after it.
    std::int64_t number = 0;                    ///< The current record before the write: its number,
    std::int64_t changes = 0;                   ///< change counter,
    bool watched = false;                       ///< and watch.
};

/// What the file layer keeps for one cooperative thread.
struct ThreadFileState {
    Status error; ///< The current error: the outcome of the thread's last file operation.
    /// The connections that the thread's running transaction (LOGOUTfiles) holds; empty when none runs.
    std::vector<std::weak_ptr<DriverConnection>> transaction;
    /// The running transaction's writes over and removals of current records, oldest first.
    std::vector<TransactionWrite> writes;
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
