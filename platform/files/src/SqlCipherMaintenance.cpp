// Keeping an SQLCipher register sound: rebuilding its keys from its records, and checking its integrity
// and its key entries against its records.
#include "SqlCipherMaintenance.h"

#include "SqlCipherSchema.h"

#include <utility>

namespace kelvo::files::detail {

namespace {
/// Records read per batch of a rebuild: enough that one statement serves many records, few enough that
/// the key values of a batch are small beside the file.
constexpr int RebuildBatch = 1000;

/// Recomputes the stored key values of every record from its fields, in batches by record number. Each
/// batch is read to the end before its updates write, so that no read steps over rows being changed.
Status rewriteKeyValues(sqlite3* db, const FileDeclaration& declaration, const SqlCipherSchema& schema) {
    StatementHandle read;
    StatementHandle update;
    if (auto status = prepare(db, schema.readFieldsInNumberOrder(), read); !status.ok()) {
        return status;
    }
    if (auto status = prepare(db, schema.updateKeyValues(), update); !status.ok()) {
        return status;
    }
    std::vector<std::pair<std::int64_t, std::vector<std::string>>> batch;
    std::string fields;
    std::int64_t after = 0;
    for (;;) {
        batch.clear();
        {
            StatementUse reading(read.get());
            reading.bindInt(1, after);
            reading.bindInt(2, RebuildBatch);
            int rc;
            while ((rc = reading.step()) == SQLITE_ROW) {
                schema.assembleFields(reading, 1, fields);
                auto& [number, values] = batch.emplace_back(reading.integer(0), std::vector<std::string>{});
                values.reserve(declaration.keys.size());
                for (std::size_t key = 0; key < declaration.keys.size(); ++key) {
                    values.push_back(declaration.keyValue(key, fields));
                }
                after = number;
            }
            if (auto status = sqliteStatus(rc, db); !status.ok()) {
                return status;
            }
        }
        for (const auto& [number, values] : batch) {
            StatementUse updating(update.get());
            int parameter = 1;
            for (const auto& value : values) {
                updating.bindBlob(parameter++, value);
            }
            updating.bindInt(parameter, number);
            if (auto status = sqliteStatus(updating.step(), db); !status.ok()) {
                return status;
            }
        }
        if (batch.size() < std::size_t(RebuildBatch)) {
            return Status::success();
        }
    }
}
} // namespace

/// Rebuilds the key columns of every record and the key indexes, inside the caller's transaction.
Status rebuildKeys(sqlite3* db, const FileDeclaration& declaration) {
    SqlCipherSchema schema(declaration);
    for (std::size_t key = 0; key < declaration.keys.size(); ++key) {
        if (auto status = execute(db, "DROP INDEX IF EXISTS \"" + schema.indexName(key) + "\""); !status.ok()) {
            return status;
        }
    }
    if (!declaration.keys.empty()) {
        if (auto status = rewriteKeyValues(db, declaration, schema); !status.ok()) {
            return status;
        }
    }
    for (std::size_t key = 0; key < declaration.keys.size(); ++key) {
        if (auto status = execute(db, schema.createIndex(key)); !status.ok()) {
            return status;
        }
    }
    return execute(db, "UPDATE kelvo_meta SET value = 'valid' WHERE name = 'keys'");
}

/// SQLite's integrity check, then every record's stored key values against its fields.
Status checkContents(sqlite3* db, const FileDeclaration& declaration, std::vector<std::string>& problems) {
    StatementHandle integrity;
    if (auto status = prepare(db, "PRAGMA integrity_check", integrity); !status.ok()) {
        return status;
    }
    {
        StatementUse use(integrity.get());
        int rc;
        while ((rc = use.step()) == SQLITE_ROW) {
            if (auto line = std::string(use.blob(0)); line != "ok") {
                problems.push_back("integrity: " + line);
            }
        }
        if (auto status = sqliteStatus(rc, db); !status.ok()) {
            return status;
        }
    }
    SqlCipherSchema schema(declaration);
    StatementHandle records;
    if (auto status = prepare(db, schema.readStoredKeys(), records); !status.ok()) {
        return status;
    }
    StatementUse use(records.get());
    std::string fields;
    int rc;
    // The whole file is read inside the caller's read transaction; a check is no interactive call.
    while ((rc = use.step()) == SQLITE_ROW) {
        schema.assembleFields(use, 1, fields);
        for (std::size_t key = 0; key < declaration.keys.size(); ++key) {
            auto stored = use.blob(int(1 + declaration.fields.size() + key));
            if (stored != declaration.keyValue(key, fields)) {
                problems.push_back("record " + std::to_string(use.integer(0)) + ": its entry in key " +
                                   declaration.keys[key].name + " does not match its fields");
            }
        }
    }
    return sqliteStatus(rc, db);
}

} // namespace kelvo::files::detail
