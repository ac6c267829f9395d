// Transactions over one or more files: LOGOUTfiles, COMMIT and ROLLBACK.
#include "FileAccess.h"

#include "kelvo/files/FileOperations.h"

#include <algorithm>
#include <cassert>

namespace kelvo::files {

using detail::FileAccess;
using detail::report;

namespace {
/// Gives each instance back the current record it had before its rolled-back writes, newest first, and
/// forgets the writes; those on a connection in `committed` were kept and stay as they are.
void undoWrites(ThreadFileState& state, const std::vector<const DriverConnection*>& committed = {}) {
    for (auto write = state.writes.rbegin(); write != state.writes.rend(); ++write) {
        // A live connection means a live, open instance: the instance is the connection's only owner.
        auto connection = write->connection.lock();
        if (!connection || std::ranges::find(committed, connection.get()) != committed.end()) {
            continue;
        }
        FileInstance& file = *write->file;
        assert(FileAccess::sharedConnection(file) == connection);
        // After a read the buffers hold another record (or what a failed read left), which the old current
        // record must not be paired with.
        if (FileAccess::currentMoves(file) == write->movesAfter) {
            FileAccess::restoreCurrent(file, {write->number, write->changes, write->watched}, write->movesBefore);
        }
    }
    state.writes.clear();
}

/// Rolls back every connection of the running transaction and forgets it; the first failure, if any.
Status rollBackAll(ThreadFileState& state) {
    Status first;
    for (auto& held : state.transaction) {
        if (auto connection = held.lock()) {
            if (auto status = connection->rollback(); !status.ok() && first.ok()) {
                first = status;
            }
        }
    }
    state.transaction.clear();
    undoWrites(state);
    return first;
}

Status closedMidTransaction() {
    Status status = Status::error(FileNotOpen);
    status.driverText = "a file of the transaction was closed before COMMIT; its writes were rolled back";
    return status;
}

Status transactionEndedByDriver() {
    Status status = Status::error(FileSystemError);
    status.driverCode = "0";
    status.driverText = "the driver rolled back a file's transaction after an earlier error";
    return status;
}
} // namespace

void detail::rememberTransactionWrite(FileInstance& file, const FileAccess::CurrentRecord& before,
                                      std::uint64_t movesBefore) {
    auto& state = threadFileState();
    const auto connection = FileAccess::sharedConnection(file);
    const bool inTransaction = std::ranges::any_of(
        state.transaction, [&](const std::weak_ptr<DriverConnection>& held) { return held.lock() == connection; });
    if (inTransaction) {
        state.writes.push_back({connection, &file, movesBefore, FileAccess::currentMoves(file), before.number,
                                before.changes, before.watched});
    }
}

void LOGOUTfiles(int seconds, std::span<FileInstance* const> files) {
    auto& state = threadFileState();
    if (!state.transaction.empty()) {
        report(Status::error(TransactionAlreadyActive));
        return;
    }
    auto wait = std::chrono::milliseconds(std::max(seconds, 0) * 1000);
    for (auto* file : files) {
        auto connection = FileAccess::sharedConnection(*file);
        if (!connection) {
            (void)rollBackAll(state);
            report(Status::error(FileNotOpen));
            return;
        }
        if (auto status = connection->begin(wait); !status.ok()) {
            (void)rollBackAll(state);
            report(status);
            return;
        }
        state.transaction.push_back(connection);
    }
    report(Status::success());
}

void COMMIT() {
    auto& state = threadFileState();
    if (state.transaction.empty()) {
        report(Status::error(NoTransactionActive));
        return;
    }
    // A file closed mid-transaction, or one whose transaction the driver ended itself (after a full disk or
    // an I/O error), lost its writes already: committing the others would keep half of what was meant as a
    // whole, so nothing is committed.
    for (auto& held : state.transaction) {
        auto connection = held.lock();
        if (!connection || !connection->inTransaction()) {
            report(connection ? transactionEndedByDriver() : closedMidTransaction());
            (void)rollBackAll(state);
            return;
        }
    }
    Status outcome;
    std::vector<const DriverConnection*> committed;
    for (auto& held : state.transaction) {
        auto connection = held.lock();
        if (!connection) {
            continue;
        }
        if (!outcome.ok()) {
            (void)connection->rollback();
        } else if (auto status = connection->commit(); !status.ok()) {
            outcome = status;
        } else {
            committed.push_back(connection.get());
        }
    }
    state.transaction.clear();
    undoWrites(state, committed);
    report(outcome);
}

void ROLLBACK() {
    report(rollBackAll(threadFileState()));
}

} // namespace kelvo::files
