// Keyed opening and the register checks of the SQLCipher driver.
#include "SqlCipherOpen.h"

#include "SqlCipherSchema.h"

#include "kelvo/files/OwnerPassword.h"

#include <optional>
#include <string_view>

namespace kelvo::files::detail {

namespace {
// SQLCipher 3 settings, written out so that a later SQLCipher (whose defaults differ) opens the file with
// the same ones; the two algorithm pragmas are unknown to SQLCipher 3.4, which ignores them.
constexpr const char* CipherSettings = "PRAGMA cipher_page_size = 4096;"
                                       "PRAGMA kdf_iter = 64000;"
                                       "PRAGMA cipher_use_hmac = ON;"
                                       "PRAGMA cipher_hmac_algorithm = HMAC_SHA1;"
                                       "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;";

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

// Shared by the two ways checkRegister finds bad keys: a 'keys' entry other than 'valid', and a
// declared index that is absent.
Status invalidKeys() {
    Status status = Status::error(KeyFileMustBeRebuilt);
    status.driverText = "the keys are missing or marked invalid";
    return status;
}
} // namespace

// The order is fixed: open, key, settings, and only then reads of the file's pages. A wrong
// password is not reported by sqlite3_key; it shows at the first page read, which is
// checkRegister's query for an existing file.
Status openKeyed(const std::string& path, bool create, bool readOnly, DatabaseHandle& db) {
    auto password = ownerPassword();
    if (!password) {
        return Status::error(OwnerPasswordNotSet);
    }
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* opened = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &opened, flags | (create ? SQLITE_OPEN_CREATE : 0), nullptr);
    // SQLite usually hands back a handle even when opening fails, and it must be closed. `db`
    // therefore takes it before the result is tested, and the error text is read from it.
    db.reset(opened);
    if (rc != SQLITE_OK) {
        return sqliteStatus(rc, db.get());
    }
    // sqliteStatus recognises a duplicate key by SQLITE_CONSTRAINT_UNIQUE, an extended code; with
    // plain codes a duplicate would be reported as FileSystemError.
    sqlite3_extended_result_codes(db.get(), 1);
    if (auto status = sqliteStatus(sqlite3_key(db.get(), password->data(), int(password->size())), db.get());
        !status.ok()) {
        return status;
    }
    std::string cipherVersion;
    if (auto status = queryText(db.get(), "PRAGMA cipher_version", cipherVersion); !status.ok()) {
        return status;
    }
    if (cipherVersion.empty()) {
        return notSqlCipher();
    }
    // These must follow the key and precede the first page read, because they decide how the key
    // is derived and how pages are decoded.
    if (auto status = execute(db.get(), CipherSettings); !status.ok()) {
        return status;
    }
    sqlite3_busy_timeout(db.get(), int(OperationLockWait.count()));
    return Status::success();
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
