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
    Status outcome;
    for (auto& held : state.transaction) {
        auto connection = held.lock();
        if (!connection || !connection->inTransaction()) {
            continue;
        }
        if (auto status = connection->commit(); !status.ok() && outcome.ok()) {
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
