// The SQLCipher record file driver: opening, creating and rebuilding registers.
#include "kelvo/files/SqlCipherDriver.h"

#include "SqlCipherBuild.h"
#include "SqlCipherConnection.h"
#include "SqlCipherMaintenance.h"
#include "SqlCipherOpen.h"
#include "SqlCipherSchema.h"
#include "WorkFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace kelvo::files {

namespace {

using namespace detail;

Status fileSystemStatus(int error, const std::string& what) {
    Status status = Status::error(FileSystemError);
    status.driverCode = std::to_string(error);
    status.driverText = what + ": " + std::strerror(error);
    return status;
}

// Holds no state of its own: each operation opens its own database handle, which closes on every
// return path unless `open` hands it to a connection.
class SqlCipherDriver final : public RecordFileDriver {
public:
    [[nodiscard]] std::string fileName(const FileDeclaration& declaration) const override {
        // Without a path the name is relative to the working directory: "orders" gives
        // "orders.RFD".
        return declaration.path.empty() ? declaration.name + ".RFD" : declaration.path;
    }

    [[nodiscard]] Status open(const FileDeclaration& declaration, const OpenRequest& request,
                              std::unique_ptr<DriverConnection>& connection) override {
        auto path = fileName(declaration);
        std::error_code error;
        // With an error_code a failed lookup returns false instead of throwing, so a directory or
        // an unreachable path also ends as FileNotFound.
        if (!std::filesystem::is_regular_file(path, error)) {
            return Status::error(FileNotFound);
        }
        DatabaseHandle db;
        // Even a read-only request may write once: `openForReading` rolls back a cut-off write
        // through a brief read-write open, if access allows.
        auto opened = request.readOnly ? openForReading(path, request.lockWait, db)
                                       : openKeyed(path, false, false, db, request.lockWait);
        if (!opened.ok()) {
            return opened;
        }
        // The register check waits for locks as long as the caller asked; afterwards the timeout
        // goes to OperationLockWait, the value that the connection's `begin` and `commit` also
        // restore.
        sqlite3_busy_timeout(db.get(), int(request.lockWait.count()));
        if (auto status = checkRegister(db.get(), declaration, true); !status.ok()) {
            return status;
        }
        if (!request.readOnly) {
            // Several stations may share the register, also over a shared folder: no WAL.
            if (auto status = execute(db.get(), "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL");
                !status.ok()) {
                return status;
            }
        }
        sqlite3_busy_timeout(db.get(), int(OperationLockWait.count()));
        // The connection keeps a reference to `declaration`, not a copy, so the declaration must
        // outlive it.
        connection = std::make_unique<SqlCipherConnection>(declaration, std::move(db));
        return Status::success();
    }

    [[nodiscard]] Status create(const FileDeclaration& declaration, const RecordSource& source,
                                std::int64_t& failedRecord) override {
        failedRecord = 0;
        auto path = fileName(declaration);
        std::error_code error;
        for (const auto& left : abandonedWorkFiles(path)) {
            std::filesystem::remove(left, error);
        }
        // Only saves a needless build: another station may still create the file meanwhile, which
        // the EEXIST from `link` catches.
        if (std::filesystem::exists(path, error)) {
            return Status::error(FileAlreadyExists);
        }
        // Built under a hidden name of its own and linked into place at the end, so that no half-built
        // register is ever seen under the real name and an existing file is never overwritten.
        auto building = workFile(path);
        std::filesystem::remove(building, error);
        auto status = buildRegister(declaration, building, source, failedRecord);
        // `buildRegister` has committed and closed its database by now, so the name appears on a
        // finished file. Unlike a rename, `link` fails when the target exists.
        if (status.ok() && ::link(building.c_str(), path.c_str()) != 0) {
            status = errno == EEXIST ? Status::error(FileAlreadyExists) : fileSystemStatus(errno, "link " + path);
        }
        // After a successful link this drops only the second name and the data stays under `path`;
        // after a failure it deletes the partial build.
        std::filesystem::remove(building, error);
        std::filesystem::remove(building + "-journal", error);
        return status;
    }

    [[nodiscard]] Status build(const FileDeclaration& declaration) override {
        auto path = fileName(declaration);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return Status::error(FileNotFound);
        }
        DatabaseHandle db;
        if (auto status = openKeyed(path, false, false, db); !status.ok()) {
            return status;
        }
        if (auto status = checkRegister(db.get(), declaration, false); !status.ok()) {
            return status;
        }
        // Keeps other stations out while the indexes are dropped and the key values rewritten.
        if (auto status = execute(db.get(), "BEGIN EXCLUSIVE"); !status.ok()) {
            return status;
        }
        auto status = rebuildKeys(db.get(), declaration);
        if (status.ok()) {
            status = execute(db.get(), "COMMIT");
        }
        // Still in a transaction when the rebuild or the COMMIT failed; rolling back restores the
        // old indexes and key values. SQLite may already have rolled back by itself, hence the
        // test.
        if (sqlite3_get_autocommit(db.get()) == 0) {
            (void)execute(db.get(), "ROLLBACK");
        }
        return status;
    }

    [[nodiscard]] Status check(const FileDeclaration& declaration, std::vector<std::string>& problems) override {
        auto path = fileName(declaration);
        // Listed before the file is looked for, so leftovers are reported even when the result is
        // FileNotFound.
        for (const auto& left : abandonedWorkFiles(path)) {
            problems.push_back("work file " + left.filename().string() +
                               " was left by a create that did not finish; the next create removes it");
        }
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return Status::error(FileNotFound);
        }
        DatabaseHandle db;
        if (auto status = openForReading(path, OperationLockWait, db); !status.ok()) {
            return status;
        }
        if (auto status = checkRegister(db.get(), declaration, true); !status.ok()) {
            // Keys that need a rebuild are a finding, not an obstacle: the contents are still
            // checked. Other failures end the check.
            if (status.code != KeyFileMustBeRebuilt) {
                return status;
            }
            problems.push_back("keys: " + status.driverText);
        }
        // Lets the integrity, schema and key checks all see one snapshot.
        if (auto status = execute(db.get(), "BEGIN"); !status.ok()) {
            return status;
        }
        auto status = checkContents(db.get(), declaration, problems);
        (void)execute(db.get(), "ROLLBACK");
        return status;
    }

    [[nodiscard]] Status readAll(const FileDeclaration& declaration, const RecordSink& sink) override {
        auto path = fileName(declaration);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return Status::error(FileNotFound);
        }
        DatabaseHandle db;
        if (auto status = openForReading(path, OperationLockWait, db); !status.ok()) {
            return status;
        }
        // One read transaction from the layout check to the last record: one snapshot.
        if (auto status = execute(db.get(), "BEGIN"); !status.ok()) {
            return status;
        }
        auto status = checkRegister(db.get(), declaration, false);
        if (status.ok()) {
            // Records reach the sink as they are read, while the page check runs after the last
            // one, so on failure the sink may already hold some or all of them.
            status = readEveryRecord(db.get(), declaration, sink);
        }
        (void)execute(db.get(), "ROLLBACK");
        return status;
    }
};

} // namespace

// Constructed once, at the first call, even if several threads arrive together.
RecordFileDriver& sqlCipherDriver() {
    static SqlCipherDriver driver;
    return driver;
}

} // namespace kelvo::files
