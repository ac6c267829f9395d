// One open file as one cooperative thread uses it: its record buffer, memo buffer, key states, driver
// connection and current record.
//
// The record buffer holds the record's fixed-width, blank-padded Windows-1252 bytes; its address (and the
// memo buffer's) stays fixed for the instance's life, because window controls bind to it. The current
// record is the one the last successful read, re-read or add made current; PUTfile and DELETEfile act on
// it, and a failed read clears it. Two instances are two stations to each other: each has its own
// connection. The application keeps one instance per cooperative thread; an instance is used by one
// cooperative thread at a time, on the OS thread that created it, and closes itself when destroyed.
#pragma once

#include "kelvo/files/FileDeclaration.h"
#include "kelvo/files/Key.h"
#include "kelvo/files/RecordFileDriver.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvo::files {

namespace detail {
class FileAccess;
}

/// The record file driver that instances use unless told otherwise: the SQLCipher driver.
[[nodiscard]] RecordFileDriver& defaultRecordFileDriver();

/// One instance of a declared file.
class FileInstance {
public:
    /// A closed instance with a blank record and memo. `declaration` must outlive the instance.
    explicit FileInstance(const FileDeclaration& declaration, RecordFileDriver& driver = defaultRecordFileDriver());
    ~FileInstance();
    FileInstance(const FileInstance&) = delete;
    FileInstance& operator=(const FileInstance&) = delete;

    [[nodiscard]] const FileDeclaration& declaration() const { return declaration_; }
    [[nodiscard]] bool isOpen() const { return connection_ != nullptr; }

    /// The record buffer (recordSize() bytes).
    [[nodiscard]] std::span<char> record() { return {record_.get(), declaration_.recordSize()}; }
    /// The record buffer as bytes to read.
    [[nodiscard]] std::string_view recordBytes() const { return {record_.get(), declaration_.recordSize()}; }
    /// Field `index` of the record buffer.
    [[nodiscard]] std::span<char> field(std::size_t index);
    /// Field `index` without its trailing blanks.
    [[nodiscard]] std::string_view fieldText(std::size_t index) const;
    /// Stores `bytes` into field `index`, cut to its width or padded with blanks.
    void setField(std::size_t index, std::string_view bytes);
    /// The memo buffer (memoSize() bytes; empty without a memo).
    [[nodiscard]] std::span<char> memo() { return {memo_.get(), declaration_.memoSize()}; }
    /// The memo without its trailing blanks.
    [[nodiscard]] std::string_view memoText() const;
    /// Stores `bytes` into the memo, cut to its size or padded with blanks.
    void setMemo(std::string_view bytes);
    /// Blanks the record buffer and the memo.
    void clear();

    /// Key `index` of the declaration.
    [[nodiscard]] Key& key(std::size_t index) { return keys_.at(index); }
    /// The key called `name` (with or without the prefix); nullptr when there is none.
    [[nodiscard]] Key* findKey(std::string_view name);

    /// The current record's number; 0 when there is none.
    [[nodiscard]] std::int64_t currentRecord() const { return current_.number; }

private:
    friend class detail::FileAccess;

    /// The record that PUTfile and DELETEfile act on.
    struct CurrentRecord {
        std::int64_t number = 0;
        std::int64_t changes = 0;
        bool watched = false; ///< Read under WATCHfile: writes check the change counter.
    };

    void assertOwningThread() const;

    const FileDeclaration& declaration_;
    RecordFileDriver& driver_;
    std::thread::id owner_;
    std::unique_ptr<char[]> record_;
    std::unique_ptr<char[]> memo_;
    std::vector<Key> keys_;
    std::shared_ptr<DriverConnection> connection_;
    bool readOnly_ = false;
    CurrentRecord current_;
    /// Moves whenever the current record is replaced or dropped (not when a write changes its counter).
    std::uint64_t currentMoves_ = 0;
    bool watchPending_ = false;
    bool quickScan_ = false;
    std::chrono::milliseconds nextOpenWait_{0};
    std::optional<std::size_t> viewKey_; ///< The key set or reset last: the one the next view reads by.
    /// Moves with every write and quick-scan switch, so that views drop records read ahead before it.
    std::uint64_t generation_ = 0;
    int openViews_ = 0;
};

} // namespace kelvo::files
