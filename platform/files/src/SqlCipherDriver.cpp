// The SQLCipher record file driver: opening, creating and rebuilding registers.
#include "kelvo/files/SqlCipherDriver.h"

#include "SqlCipherConnection.h"
#include "SqlCipherMaintenance.h"
#include "SqlCipherOpen.h"
#include "SqlCipherSchema.h"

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

class SqlCipherDriver final : public RecordFileDriver {
public:
    [[nodiscard]] std::string fileName(const FileDeclaration& declaration) const override {
        return declaration.path.empty() ? declaration.name + ".RFD" : declaration.path;
    }

    [[nodiscard]] Status open(const FileDeclaration& declaration, const OpenRequest& request,
                              std::unique_ptr<DriverConnection>& connection) override {
        auto path = fileName(declaration);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return Status::error(FileNotFound);
        }
        DatabaseHandle db;
        auto opened = request.readOnly ? openForReading(path, request.lockWait, db)
                                       : openKeyed(path, false, false, db, request.lockWait);
        if (!opened.ok()) {
            return opened;
        }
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
        connection = std::make_unique<SqlCipherConnection>(declaration, std::move(db));
        return Status::success();
    }

    [[nodiscard]] Status create(const FileDeclaration& declaration) override {
        auto path = fileName(declaration);
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            return Status::error(FileAlreadyExists);
        }
        // Built under a name of its own and linked into place at the end, so that no half-built register
        // is ever seen under the real name and an existing file is never overwritten.
        auto building = path + ".new-" + std::to_string(::getpid());
        std::filesystem::remove(building, error);
        auto status = buildEmpty(declaration, building);
        if (status.ok() && ::link(building.c_str(), path.c_str()) != 0) {
            status = errno == EEXIST ? Status::error(FileAlreadyExists) : fileSystemStatus(errno, "link " + path);
        }
        std::filesystem::remove(building, error);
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
        if (auto status = execute(db.get(), "BEGIN EXCLUSIVE"); !status.ok()) {
            return status;
        }
        auto status = rebuildKeys(db.get(), declaration);
        if (status.ok()) {
            status = execute(db.get(), "COMMIT");
        }
        if (sqlite3_get_autocommit(db.get()) == 0) {
            (void)execute(db.get(), "ROLLBACK");
        }
        return status;
    }

    [[nodiscard]] Status check(const FileDeclaration& declaration, std::vector<std::string>& problems) override {
        auto path = fileName(declaration);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return Status::error(FileNotFound);
        }
        DatabaseHandle db;
        if (auto status = openForReading(path, OperationLockWait, db); !status.ok()) {
            return status;
        }
        if (auto status = checkRegister(db.get(), declaration, true); !status.ok()) {
            if (status.code != KeyFileMustBeRebuilt) {
                return status;
            }
            problems.push_back("keys: " + status.driverText);
        }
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
            status = readEveryRecord(db.get(), declaration, sink);
        }
        (void)execute(db.get(), "ROLLBACK");
        return status;
    }

private:
    static Status buildEmpty(const FileDeclaration& declaration, const std::string& path) {
        DatabaseHandle db;
        if (auto status = openKeyed(path, true, false, db); !status.ok()) {
            return status;
        }
        SqlCipherSchema schema(declaration);
        if (auto status = execute(db.get(), "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; BEGIN;" +
                                                schema.createTables());
            !status.ok()) {
            return status;
        }
        StatementHandle meta;
        if (auto status = prepare(db.get(), schema.insertMeta(), meta); !status.ok()) {
            return status;
        }
        {
            StatementUse use(meta.get());
            auto layout = declaration.layoutText();
            sqlite3_bind_text(meta.get(), 1, layout.c_str(), int(layout.size()), SQLITE_TRANSIENT);
            if (auto status = sqliteStatus(use.step(), db.get()); !status.ok()) {
                return status;
            }
        }
        meta.reset();
        return execute(db.get(), "COMMIT");
    }
};

} // namespace

RecordFileDriver& sqlCipherDriver() {
    static SqlCipherDriver driver;
    return driver;
}

} // namespace kelvo::files
