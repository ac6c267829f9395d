// Keeping an SQLCipher register sound: rebuilding its keys from its records, and checking its integrity
// and its key entries against its records.
#include "SqlCipherMaintenance.h"

#include "SqlCipherSchema.h"

namespace kelvo::files::detail {

/// Rebuilds the key columns of every record and the key indexes, inside the caller's transaction.
Status rebuildKeys(sqlite3* db, const FileDeclaration& declaration) {
    SqlCipherSchema schema(declaration);
    for (std::size_t key = 0; key < declaration.keys.size(); ++key) {
        if (auto status = execute(db, "DROP INDEX IF EXISTS \"" + schema.indexName(key) + "\""); !status.ok()) {
            return status;
        }
    }
    if (!declaration.keys.empty()) {
        StatementHandle read;
        StatementHandle update;
        if (auto status = prepare(db, schema.readInNumberOrder(), read); !status.ok()) {
            return status;
        }
        if (auto status = prepare(db, schema.updateKeyValues(), update); !status.ok()) {
            return status;
        }
        std::int64_t after = 0;
        for (;;) {
            StatementUse reading(read.get());
            reading.bindInt(1, after);
            reading.bindInt(2, 1);
            int rc = reading.step();
            if (rc == SQLITE_DONE) {
                break;
            }
            if (rc != SQLITE_ROW) {
                return sqliteStatus(rc, db);
            }
            // One record per pass keeps no statement stepping while the update writes.
            std::string fields(declaration.recordSize(), ' ');
            std::size_t offset = 0;
            for (std::size_t i = 0; i < declaration.fields.size(); ++i) {
                auto bytes = reading.blob(int(2 + i)).substr(0, declaration.fields[i].width);
                fields.replace(offset, bytes.size(), bytes);
                offset += declaration.fields[i].width;
            }
            after = reading.integer(0);
            StatementUse updating(update.get());
            int parameter = 1;
            for (std::size_t key = 0; key < declaration.keys.size(); ++key) {
                updating.bindBlob(parameter++, declaration.keyValue(key, fields));
            }
            updating.bindInt(parameter, after);
            if (auto status = sqliteStatus(updating.step(), db); !status.ok()) {
                return status;
            }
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
    std::string sql = "SELECT recno";
    for (const auto& field : declaration.fields) {
        sql += ", \"f_" + field.name + "\"";
    }
    for (const auto& key : declaration.keys) {
        sql += ", \"k_" + key.name + "\"";
    }
    StatementHandle records;
    if (auto status = prepare(db, sql + " FROM records ORDER BY recno", records); !status.ok()) {
        return status;
    }
    StatementUse use(records.get());
    int rc;
    // The whole file is read inside the caller's read transaction; a check is no interactive call.
    while ((rc = use.step()) == SQLITE_ROW) {
        std::string fields(declaration.recordSize(), ' ');
        std::size_t offset = 0;
        for (std::size_t i = 0; i < declaration.fields.size(); ++i) {
            auto bytes = use.blob(int(1 + i)).substr(0, declaration.fields[i].width);
            fields.replace(offset, bytes.size(), bytes);
            offset += declaration.fields[i].width;
        }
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
