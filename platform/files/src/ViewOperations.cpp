// The operations on views: opening on the key set last, reading in key order (with read-ahead under quick
// scan, and the record after a place fetched with it inside a read transaction), positions and resets.
#include "FileAccess.h"
#include "PositionText.h"
#include "ReadOrder.h"
#include "RecordOperations.h"

#include "kelvo/files/FileOperations.h"

#include <algorithm>

namespace kelvo::files {

using detail::FileAccess;
using detail::report;

namespace {
/// Read-ahead under quick scan. A scan (the reads from one reposition on, in one direction) that starts from
/// a place (a reset to a position) is a page read: its first fetch is as large as the view's last such scan
/// read, so that a page costs one query of a page, whatever the page size. A scan from an end of the key may
/// be a single read (the first or the last record), so its first fetch is one record. Later fetches of a
/// scan double, up to LargestBatch. A view starts with batches of 32.
constexpr std::size_t LargestBatch = 128;

/// Ends the view's scan: drops what it read ahead and learns the scan's length for the next one.
void dropAhead(View& view) {
    FileAccess::ahead(view).clear();
    auto& scanned = FileAccess::scanReads(view);
    if (scanned > 1) {
        FileAccess::learnedBatch(view) = std::min(scanned, LargestBatch);
    }
    scanned = 0;
    FileAccess::nextBatch(view) = 0;
}

/// Whether the view's records read ahead serve its next read in `direction`: read that way, before the
/// instance's last write or quick-scan switch, and under quick scan or else in the read transaction running.
bool aheadServes(View& view, Direction direction, std::uint64_t transaction) {
    auto& file = view.file();
    if (FileAccess::aheadDirection(view) != direction ||
        FileAccess::aheadGeneration(view) != FileAccess::generation(file)) {
        return false;
    }
    return FileAccess::quickScan(file) || (transaction != 0 && FileAccess::aheadTransaction(view) == transaction);
}

/// How many records the next fetch from the driver asks for, learning the quick scan's batches.
std::size_t fetchLimit(View& view, bool fromPlace, bool pairedRead) {
    if (!FileAccess::quickScan(view.file())) {
        // The record at the place, read again, and the one the caller reads after it: one seek for both.
        return pairedRead ? 2 : 1;
    }
    auto& next = FileAccess::nextBatch(view);
    std::size_t limit = next;
    if (next == 0) {
        limit = fromPlace ? FileAccess::learnedBatch(view) : 1;
        next = fromPlace ? std::min(limit * 2, LargestBatch) : FileAccess::learnedBatch(view);
    } else {
        next = std::min(next * 2, LargestBatch);
    }
    ++FileAccess::scanReads(view);
    return limit;
}

/// Fetches the next record in `direction` into `record`, from what was read ahead or from the driver.
Status fetch(View& view, Direction direction, StoredRecord& record) {
    auto& file = view.file();
    auto& ahead = FileAccess::ahead(view);
    auto* connection = FileAccess::connection(file);
    // Under quick scan what was read ahead serves across transactions; joining one here would start it early.
    const std::uint64_t transaction = FileAccess::quickScan(file) ? 0 : connection->joinReadTransaction();
    if (!aheadServes(view, direction, transaction)) {
        dropAhead(view);
    }
    if (!ahead.empty()) {
        record = std::move(ahead.front());
        ahead.pop_front();
        if (FileAccess::quickScan(file)) {
            ++FileAccess::scanReads(view);
        }
        return Status::success();
    }
    const auto& cursor = FileAccess::cursor(view);
    std::optional<KeyPlace> from = cursor.place;
    if (from) {
        from->inclusive = direction == Direction::Forward ? cursor.inclusiveForward : cursor.inclusiveBackward;
    }
    // A read that includes its place (just after a reset) re-reads a record known before; the record after
    // it, fetched with it, stays valid for as long as the read transaction shows the same state of the file.
    const bool pairedRead = from && from->inclusive && transaction != 0;
    std::vector<StoredRecord> records;
    const auto& keyName = file.declaration().keys[FileAccess::key(view)].name;
    auto status = connection->readByKey(FileAccess::key(view), direction, from,
                                        fetchLimit(view, bool(from), pairedRead), records);
    if (status.ok()) {
        status = detail::checkKeyOrder(keyName, direction, from, records);
    }
    if (!status.ok() && pairedRead && !records.empty()) {
        // The fault lies with the record after the one asked for, or may: that record is read again on its
        // own, so that its read, not this one, meets the fault.
        records.resize(1);
        status = detail::checkKeyOrder(keyName, direction, from, records);
    }
    if (!status.ok()) {
        return status;
    }
    if (records.empty()) {
        return Status::error(RecordNotAvailable);
    }
    record = std::move(records.front());
    for (std::size_t i = 1; i < records.size(); ++i) {
        ahead.push_back(std::move(records[i]));
    }
    FileAccess::aheadDirection(view) = direction;
    FileAccess::aheadGeneration(view) = FileAccess::generation(file);
    FileAccess::aheadTransaction(view) = transaction;
    return Status::success();
}

void read(View& view, Direction direction) {
    auto& file = view.file();
    if (!FileAccess::isOpen(view) || !detail::requireOpen(file)) {
        report(Status::error(FileNotOpen));
        return;
    }
    StoredRecord record;
    auto status = fetch(view, direction, record);
    if (!status.ok()) {
        FileAccess::dropCurrent(file);
        FileAccess::watchPending(file) = false;
        auto& cursor = FileAccess::cursor(view);
        // At an end the record read last is still there to read back the other way.
        if (status.code == RecordNotAvailable && cursor.place) {
            (direction == Direction::Forward ? cursor.inclusiveBackward : cursor.inclusiveForward) = true;
        }
        report(status);
        return;
    }
    KeyPlace place{record.keyValue, record.number, false};
    FileAccess::cursor(view) = {place, false, false};
    FileAccess::lastRead(view) = std::move(place);
    FileAccess::load(file, record);
    report(Status::success());
}
} // namespace

View::~View() {
    if (open_) {
        --detail::FileAccess::openViews(*file_);
    }
}

void OPENfile(View& view, int openMode) {
    auto& file = view.file();
    if (openMode != ViewOpenMode) {
        report(Status::error(InvalidAccessMode));
        return;
    }
    if (FileAccess::isOpen(view)) {
        report(Status::error(FileAlreadyOpen));
        return;
    }
    if (!detail::requireOpen(file)) {
        return;
    }
    // A view opened before any key was set reads the first key from its start.
    auto key = FileAccess::viewKey(file).value_or(0);
    if (key >= file.declaration().keys.size()) {
        report(Status::error(InvalidRecordDeclaration));
        return;
    }
    const auto& start = FileAccess::start(file.key(key));
    FileAccess::key(view) = key;
    FileAccess::cursor(view) = {start, start.has_value(), start.has_value()};
    FileAccess::lastRead(view).reset();
    dropAhead(view);
    FileAccess::isOpen(view) = true;
    ++FileAccess::openViews(file);
    report(Status::success());
}

void CLOSEfile(View& view) {
    if (FileAccess::isOpen(view)) {
        FileAccess::isOpen(view) = false;
        --FileAccess::openViews(view.file());
        dropAhead(view);
    }
    report(Status::success());
}

void NEXTfile(View& view) {
    read(view, Direction::Forward);
}

void PREVIOUSfile(View& view) {
    read(view, Direction::Backward);
}

RecordPosition POSITIONfile(View& view) {
    const auto& last = FileAccess::lastRead(view);
    if (!FileAccess::isOpen(view) || !last) {
        report(Status::error(FileAccess::isOpen(view) ? RecordNotAvailable : FileNotOpen));
        return RecordPosition(RecordPositionSize, ' ');
    }
    report(Status::success());
    return detail::encodePosition({FileAccess::key(view), last->value, last->number});
}

void RESETfile(View& view, std::string_view position) {
    if (!FileAccess::isOpen(view)) {
        report(Status::error(FileNotOpen));
        return;
    }
    auto contents = detail::decodePosition(position);
    if (!contents || contents->key != FileAccess::key(view)) {
        report(Status::error(InvalidPosition));
        return;
    }
    FileAccess::cursor(view) = {KeyPlace{contents->value, contents->number, true}, true, true};
    dropAhead(view);
    report(Status::success());
}

void REGETfile(View& view, std::string_view position) {
    detail::regetByPosition(view.file(), position);
}

void WATCHfile(View& view) {
    WATCHfile(view.file());
}

} // namespace kelvo::files
