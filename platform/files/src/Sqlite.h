// Small RAII helpers over the SQLCipher C interface: owned handles, a statement use that always resets,
// and the translation of SQLite result codes into file-layer statuses.
//
// Every statement use binds, steps and resets within one call, so that no read lock outlives the call
// that took it (the cooperative threads wait for the user between calls). Use on one OS thread.
#pragma once

#include "kelvo/files/Status.h"

#include <sqlcipher/sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

static_assert(SQLITE_VERSION_NUMBER >= 3015000, "the driver is written for SQLCipher 3.4 (SQLite 3.15) or later");

namespace kelvo::files::detail {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

/// An owned database connection.
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
/// An owned prepared statement.
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// The status for SQLite result `rc` on `db`: 0 for success, 32 for a lock held elsewhere, 40 for a unique
/// constraint, else 90; each error carries SQLite's own code and message.
[[nodiscard]] Status sqliteStatus(int rc, sqlite3* db);

/// Prepares `sql` into `statement`.
[[nodiscard]] Status prepare(sqlite3* db, std::string_view sql, StatementHandle& statement);

/// Runs statements that return no rows.
[[nodiscard]] Status execute(sqlite3* db, const std::string& sql);

/// One use of a prepared statement: bind, step, and reset on leaving, whatever happens.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    /// Binds `bytes` as a BLOB (never NULL, also when empty).
    void bindBlob(int index, std::string_view bytes);
    void bindInt(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    void bindNull(int index) { sqlite3_bind_null(statement_, index); }
    /// Steps once: SQLITE_ROW, SQLITE_DONE or an error code.
    [[nodiscard]] int step() { return sqlite3_step(statement_); }
    [[nodiscard]] std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    [[nodiscard]] std::string_view blob(int column) const;
    [[nodiscard]] sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

} // namespace kelvo::files::detail
