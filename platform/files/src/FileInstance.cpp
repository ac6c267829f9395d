// File instances: their buffers and keys, and closing on destruction.
#include "kelvo/files/FileInstance.h"

#include "FileAccess.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/SqlCipherDriver.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace kelvo::files {

RecordFileDriver& defaultRecordFileDriver() {
    return sqlCipherDriver();
}

// A key holds its instance and an index, and finds its declaration through them on each call.
const KeyDeclaration& Key::declaration() const {
    return file_->declaration().keys[index_];
}

// Remembers the creating thread for assertOwningThread and allocates at least one byte per buffer,
// even where the declared size is zero.
FileInstance::FileInstance(const FileDeclaration& declaration, RecordFileDriver& driver)
    : declaration_(declaration), driver_(driver), owner_(std::this_thread::get_id()),
      record_(std::make_unique<char[]>(std::max<std::size_t>(declaration.recordSize(), 1))),
      memo_(std::make_unique<char[]>(std::max<std::size_t>(declaration.memoSize(), 1))) {
    // Each key refers back to this instance, and findKey hands out pointers into this vector, so
    // adding keys later could leave those pointers dangling.
    keys_.reserve(declaration.keys.size());
    for (std::size_t i = 0; i < declaration.keys.size(); ++i) {
        keys_.push_back(Key(*this, i));
    }
    // The new buffers hold zero bytes, which are not blanks; without this an untouched field would
    // not read as empty.
    clear();
}

// Views must be gone first, which openViews_ counts. The connection is then dropped without
// reporting a status, unlike in CLOSEfile.
FileInstance::~FileInstance() {
    assert(openViews_ == 0 && "a view outlives its file instance");
    if (isOpen()) {
        // The error state of the thread that ends may be gone already; the close itself cannot fail.
        connection_.reset();
    }
}

// A check by assertion, so it has no effect in a build with NDEBUG.
void FileInstance::assertOwningThread() const {
    assert(owner_ == std::this_thread::get_id() && "a file instance is used on the OS thread that created it");
}

// The span covers exactly the field's width inside the record buffer, with no terminating zero.
// Writing through it changes the record directly, and a shorter value has to be padded with blanks
// by the writer; setField does that.
std::span<char> FileInstance::field(std::size_t index) {
    assert(index < declaration_.fields.size());
    return {record_.get() + declaration_.fieldOffset(index), declaration_.fields[index].width};
}

// The result is a view into the record buffer, not a copy: a later setField, clear or load changes
// what it shows.
std::string_view FileInstance::fieldText(std::size_t index) const {
    assert(index < declaration_.fields.size());
    return trimTrailingBlanks(
        std::string_view(record_.get() + declaration_.fieldOffset(index), declaration_.fields[index].width));
}

// Cuts a value that is too long and pads a short one: in a field 5 wide, "abcdefg" is stored as
// "abcde" and "abc" as "abc" with two blanks.
void FileInstance::setField(std::size_t index, std::string_view bytes) {
    auto target = field(index);
    // Not memcpy: an empty view's data() may be null, which memcpy may not be given even for no bytes.
    const std::size_t size = bytes.copy(target.data(), target.size());
    std::memset(target.data() + size, ' ', target.size() - size);
}

std::string_view FileInstance::memoText() const {
    return trimTrailingBlanks(std::string_view(memo_.get(), declaration_.memoSize()));
}

void FileInstance::setMemo(std::string_view bytes) {
    auto target = memo();
    const std::size_t size = bytes.copy(target.data(), target.size()); // as in setField
    std::memset(target.data() + size, ' ', target.size() - size);
}

// Blanks the buffers only. The current record stays as it was, so a PUTfile after this would write
// the blanks to it.
void FileInstance::clear() {
    std::memset(record_.get(), ' ', declaration_.recordSize());
    std::memset(memo_.get(), ' ', declaration_.memoSize());
}

// The pointer is into this instance's own keys and lives no longer than they do; null when the
// declaration has no such key.
Key* FileInstance::findKey(std::string_view name) {
    auto index = declaration_.findKey(name);
    return index ? &keys_[*index] : nullptr;
}

namespace detail {

// Makes a stored record the current one. The fields are copied by the stored size, so that size
// has to equal the record size of the declaration.
void FileAccess::load(FileInstance& file, const StoredRecord& stored) {
    assert(stored.fields.size() == file.declaration_.recordSize());
    std::memcpy(file.record_.get(), stored.fields.data(), stored.fields.size());
    file.setMemo(stored.memo);
    // The pending watch passes to this record and is then cleared, so one WATCHfile covers one
    // read. Clearing it first would lose the watch.
    setCurrent(file, {stored.number, stored.changes, file.watchPending_});
    file.watchPending_ = false;
}

// The fields keep their full width, while the memo loses its trailing blanks; setMemo puts those
// back on load.
StoredRecord FileAccess::fromBuffers(const FileInstance& file) {
    StoredRecord record;
    record.fields.assign(file.recordBytes());
    record.memo.assign(file.memoText());
    return record;
}

} // namespace detail

} // namespace kelvo::files
