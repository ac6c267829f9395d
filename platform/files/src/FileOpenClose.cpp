// Opening, closing, creating, rebuilding and naming files, and the driver options.
#include "FileAccess.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/text/Ascii.h"

#include <algorithm>
#include <charconv>

namespace kelvo::files {

using detail::FileAccess;
using detail::report;

namespace {
/// How long an open waits for a lock held elsewhere unless "Recover=" asked for longer.
constexpr std::chrono::milliseconds DefaultOpenWait{1000};

// Turns the text from problem() into a status, with the text kept as the driver text so that the
// caller can see which part of the declaration was refused.
Status declarationProblem(const FileDeclaration& declaration) {
    auto problem = declaration.problem();
    if (problem.empty()) {
        return Status::success();
    }
    Status status = Status::error(InvalidRecordDeclaration);
    status.driverText = problem;
    return status;
}
} // namespace

// Reports exactly one status on each path, and the first check that fails decides which. The
// instance changes its connection, access mode and current record only when the driver's open
// succeeds.
void OPENfile(FileInstance& file, int accessMode) {
    if (file.isOpen()) {
        report(Status::error(FileAlreadyOpen));
        return;
    }
    if (accessMode != ReadWriteDenyNone && accessMode != ReadOnlyDenyNone) {
        report(Status::error(InvalidAccessMode));
        return;
    }
    if (auto status = declarationProblem(file.declaration()); !status.ok()) {
        report(status);
        return;
    }
    // A reference to the wait that SENDfile stored. The larger of it and the default is used:
    // "Recover=30" waits up to 30 seconds, while "Recover=0" still waits one second.
    auto& wait = FileAccess::nextOpenWait(file);
    OpenRequest request{accessMode == ReadOnlyDenyNone, std::max(wait, DefaultOpenWait)};
    // The wait serves one attempt, even if the driver then fails. It has to be reset after the
    // request is built, since the request reads it through the same reference.
    wait = std::chrono::milliseconds{0};
    std::unique_ptr<DriverConnection> connection;
    auto status = FileAccess::driver(file).open(file.declaration(), request, connection);
    if (status.ok()) {
        FileAccess::attach(file, std::move(connection));
        // ADDfile, PUTfile and DELETEfile look at this flag to refuse writes before they reach the
        // driver.
        FileAccess::readOnly(file) = request.readOnly;
        FileAccess::dropCurrent(file);
        FileAccess::touch(file);
    }
    report(status);
}

// Reports success also for a file that is not open, and whatever the rollback returns.
void CLOSEfile(FileInstance& file) {
    // An unfinished transaction is rolled back while the connection is still attached; after the
    // detach it can no longer be reached from here.
    if (auto* connection = FileAccess::connection(file); connection != nullptr && connection->inTransaction()) {
        (void)connection->rollback();
    }
    FileAccess::detach(file);
    FileAccess::dropCurrent(file);
    // Otherwise a WATCHfile from before the close would apply to the first record read after the
    // next open.
    FileAccess::watchPending(file) = false;
    FileAccess::touch(file);
    report(Status::success());
}

void CREATEfile(FileInstance& file) {
    if (auto status = declarationProblem(file.declaration()); !status.ok()) {
        report(status);
        return;
    }
    // The supplier returns false at once and so hands over no record. The driver's call needs
    // somewhere to put a failed record's number, which is not used here.
    std::int64_t failedRecord = 0;
    report(FileAccess::driver(file).create(
        file.declaration(), [](StoredRecord& /*record*/) { return false; }, failedRecord));
}

void BUILDfile(FileInstance& file) {
    if (auto status = declarationProblem(file.declaration()); !status.ok()) {
        report(status);
        return;
    }
    report(FileAccess::driver(file).build(file.declaration()));
}

std::string NAMEfile(const FileInstance& file) {
    report(Status::success());
    return FileAccess::driver(file).fileName(file.declaration());
}

// Takes "name=value", with the name in any case, and returns the setting now in force, or an empty
// text with InvalidDriverOption. An option without "=" gets an empty value, which neither name
// accepts.
std::string SENDfile(FileInstance& file, std::string_view option) {
    auto equals = option.find('=');
    auto name = option.substr(0, equals);
    auto value = equals == std::string_view::npos ? std::string_view{} : option.substr(equals + 1);
    if (text::equalIgnoringAsciiCase(name, "QUICKSCAN") &&
        (text::equalIgnoringAsciiCase(value, "on") || text::equalIgnoringAsciiCase(value, "off"))) {
        FileAccess::quickScan(file) = text::equalIgnoringAsciiCase(value, "on");
        FileAccess::touch(file);
        report(Status::success());
        return FileAccess::quickScan(file) ? "on" : "off";
    }
    // The whole value must be a number: for "15s" the parse stops before the "s", so end differs
    // from the value's end and the option is refused. So are an empty value and anything outside 0
    // to 3600.
    int seconds = -1;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (text::equalIgnoringAsciiCase(name, "Recover") && error == std::errc{} && end == value.data() + value.size() &&
        seconds >= 0 && seconds <= 3600) {
        // Kept for the next open only; a connection that is already open is not affected.
        FileAccess::nextOpenWait(file) = std::chrono::seconds(seconds);
        report(Status::success());
        return std::to_string(seconds);
    }
    report(Status::error(InvalidDriverOption));
    return {};
}

} // namespace kelvo::files
