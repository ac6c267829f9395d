// Reads, writes and transactions of one SQLCipher register connection.
#include "SqlCipherConnection.h"

#include "SqlCipherOpen.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <thread>

namespace kelvo::files::detail {

// The declaration is kept by reference and must outlive the connection, while the database handle
// is taken over. Each key gets its own empty statement slot, filled at first use. Members are
// destroyed in reverse order of declaration, so the statement handles go before the database they
// belong to.
SqlCipherConnection::SqlCipherConnection(const FileDeclaration& declaration, DatabaseHandle db)
    : declaration_(declaration), schema_(declaration), db_(std::move(db)), forward_(declaration.keys.size()),
      backward_(declaration.keys.size()), fromEnd_(declaration.keys.size()), holds_(declaration.keys.size()) {}

// Once a slot is filled, `sql` is no longer looked at, so a slot must be given the same text on
// every call.
Status SqlCipherConnection::statement(StatementHandle& slot, const std::string& sql, sqlite3_stmt*& prepared) {
    if (!slot) {
        if (auto status = prepare(db_.get(), sql, slot); !status.ok()) {
            return status;
        }
    }
    prepared = slot.get();
    return Status::success();
}

Status SqlCipherConnection::collect(StatementUse& use, bool withKey, std::vector<StoredRecord>& records) {
    int rc;
    while ((rc = use.step()) == SQLITE_ROW) {
        schema_.decodeRecord(use, withKey, records.emplace_back());
    }
    return sqliteStatus(rc, db_.get());
}

Status SqlCipherConnection::readByNumber(std::int64_t number, StoredRecord& record) {
    joinReadScope();
    sqlite3_stmt* prepared = nullptr;
    if (auto status = statement(byNumber_, schema_.readByNumber(), prepared); !status.ok()) {
        return status;
    }
    StatementUse use(prepared);
    use.bindInt(1, number);
    int rc = use.step();
    if (rc == SQLITE_DONE) {
        return Status::error(RecordNotAvailable);
    }
    if (rc != SQLITE_ROW) {
        return sqliteStatus(rc, db_.get());
    }
    schema_.decodeRecord(use, false, record);
    return Status::success();
}

Status SqlCipherConnection::readByKey(std::size_t key, Direction direction, const std::optional<KeyPlace>& from,
                                      std::size_t limit, std::vector<StoredRecord>& records) {
    assert(key < declaration_.keys.size());
    joinReadScope();
    sqlite3_stmt* prepared = nullptr;
    if (direction == Direction::Backward && !from) {
        if (auto status = statement(fromEnd_[key], schema_.readFromEnd(key), prepared); !status.ok()) {
            return status;
        }
        StatementUse use(prepared);
        use.bindInt(1, std::int64_t(limit));
        return collect(use, true, records);
    }
    bool forward = direction == Direction::Forward;
    auto& slot = forward ? forward_[key] : backward_[key];
    if (auto status = statement(slot, forward ? schema_.readForward(key) : schema_.readBackward(key), prepared);
        !status.ok()) {
        return status;
    }
    // Record numbers are whole, so "at or beyond n" is "beyond n - 1"; the key's start is every entry of the
    // smallest value.
    std::int64_t bound = -1;
    if (from) {
        bound = from->number + (from->inclusive ? (forward ? -1 : 1) : 0);
    }
    StatementUse use(prepared);
    use.bindBlob(1, from ? std::string_view(from->value) : std::string_view{});
    use.bindInt(2, bound);
    use.bindInt(3, std::int64_t(limit));
    return collect(use, true, records);
}

Status SqlCipherConnection::readInNumberOrder(std::int64_t after, std::size_t limit,
                                              std::vector<StoredRecord>& records) {
    joinReadScope();
    sqlite3_stmt* prepared = nullptr;
    if (auto status = statement(inNumberOrder_, schema_.readInNumberOrder(), prepared); !status.ok()) {
        return status;
    }
    StatementUse use(prepared);
    use.bindInt(1, after);
    use.bindInt(2, std::int64_t(limit));
    return collect(use, false, records);
}

// The order must match the parameters of both the insert and the update statement. With three
// fields and two keys, the fields take 1 to 3, the memo 4 and the key values 5 and 6, and 7 is
// returned for the caller's own parameters.
int SqlCipherConnection::bindRecord(StatementUse& use, const StoredRecord& record) const {
    assert(record.fields.size() == declaration_.recordSize());
    std::string_view fields(record.fields);
    int parameter = 1;
    std::size_t offset = 0;
    for (const auto& field : declaration_.fields) {
        use.bindBlob(parameter++, trimTrailingBlanks(fields.substr(offset, field.width)));
        // Moves by the declared width, not the trimmed length: after a field of width 10 the next
        // begins at offset 10 even if only "AB" was bound.
        offset += field.width;
    }
    use.bindBlob(parameter++, trimTrailingBlanks(record.memo));
    for (std::size_t key = 0; key < declaration_.keys.size(); ++key) {
        // Key values are worked out again from the full record on each write, so they cannot drift
        // from the fields stored beside them.
        use.bindBlob(parameter++, declaration_.keyValue(key, fields));
    }
    return parameter;
}

Status SqlCipherConnection::add(const StoredRecord& record, std::int64_t& number) {
    endReadTransaction();
    sqlite3_stmt* prepared = nullptr;
    if (auto status = statement(insert_, schema_.insertRecord(), prepared); !status.ok()) {
        return status;
    }
    StatementUse use(prepared);
    bindRecord(use, record);
    if (auto status = sqliteStatus(use.step(), db_.get()); !status.ok()) {
        return status;
    }
    number = sqlite3_last_insert_rowid(db_.get());
    return Status::success();
}

Status SqlCipherConnection::whyUnchanged(std::int64_t number) {
    sqlite3_stmt* prepared = nullptr;
    if (auto status = statement(changes_, schema_.readChanges(), prepared); !status.ok()) {
        return status;
    }
    StatementUse use(prepared);
    use.bindInt(1, number);
    int rc = use.step();
    // The row still exists, so it was the expected counter that did not match.
    if (rc == SQLITE_ROW) {
        return Status::error(RecordChangedByAnotherStation);
    }
    return rc == SQLITE_DONE ? Status::error(RecordNotAvailable) : sqliteStatus(rc, db_.get());
}

Status SqlCipherConnection::put(std::int64_t number, std::optional<std::int64_t> expectedChanges,
                                const StoredRecord& record, std::int64_t& changes) {
    endReadTransaction();
    sqlite3_stmt* prepared = nullptr;
    if (auto status = statement(update_, schema_.updateRecord(), prepared); !status.ok()) {
        return status;
    }
    {
        StatementUse use(prepared);
        int parameter = bindRecord(use, record);
        use.bindInt(parameter, number);
        if (expectedChanges) {
            use.bindInt(parameter + 1, *expectedChanges);
        } else {
            use.bindNull(parameter + 1);
        }
        if (auto status = sqliteStatus(use.step(), db_.get()); !status.ok()) {
            return status;
        }
    }
    if (sqlite3_changes(db_.get()) == 0) {
        return whyUnchanged(number);
    }
    // The counter moved by one under the expected value; without a watch the new value is not needed.
    changes = expectedChanges ? *expectedChanges + 1 : 0;
    return Status::success();
}

Status SqlCipherConnection::erase(std::int64_t number, std::optional<std::int64_t> expectedChanges) {
    endReadTransaction();
    sqlite3_stmt* prepared = nullptr;
    if (auto status = statement(delete_, schema_.deleteRecord(), prepared); !status.ok()) {
        return status;
    }
    {
        StatementUse use(prepared);
        use.bindInt(1, number);
        if (expectedChanges) {
            use.bindInt(2, *expectedChanges);
        } else {
            use.bindNull(2);
        }
        if (auto status = sqliteStatus(use.step(), db_.get()); !status.ok()) {
            return status;
        }
    }
    return sqlite3_changes(db_.get()) == 0 ? whyUnchanged(number) : Status::success();
}

Status SqlCipherConnection::holdsKeyValue(std::size_t key, std::string_view value, std::int64_t except, bool& held) {
    joinReadScope();
    sqlite3_stmt* prepared = nullptr;
    if (auto status = statement(holds_[key], schema_.holdsKeyValue(key), prepared); !status.ok()) {
        return status;
    }
    StatementUse use(prepared);
    use.bindBlob(1, value);
    use.bindInt(2, except);
    int rc = use.step();
    held = rc == SQLITE_ROW;
    return sqliteStatus(rc, db_.get());
}

Status SqlCipherConnection::begin(std::chrono::milliseconds wait) {
    endReadTransaction();
    sqlite3_busy_timeout(db_.get(), int(wait.count()));
    auto status = execute(db_.get(), "BEGIN IMMEDIATE");
    sqlite3_busy_timeout(db_.get(), int(OperationLockWait.count()));
    return status;
}

Status SqlCipherConnection::commit() {
    // In rollback-journal mode COMMIT must wait out other stations' readers, which the busy handler does for
    // the write wait. SQLITE_BUSY after that leaves the transaction open, so COMMIT is tried again for as long
    // once more rather than the writes thrown away while a reader lingers.
    int rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    // Counted from the return of the first COMMIT, so the retries get a full period of their own.
    auto deadline = std::chrono::steady_clock::now() + OperationLockWait;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The low byte holds the primary code, so extended forms count as busy too:
        // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5, SQLITE_BUSY. Once the transaction has
        // ended, another COMMIT would only fail.
        if ((rc & 0xFF) != SQLITE_BUSY || !inTransaction() || left.count() <= 0) {
            break;
        }
        // The busy handler may give up early (or not run at all); the pause keeps the retries from spinning.
        std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
        // Takes off the pause just made: 500 ms left gives a timeout of 490, and 6 ms left gives
        // 1. The lower bound matters because a timeout of zero or less turns the busy handler off.
        sqlite3_busy_timeout(db_.get(), int(std::max<std::int64_t>(left.count() - 10, 1)));
        rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db_.get(), int(OperationLockWait.count()));
    auto status = sqliteStatus(rc, db_.get());
    // A commit that failed must not leave the transaction (and its lock) running.
    if (!status.ok() && inTransaction()) {
        (void)execute(db_.get(), "ROLLBACK");
    }
    return status;
}

Status SqlCipherConnection::rollback() {
    endReadTransaction();
    return inTransaction() ? execute(db_.get(), "ROLLBACK") : Status::success();
}

bool SqlCipherConnection::inTransaction() const {
    return !reading_ && sqlite3_get_autocommit(db_.get()) == 0;
}

void SqlCipherConnection::joinReadScope() {
    // Inside a write transaction the reads are the transaction's. After one the driver ended itself (a full
    // disk) a read transaction may start, but inTransaction() never counts it: COMMIT still finds the write
    // transaction gone.
    if (readScopes_ == 0 || reading_ || sqlite3_get_autocommit(db_.get()) == 0) {
        return;
    }
    // Deferred: the lock comes with the first read. Should BEGIN fail, the reads simply run one by one.
    reading_ = runPrepared(beginRead_, "BEGIN").ok();
    if (reading_) {
        ++readTransactions_;
    }
}

std::uint64_t SqlCipherConnection::joinReadTransaction() {
    joinReadScope();
    // A transaction the driver ended itself (an error) no longer holds the file's state.
    return reading_ && sqlite3_get_autocommit(db_.get()) == 0 ? readTransactions_ : 0;
}

void SqlCipherConnection::closeReadScope() {
    assert(readScopes_ > 0);
    if (--readScopes_ == 0) {
        endReadTransaction();
    }
}

void SqlCipherConnection::endReadTransaction() {
    if (!reading_) {
        return;
    }
    reading_ = false;
    // The transaction holds reads only: ending it writes nothing and cannot wait for other stations.
    if (sqlite3_get_autocommit(db_.get()) == 0) {
        (void)runPrepared(endRead_, "ROLLBACK");
    }
}

Status SqlCipherConnection::runPrepared(StatementHandle& slot, const std::string& sql) {
    sqlite3_stmt* prepared = nullptr;
    if (auto status = statement(slot, sql, prepared); !status.ok()) {
        return status;
    }
    StatementUse use(prepared);
    return sqliteStatus(use.step(), db_.get());
}

} // namespace kelvo::files::detail
