// Keyed opening and the register checks of the SQLCipher driver.
#include "SqlCipherOpen.h"

#include "OwnerKeyCache.h"
#include "SqlCipherSchema.h"
#include "SqlCipherSettings.h"

#include "kelvo/files/OwnerPassword.h"

#include <optional>
#include <string_view>

namespace kelvo::files::detail {

namespace {
Status notSqlCipher() {
    Status status = Status::error(FileSystemError);
    // No SQLite call has failed at this point, so there is no result code to pass on.
    status.driverCode = "0";
    status.driverText = "the database library is not SQLCipher: refusing to store an unencrypted register";
    return status;
}

/// One text value of a query, with `parameter` (when given) bound as text to its first parameter; empty
/// when it returns no row.
Status queryText(sqlite3* db, const std::string& sql, std::string& value,
                 std::optional<std::string_view> parameter = std::nullopt) {
    StatementHandle statement;
    if (auto status = prepare(db, sql, statement); !status.ok()) {
        return status;
    }
    StatementUse use(statement.get());
    if (parameter) {
        // As text: sqlite_master's names are text, which a blob never equals.
        sqlite3_bind_text(use.get(), 1, parameter->data(), int(parameter->size()), SQLITE_TRANSIENT);
    }
    int rc = use.step();
    // The bytes are copied before `use` resets the statement, as blob() returns a view into
    // SQLite's memory. A query without a row gives an empty value and success, so callers must
    // test the value too.
    value = rc == SQLITE_ROW ? std::string(use.blob(0)) : std::string();
    return sqliteStatus(rc, db);
}

Status invalidKeys() {
    Status status = Status::error(KeyFileMustBeRebuilt);
    status.driverText = "the keys are missing or marked invalid";
    return status;
}
/// Wipes the caller's copy of the owner password when the open is done with it.
struct PasswordWipe {
    std::string& password;
    ~PasswordWipe() { wipeBytes(password.data(), password.size()); }
};

/// Opens the file and keys the connection with `key` (the password, or a raw key text), with the settings pinned.
Status openWith(const std::string& path, int flags, std::string_view key, DatabaseHandle& db) {
    sqlite3* opened = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
    db.reset(opened);
    if (rc != SQLITE_OK) {
        return sqliteStatus(rc, db.get());
    }
    sqlite3_extended_result_codes(db.get(), 1);
    if (auto status = sqliteStatus(sqlite3_key(db.get(), key.data(), int(key.size())), db.get()); !status.ok()) {
        return status;
    }
    std::string cipherVersion;
    if (auto status = queryText(db.get(), "PRAGMA cipher_version", cipherVersion); !status.ok()) {
        return status;
    }
    if (cipherVersion.empty()) {
        return notSqlCipher();
    }
    return execute(db.get(), CipherSettings);
}

/// Whether the key opens the file: its first page read and checked, waiting at most `lockWait` for a lock
/// held elsewhere. A wrong key answers SQLITE_NOTADB.
Status checkKey(sqlite3* db, std::chrono::milliseconds lockWait) {
    sqlite3_busy_timeout(db, int(lockWait.count()));
    return execute(db, "SELECT count(*) FROM sqlite_master");
}
} // namespace

Status openKeyed(const std::string& path, bool create, bool readOnly, DatabaseHandle& db,
                 std::chrono::milliseconds lockWait) {
    std::string password;
    const PasswordWipe wipe{password};
    if (auto status = ownerPassword(password); !status.ok()) {
        return status;
    }
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | (create ? SQLITE_OPEN_CREATE : 0);
    auto salt = readSalt(path);
    if (!salt) {
        // A new (or empty) file: SQLCipher derives the key from the password and writes a salt of its own.
        auto status = openWith(path, flags, password, db);
        if (status.ok()) {
            sqlite3_busy_timeout(db.get(), int(OperationLockWait.count()));
        }
        return status;
    }
    auto key = ownerKey(path, password, *salt);
    auto status = openWith(path, flags, key.text.view(), db);
    if (status.ok()) {
        status = checkKey(db.get(), lockWait);
    }
    if (status.ok()) {
        rememberOwnerKey(path, password, *salt, key);
    } else if (status.driverCode == std::to_string(SQLITE_NOTADB)) {
        // A refused raw key is no verdict on the password (the file may have been replaced since its salt was
        // read): the password decides, through SQLCipher's own derivation, and its answer is the open's. A
        // remembered key that failed is stale; one just derived for another password leaves it in place.
        if (key.remembered) {
            forgetOwnerKey(path);
        }
        db.reset();
        status = openWith(path, flags, password, db);
        if (status.ok()) {
            status = checkKey(db.get(), lockWait);
        }
    }
    if (status.ok()) {
        sqlite3_busy_timeout(db.get(), int(OperationLockWait.count()));
    }
    return status;
}

Status checkRegister(sqlite3* db, const FileDeclaration& declaration, bool checkKeys) {
    std::string layout;
    // A database without the kelvo_meta table fails while the query is prepared, and that error is
    // returned as it is.
    if (auto status = queryText(db, "SELECT value FROM kelvo_meta WHERE name = 'layout'", layout); !status.ok()) {
        return status;
    }
    // The texts are compared whole, so any difference in layoutText() rejects the file before its
    // columns are used.
    if (layout != declaration.layoutText()) {
        Status status = Status::error(InvalidRecordDeclaration);
        status.driverText = "the file was built for another record declaration";
        return status;
    }
    if (!checkKeys) {
        return Status::success();
    }
    std::string keys;
    if (auto status = queryText(db, "SELECT value FROM kelvo_meta WHERE name = 'keys'", keys); !status.ok()) {
        return status;
    }
    if (keys != "valid") {
        return invalidKeys();
    }
    SqlCipherSchema schema(declaration);
    // The 'valid' mark alone is not enough: the reads in key order name their index with INDEXED
    // BY, and SQLite refuses to prepare such a statement when the index is absent. Indexes are
    // looked up by name.
    for (std::size_t key = 0; key < declaration.keys.size(); ++key) {
        std::string found;
        if (auto status = queryText(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?1", found,
                                    schema.indexName(key));
            !status.ok()) {
            return status;
        }
        if (found.empty()) {
            return invalidKeys();
        }
    }
    return Status::success();
}

} // namespace kelvo::files::detail
