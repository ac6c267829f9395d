// Transactions over one or more files: LOGOUTfiles, COMMIT and ROLLBACK.
#include "FileAccess.h"

#include "kelvo/files/FileOperations.h"

namespace kelvo::files {

using detail::FileAccess;
using detail::report;

namespace {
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
    for (auto& held : state.transaction) {
        auto connection = held.lock();
        if (!connection) {
            continue;
        }
        if (!outcome.ok()) {
            (void)connection->rollback();
        } else if (auto status = connection->commit(); !status.ok()) {
            outcome = status;
        }
    }
    state.transaction.clear();
    report(outcome);
}

void ROLLBACK() {
    report(rollBackAll(threadFileState()));
}

} // namespace kelvo::files
