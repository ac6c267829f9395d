// The interface of a record file driver: the storage under the file layer.
//
// The file layer keeps the record buffers, key states, views and the current error; a driver stores
// records with their memo and keys, reads them by record number or in key order from a place, writes them
// with the change check, and frames transactions. The SQLCipher driver is the one the system uses
// (SqlCipherDriver.h); another one (a database server, for registers shared over a network) can come
// later behind the same interface. A connection belongs to one file instance and is used on the thread
// that runs the cooperative threads.
#pragma once

#include "kelvo/files/FileDeclaration.h"
#include "kelvo/files/Status.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::files {

/// A record as the driver hands it over.
struct StoredRecord {
    std::int64_t number = 0;  ///< The record number; never reused within a file.
    std::int64_t changes = 0; ///< The change counter, moved by every write of the record.
    std::string fields;       ///< The record's bytes, blank-padded to the record size.
    std::string memo;         ///< The memo without its trailing blanks.
    std::string keyValue;     ///< In a key read: the record's value in that key, as stored.
};

/// Where a read in key order starts: just beyond (or at, when inclusive) the entry (value, number).
struct KeyPlace {
    std::string value;
    std::int64_t number = 0;
    bool inclusive = false;
};

/// Which way a read in key order goes.
enum class Direction { Forward, Backward };

/// One open file of one instance.
class DriverConnection {
public:
    virtual ~DriverConnection() = default;

    /// Reads record `number` into `record`; 33 when there is none.
    [[nodiscard]] virtual Status readByNumber(std::int64_t number, StoredRecord& record) = 0;
    /// Reads up to `limit` records of key `key` in `direction`, from `from` or, without it, from the key's
    /// first (forward) or last (backward) entry; `records` receives them in reading order.
    [[nodiscard]] virtual Status readByKey(std::size_t key, Direction direction, const std::optional<KeyPlace>& from,
                                           std::size_t limit, std::vector<StoredRecord>& records) = 0;
    /// Reads up to `limit` records in record-number order after record `after`.
    [[nodiscard]] virtual Status readInNumberOrder(std::int64_t after, std::size_t limit,
                                                   std::vector<StoredRecord>& records) = 0;
    /// Adds a record (fields and memo of `record`); `number` receives its record number.
    [[nodiscard]] virtual Status add(const StoredRecord& record, std::int64_t& number) = 0;
    /// Writes `record` over record `number`; when `expectedChanges` is given, only if the stored change
    /// counter still holds it (else 89). 33 when the record is gone. `changes` receives the new counter.
    [[nodiscard]] virtual Status put(std::int64_t number, std::optional<std::int64_t> expectedChanges,
                                     const StoredRecord& record, std::int64_t& changes) = 0;
    /// Removes record `number`, with the same change check as put.
    [[nodiscard]] virtual Status erase(std::int64_t number, std::optional<std::int64_t> expectedChanges) = 0;
    /// Whether a record other than `except` holds `value` in key `key`.
    [[nodiscard]] virtual Status holdsKeyValue(std::size_t key, std::string_view value, std::int64_t except,
                                               bool& held) = 0;
    /// Takes the write lock, waiting at most `wait` for other stations (else 32), and starts a transaction.
    [[nodiscard]] virtual Status begin(std::chrono::milliseconds wait) = 0;
    [[nodiscard]] virtual Status commit() = 0;
    /// Undoes the running transaction; harmless when none runs.
    [[nodiscard]] virtual Status rollback() = 0;
    /// Whether a write transaction (begin) is running.
    [[nodiscard]] virtual bool inTransaction() const = 0;

    /// Opens a read scope (they nest): from the next read until the outermost scope closes, the reads outside
    /// a write transaction run in one read transaction, which sees one state of the file and takes its lock
    /// once. A write, begin, or endReadTransaction ends that read transaction first; the scope's later reads
    /// start another.
    virtual void openReadScope() = 0;
    /// Closes a read scope; closing the outermost ends the read transaction.
    virtual void closeReadScope() = 0;
    /// Ends the running read transaction, if any, releasing its lock (before the thread waits).
    virtual void endReadTransaction() = 0;
    /// Starts the read transaction of an open read scope, as its next read would, and names it: a number
    /// that no other read transaction of this connection bears, or 0 when the reads run one by one (no read
    /// scope is open, or a write transaction runs). Records read under one such number show one state of the
    /// file for as long as it is the connection's answer.
    [[nodiscard]] virtual std::uint64_t joinReadTransaction() = 0;
};

/// What an open asks for.
struct OpenRequest {
    bool readOnly = false;
    std::chrono::milliseconds lockWait{0}; ///< How long the open may wait for a lock held elsewhere.
};

/// What RecordFileDriver::readAll hands each record to; an error from it ends the read with that error.
using RecordSink = std::function<Status(const StoredRecord& record)>;
/// Hands out the records of a new file one at a time into `record` (its fields blank-padded to the record
/// size, its memo at most the memo's size); false when there are no more.
using RecordSource = std::function<bool(StoredRecord& record)>;

/// A record file driver: opens, creates and rebuilds the files it stores.
class RecordFileDriver {
public:
    virtual ~RecordFileDriver() = default;

    /// The file's name as NAMEfile gives it: the path the driver uses.
    [[nodiscard]] virtual std::string fileName(const FileDeclaration& declaration) const = 0;
    /// Opens an existing file (never creates one: 2 when missing).
    [[nodiscard]] virtual Status open(const FileDeclaration& declaration, const OpenRequest& request,
                                      std::unique_ptr<DriverConnection>& connection) = 0;
    /// Creates the file with its keys, holding the records that `source` hands out, numbered 1, 2, ... in
    /// that order; 54 when a file of that name exists. The file appears under its name only when complete,
    /// and a failure leaves nothing behind. When a record is at fault (40 for one that repeats a unique key's
    /// value), `failedRecord` receives its number, else 0.
    [[nodiscard]] virtual Status create(const FileDeclaration& declaration, const RecordSource& source,
                                        std::int64_t& failedRecord) = 0;
    /// Rebuilds the file's keys from its records.
    [[nodiscard]] virtual Status build(const FileDeclaration& declaration) = 0;
    /// Checks the file: its integrity, that it holds only what the driver makes, that every field and memo
    /// fits its declared size and every key entry agrees with its record, and that no create left work files
    /// beside it. `problems` receives a line per fault found (work files also when the file is missing). The
    /// status is an error only when the check itself could not run.
    [[nodiscard]] virtual Status check(const FileDeclaration& declaration, std::vector<std::string>& problems) = 0;
    /// Reads every record in record-number order into `sink`, in one pass and one snapshot (other stations'
    /// writes wait until it ends), without the keys: it also reads a file whose keys must be rebuilt. On a
    /// damaged file every record the pass can read goes to the sink, and then the damage is the status.
    [[nodiscard]] virtual Status readAll(const FileDeclaration& declaration, const RecordSink& sink) = 0;
};

} // namespace kelvo::files
