// Status translation and statement helpers for the SQLCipher driver.
#include "Sqlite.h"

namespace kelvo::files::detail {

Status sqliteStatus(int rc, sqlite3* db) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) {
        return Status::success();
    }
    Status status;
    status.driverCode = std::to_string(rc);
    // sqlite3_errmsg describes the latest call on the connection, so a result must be translated
    // before the next call.
    status.driverText = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // The low byte of an extended code is its primary code: 517 (SQLITE_BUSY_SNAPSHOT) gives 5,
    // SQLITE_BUSY, while driverCode keeps 517.
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        status.code = FileIsAlreadyLocked;
        break;
    case SQLITE_CONSTRAINT:
        status.code = rc == SQLITE_CONSTRAINT_UNIQUE ? CreatesDuplicateKey : FileSystemError;
        break;
    default:
        status.code = FileSystemError;
    }
    return status;
}

Status prepare(sqlite3* db, std::string_view sql, StatementHandle& statement) {
    sqlite3_stmt* prepared = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &prepared, nullptr);
    // Finalizes any statement held before; after an error `prepared` is null and the handle ends
    // up empty.
    statement.reset(prepared);
    return sqliteStatus(rc, db);
}

// Runs the statements in turn up to the first failure, without undoing the earlier ones.
Status execute(sqlite3* db, const std::string& sql) {
    return sqliteStatus(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db);
}

void StatementUse::bindBlob(int index, std::string_view bytes) {
    static const char empty = 0;
    // A null pointer would bind NULL, which the NOT NULL columns reject, so empty input points at
    // a static byte with length 0.
    sqlite3_bind_blob(statement_, index, bytes.empty() ? &empty : bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
}

// SQLite returns a null pointer for an empty blob as well as for NULL; both become an empty view.
// The view holds only until the next step or reset.
std::string_view StatementUse::blob(int column) const {
    const void* data = sqlite3_column_blob(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    return data == nullptr ? std::string_view{} : std::string_view(static_cast<const char*>(data), std::size_t(size));
}

} // namespace kelvo::files::detail
