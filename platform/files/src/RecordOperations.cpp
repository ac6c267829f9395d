// The operations on records: re-reads, reads by record number, add, put, delete and the change watch.
#include "RecordOperations.h"

#include "FileAccess.h"
#include "PositionText.h"
#include "ReadOrder.h"

#include "kelvo/files/FileOperations.h"

namespace kelvo::files {

using detail::FileAccess;
using detail::report;

namespace detail {

// Reports FileNotOpen itself, so a caller that gets false just returns; a second report there
// would replace or repeat the status.
bool requireOpen(FileInstance& file) {
    if (FileAccess::connection(file) == nullptr) {
        report(Status::error(FileNotOpen));
        return false;
    }
    return true;
}

namespace {
/// Reads record `number` into the buffers; a failure leaves no current record.
void readNumber(FileInstance& file, std::int64_t number) {
    // Read into a local record first, so a failed read leaves the instance's buffers as they were.
    StoredRecord record;
    auto status =
        number > 0 ? FileAccess::connection(file)->readByNumber(number, record) : Status::error(RecordNotAvailable);
    if (status.ok()) {
        FileAccess::load(file, record);
    } else {
        FileAccess::dropCurrent(file);
        // A failed read uses up the pending watch just as a successful load does, so it does not
        // carry over to a later record.
        FileAccess::watchPending(file) = false;
    }
    report(status);
}

/// 5 when the instance may not write, else nothing; 33 without a current record.
bool requireWritableCurrent(FileInstance& file) {
    // The order decides which error is reported: not open, then read-only, then no current record.
    if (!requireOpen(file)) {
        return false;
    }
    if (FileAccess::readOnly(file)) {
        report(Status::error(AccessDenied));
        return false;
    }
    if (FileAccess::current(file).number == 0) {
        report(Status::error(RecordNotAvailable));
        return false;
    }
    return true;
}
} // namespace

void regetByPosition(FileInstance& file, std::string_view position) {
    if (!requireOpen(file)) {
        return;
    }
    auto contents = decodePosition(position);
    // The read below uses only the record number, but a key index outside this declaration shows
    // that the position does not belong to it.
    if (!contents || contents->key >= file.declaration().keys.size()) {
        FileAccess::dropCurrent(file);
        report(Status::error(InvalidPosition));
        return;
    }
    // A position that names no stored record carries number 0, which readNumber turns into
    // RecordNotAvailable without asking the driver.
    readNumber(file, contents->number);
}

} // namespace detail

void REGETfile(FileInstance& file, std::string_view position) {
    detail::regetByPosition(file, position);
}

void GETfileptr(FileInstance& file, std::int64_t pointer) {
    if (detail::requireOpen(file)) {
        detail::readNumber(file, pointer);
    }
}

// Asks for a single record after the given number: with records 3, 7 and 12 stored, 7 leads to 12.
// To walk the file, a caller passes the number of the record it last got.
void NEXTfileptr(FileInstance& file, std::int64_t after) {
    if (!detail::requireOpen(file)) {
        return;
    }
    std::vector<StoredRecord> records;
    auto status = FileAccess::connection(file)->readInNumberOrder(after, 1, records);
    if (status.ok()) {
        // Checked before the load, so a record out of order ends the walk with the damage error
        // and does not reach the buffers.
        status = detail::checkNumberOrder(after, records);
    }
    // An empty result is a success for the driver; here it marks the end of the walk.
    if (status.ok() && records.empty()) {
        status = Status::error(RecordNotAvailable);
    }
    if (status.ok()) {
        FileAccess::load(file, records.front());
    } else {
        FileAccess::dropCurrent(file);
    }
    report(status);
}

// Only sets a flag. The next load moves it onto the record it reads, and PUTfile or DELETEfile
// then uses that record's change count.
void WATCHfile(FileInstance& file) {
    FileAccess::watchPending(file) = true;
    report(Status::success());
}

void ADDfile(FileInstance& file) {
    if (!detail::requireOpen(file)) {
        return;
    }
    if (FileAccess::readOnly(file)) {
        report(Status::error(AccessDenied));
        return;
    }
    std::int64_t number = 0;
    auto status = FileAccess::connection(file)->add(FileAccess::fromBuffers(file), number);
    if (status.ok()) {
        // The added record becomes current, unwatched and with a change count of 1, so it can be
        // put or deleted without reading it again. A failed add leaves the current record alone.
        FileAccess::setCurrent(file, {number, 1, false});
        FileAccess::touch(file);
    }
    report(status);
}

void PUTfile(FileInstance& file) {
    if (!detail::requireWritableCurrent(file)) {
        return;
    }
    auto& current = FileAccess::current(file);
    // A watched record is written with the change count it had when read, such as 4, as the
    // expected one; an unwatched record goes with no expectation.
    auto expected = current.watched ? std::optional<std::int64_t>(current.changes) : std::nullopt;
    std::int64_t changes = 0;
    auto status = FileAccess::connection(file)->put(current.number, expected, FileAccess::fromBuffers(file), changes);
    if (status.ok()) {
        // A copy, because current is a reference and the next line overwrites the old change count
        // that rememberTransactionWrite is given.
        const auto before = current;
        // With the new count, a second PUTfile of the same watched record expects its own last
        // write and not the state before it.
        current.changes = changes;
        detail::rememberTransactionWrite(file, before, FileAccess::currentMoves(file));
        FileAccess::touch(file);
    }
    report(status);
}

void DELETEfile(FileInstance& file) {
    if (!detail::requireWritableCurrent(file)) {
        return;
    }
    auto& current = FileAccess::current(file);
    auto expected = current.watched ? std::optional<std::int64_t>(current.changes) : std::nullopt;
    auto status = FileAccess::connection(file)->erase(current.number, expected);
    if (status.ok()) {
        // Both values are taken before dropCurrent, which acts on the state that current refers
        // to; afterwards the deleted record's number and count could no longer be handed on.
        const auto before = current;
        const auto movesBefore = FileAccess::currentMoves(file);
        FileAccess::dropCurrent(file);
        detail::rememberTransactionWrite(file, before, movesBefore);
        FileAccess::touch(file);
    }
    report(status);
}

} // namespace kelvo::files
