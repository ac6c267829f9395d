// The operations on keys: setting and resetting where a view starts, key positions, re-reads by them and
// the duplicate test.
#include "FileAccess.h"
#include "PositionText.h"
#include "RecordOperations.h"

#include "kelvo/files/FileOperations.h"

namespace kelvo::files {

using detail::FileAccess;
using detail::report;

namespace {
// Returned for a file that is not open. It lacks the tag that decodePosition looks for, so handing
// it back to RESETkey or REGETkey is refused as InvalidPosition.
const RecordPosition BlankPosition(RecordPositionSize, ' ');
} // namespace

// Clears the starting place instead of storing one, and makes this key the one the view follows.
void SETkey(Key& key) {
    FileAccess::start(key).reset();
    FileAccess::viewKey(key.file()) = key.index();
    report(Status::success());
}

// Takes the value from the record buffer, at the field that is valueKey's component, and
// normalises it for `key`. That component must be a declared field of key's file, because the
// lookup result is used without a test.
void SETkeykey(Key& key, const Key& valueKey) {
    auto& file = key.file();
    const auto& declaration = file.declaration();
    auto component = *declaration.findField(valueKey.declaration().component);
    auto bytes = std::string_view(file.recordBytes())
                     .substr(declaration.fieldOffset(component), declaration.fields[component].width);
    // Record numbers start at 1, so (value, 0) stands before every entry of that value.
    FileAccess::start(key) = KeyPlace{declaration.normaliseKeyValue(key.index(), bytes), 0, true};
    FileAccess::viewKey(file) = key.index();
    report(Status::success());
}

void RESETkey(Key& key, std::string_view position) {
    auto contents = detail::decodePosition(position);
    // A position taken from another key is refused, since its value belongs to a different order.
    // A refusal leaves the start and the view key as they were.
    if (!contents || contents->key != key.index()) {
        report(Status::error(InvalidPosition));
        return;
    }
    FileAccess::start(key) = KeyPlace{contents->value, contents->number, true};
    FileAccess::viewKey(key.file()) = key.index();
    report(Status::success());
}

// Built from the record buffer as it stands, so key fields changed since the last read go into the
// position. The number is 0 when there is no current record.
RecordPosition POSITIONkey(Key& key) {
    auto& file = key.file();
    if (!detail::requireOpen(file)) {
        return BlankPosition;
    }
    report(Status::success());
    return detail::encodePosition(
        {key.index(), file.declaration().keyValue(key.index(), file.recordBytes()), FileAccess::current(file).number});
}

// The position may come from another key of the same file, as the record is found by its number
// alone.
void REGETkey(Key& key, std::string_view position) {
    detail::regetByPosition(key.file(), position);
}

bool DUPLICATEkey(Key& key) {
    auto& file = key.file();
    if (!detail::requireOpen(file)) {
        return false;
    }
    auto value = file.declaration().keyValue(key.index(), file.recordBytes());
    // Blank values are kept out of such a key, so they cannot collide and the driver is not asked.
    if (value.empty() && key.declaration().blanksNotEntered) {
        report(Status::success());
        return false;
    }
    bool held = false;
    // Passing the current number keeps a record from counting as its own duplicate. With no
    // current record it is 0, which excludes nothing because record numbers start at 1.
    auto status =
        FileAccess::connection(file)->holdsKeyValue(key.index(), value, FileAccess::current(file).number, held);
    report(status);
    // A failed lookup also returns false; the reported status tells it apart from a value that is
    // free.
    return status.ok() && held;
}

} // namespace kelvo::files
