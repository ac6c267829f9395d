// Keeping an SQLCipher register sound: rolling back a write cut off by a crash, rebuilding its keys from
// its records, checking its integrity and its key entries against its records, and reading it whole.
#include "SqlCipherMaintenance.h"

#include "ReadOrder.h"
#include "SqlCipherOpen.h"
#include "SqlCipherSchema.h"

#include <filesystem>
#include <map>
#include <unistd.h>
#include <utility>

namespace kelvo::files::detail {

namespace {
/// Records read per batch of a rebuild: enough that one statement serves many records, few enough that
/// the key values of a batch are small beside the file.
constexpr int RebuildBatch = 1000;

Status needsWriteAccess() {
    Status status = Status::error(FileSystemError);
    status.driverCode = std::to_string(SQLITE_READONLY_ROLLBACK);
    status.driverText = "a write to the register was cut off (its journal lies beside it); the register must be "
                        "opened once with write access to it and its folder, which rolls that write back";
    return status;
}

bool writable(const std::string& path) {
    auto folder = std::filesystem::path(path).parent_path();
    return ::access(path.c_str(), W_OK) == 0 && ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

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
/// The lines of SQLite's integrity check `pragma` that are not "ok", each as a problem.
Status integrityProblems(sqlite3* db, const std::string& pragma, std::vector<std::string>& problems) {
    StatementHandle integrity;
    if (auto status = prepare(db, pragma, integrity); !status.ok()) {
        return status;
    }
    StatementUse use(integrity.get());
    int rc;
    while ((rc = use.step()) == SQLITE_ROW) {
        if (auto line = std::string(use.blob(0)); line != "ok") {
            problems.push_back("integrity: " + line);
        }
    }
    return sqliteStatus(rc, db);
}
/// Every object in the file's schema against those the driver makes: an unknown one (a trigger, a view, a
/// table or an index of someone else's) or one whose definition differs is a problem.
Status checkSchema(sqlite3* db, const FileDeclaration& declaration, std::vector<std::string>& problems) {
    SqlCipherSchema schema(declaration);
    // Name -> type and definition; an empty definition is SQLite's own, not compared.
    std::map<std::string, std::pair<std::string, std::string>> made = {
        {"records", {"table", schema.createRecordsTable()}},
        {"kelvo_meta", {"table", schema.createMetaTable()}},
        {"sqlite_sequence", {"table", ""}},
        {"sqlite_autoindex_kelvo_meta_1", {"index", ""}},
    };
    for (std::size_t key = 0; key < declaration.keys.size(); ++key) {
        made[schema.indexName(key)] = {"index", schema.createIndex(key)};
    }
    StatementHandle objects;
    if (auto status = prepare(db, "SELECT type, name, sql FROM sqlite_master ORDER BY name", objects); !status.ok()) {
        return status;
    }
    StatementUse use(objects.get());
    int rc;
    while ((rc = use.step()) == SQLITE_ROW) {
        std::string type(use.blob(0));
        std::string name(use.blob(1));
        auto found = made.find(name);
        if (found == made.end()) {
            problems.push_back("schema: " + type + " " + name + " was not made by the register's driver");
        } else if (found->second.first != type ||
                   (!found->second.second.empty() && found->second.second != use.blob(2))) {
            problems.push_back("schema: " + type + " " + name + " is not the one the register's driver makes");
        }
    }
    return sqliteStatus(rc, db);
}
} // namespace

Status openForReading(const std::string& path, std::chrono::milliseconds lockWait, DatabaseHandle& db) {
    const auto cutOff = std::to_string(SQLITE_READONLY_ROLLBACK);
    auto status = openKeyed(path, false, true, db, lockWait);
    if (status.driverCode != cutOff) {
        return status;
    }
    db.reset();
    // Checked first: without write access to the folder the journal could be played back but not removed.
    if (!writable(path)) {
        return needsWriteAccess();
    }
    {
        // The read-write open's first read rolls the cut-off write back.
        DatabaseHandle writer;
        status = openKeyed(path, false, false, writer, lockWait);
        if (status.driverCode == cutOff) {
            return needsWriteAccess();
        }
        if (!status.ok()) {
            return status;
        }
    }
    return openKeyed(path, false, true, db, lockWait);
}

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
    if (auto status = integrityProblems(db, "PRAGMA integrity_check", problems); !status.ok()) {
        return status;
    }
    if (auto status = checkSchema(db, declaration, problems); !status.ok()) {
        return status;
    }
    SqlCipherSchema schema(declaration);
    StatementHandle records;
    if (auto status = prepare(db, schema.readStoredKeys(), records); !status.ok()) {
        return status;
    }
    StatementUse use(records.get());
    const auto fieldCount = int(declaration.fields.size());
    const auto keyCount = int(declaration.keys.size());
    std::string fields;
    int rc;
    // The whole file is read inside the caller's read transaction; a check is no interactive call.
    while ((rc = use.step()) == SQLITE_ROW) {
        auto record = "record " + std::to_string(use.integer(0)) + ": ";
        for (int i = 0; i < fieldCount; ++i) {
            const auto& field = declaration.fields[std::size_t(i)];
            if (auto size = use.blob(1 + i).size(); size > field.width) {
                problems.push_back(record + "field " + field.name + " holds " + std::to_string(size) +
                                   " bytes, its width is " + std::to_string(field.width));
            }
        }
        if (auto size = std::size_t(use.integer(1 + fieldCount + keyCount)); size > declaration.memoSize()) {
            problems.push_back(record + "memo " + (declaration.memo ? declaration.memo->name : "") + " holds " +
                               std::to_string(size) + " bytes, at most " + std::to_string(declaration.memoSize()));
        }
        schema.assembleFields(use, 1, fields);
        for (int key = 0; key < keyCount; ++key) {
            if (use.blob(1 + fieldCount + key) != declaration.keyValue(std::size_t(key), fields)) {
                problems.push_back(record + "its entry in key " + declaration.keys[std::size_t(key)].name +
                                   " does not match its fields");
            }
        }
    }
    return sqliteStatus(rc, db);
}

Status readEveryRecord(sqlite3* db, const FileDeclaration& declaration, const RecordSink& sink) {
    SqlCipherSchema schema(declaration);
    StatementHandle statement;
    if (auto status = prepare(db, schema.readEveryRecord(), statement); !status.ok()) {
        return status;
    }
    StatementUse use(statement.get());
    StoredRecord record;
    Status disorder;
    std::int64_t previous = 0;
    int rc;
    while ((rc = use.step()) == SQLITE_ROW) {
        schema.decodeRecord(use, false, record);
        if (auto status = checkNumberOrder(previous, record.number); !status.ok() && disorder.ok()) {
            disorder = status;
        }
        previous = record.number;
        if (auto status = sink(record); !status.ok()) {
            return status;
        }
    }
    if (auto status = sqliteStatus(rc, db); !status.ok()) {
        return status;
    }
    if (!disorder.ok()) {
        return disorder;
    }
    // A tree whose pages disagree (pages of an unfinished write in a copy taken without its journal) can
    // read in order and still leave records out; the structural check (the pages only, a fraction of the
    // pass) tells.
    std::vector<std::string> problems;
    if (auto status = integrityProblems(db, "PRAGMA quick_check(1)", problems); !status.ok()) {
        return status;
    }
    if (problems.empty()) {
        return Status::success();
    }
    // The check's first fault, without the "integrity: " and the name of the database it prefixes.
    std::string fault = problems.front().substr(problems.front().find(": ") + 2);
    if (fault.rfind("***", 0) == 0 && fault.find('\n') != std::string::npos) {
        fault.erase(0, fault.find('\n') + 1);
    }
    Status status = Status::error(FileSystemError);
    status.driverCode = std::to_string(SQLITE_CORRUPT);
    status.driverText = "the file is damaged: " + fault;
    return status;
}

} // namespace kelvo::files::detail
