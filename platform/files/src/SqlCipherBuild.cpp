// Building a new SQLCipher register with its records.
#include "SqlCipherBuild.h"

#include "SqlCipherConnection.h"
#include "SqlCipherOpen.h"
#include "SqlCipherSchema.h"

namespace kelvo::files::detail {

namespace {
Status recordTooLarge(const FileDeclaration& declaration, const StoredRecord& record) {
    Status status = Status::error(InvalidRecordDeclaration);
    status.driverText = record.fields.size() != declaration.recordSize()
                            ? "the record is not " + std::to_string(declaration.recordSize()) + " bytes"
                            : "the memo holds " + std::to_string(record.memo.size()) + " bytes, at most " +
                                  std::to_string(declaration.memoSize());
    return status;
}

Status writeMeta(sqlite3* db, const FileDeclaration& declaration, const SqlCipherSchema& schema) {
    StatementHandle meta;
    if (auto status = prepare(db, schema.insertMeta(), meta); !status.ok()) {
        return status;
    }
    StatementUse use(meta.get());
    auto layout = declaration.layoutText();
    sqlite3_bind_text(meta.get(), 1, layout.c_str(), int(layout.size()), SQLITE_TRANSIENT);
    return sqliteStatus(use.step(), db);
}

/// Adds the records of `source` through the connection's own insert.
Status addRecords(const FileDeclaration& declaration, SqlCipherConnection& connection, const RecordSource& source,
                  std::int64_t& failedRecord) {
    StoredRecord record;
    std::int64_t number = 0;
    for (std::int64_t ordinal = 1; source(record); ++ordinal) {
        auto status = record.fields.size() == declaration.recordSize() && record.memo.size() <= declaration.memoSize()
                          ? connection.add(record, number)
                          : recordTooLarge(declaration, record);
        if (!status.ok()) {
            failedRecord = ordinal;
            return status;
        }
    }
    return Status::success();
}

/// The key indexes, made after the rows; a unique one that the rows break names the first record at fault.
Status createIndexes(sqlite3* db, const FileDeclaration& declaration, const SqlCipherSchema& schema,
                     std::int64_t& failedRecord) {
    for (std::size_t key = 0; key < declaration.keys.size(); ++key) {
        auto status = execute(db, schema.createIndex(key));
        if (status.code == CreatesDuplicateKey) {
            StatementHandle query;
            if (prepare(db, schema.firstDuplicate(key), query).ok()) {
                StatementUse use(query.get());
                failedRecord = use.step() == SQLITE_ROW ? use.integer(0) : 0;
            }
        }
        if (!status.ok()) {
            return status;
        }
    }
    return Status::success();
}
} // namespace

Status buildRegister(const FileDeclaration& declaration, const std::string& path, const RecordSource& source,
                     std::int64_t& failedRecord) {
    failedRecord = 0;
    DatabaseHandle db;
    if (auto status = openKeyed(path, true, false, db); !status.ok()) {
        return status;
    }
    sqlite3* raw = db.get();
    SqlCipherSchema schema(declaration);
    // Every page is new, so a journal would hold nothing: it is kept in memory, and a build cut off leaves
    // only its work file, which the caller (or the next create) removes.
    if (auto status = execute(raw, "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = FULL; PRAGMA cache_size = -" +
                                       std::to_string(BuildCacheKiB) + "; BEGIN; " + schema.createRecordsTable() +
                                       "; " + schema.createMetaTable());
        !status.ok()) {
        return status;
    }
    if (auto status = writeMeta(raw, declaration, schema); !status.ok()) {
        return status;
    }
    // The connection's insert binds a record as every later write does; `raw` stays valid while it lives.
    SqlCipherConnection connection(declaration, std::move(db));
    if (auto status = addRecords(declaration, connection, source, failedRecord); !status.ok()) {
        return status;
    }
    if (auto status = createIndexes(raw, declaration, schema, failedRecord); !status.ok()) {
        return status;
    }
    return execute(raw, "COMMIT");
}

} // namespace kelvo::files::detail
