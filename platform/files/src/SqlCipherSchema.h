// The SQL of the SQLCipher driver for one file declaration: the tables and indexes of a new file, and the
// statements that read and write records.
//
// Reads in key order are keyset seeks from the last (key value, record number), written as two ordered,
// limited arms joined by UNION ALL (the rest of a run of equal values, then the values beyond), so that
// SQLite 3.15 seeks through the key's index also inside a long run of equal values; never OFFSET.
// Columns of every record read: recno, changes, the fields in record order, the memo, and in key reads the
// key's stored value. Also puts a record's fields back together from the field columns of a read. Pure
// text but for that; safe on any thread.
#pragma once

#include "Sqlite.h"

#include "kelvo/files/FileDeclaration.h"
#include "kelvo/files/RecordFileDriver.h"

#include <string>

namespace kelvo::files::detail {

/// The SQL texts for one declaration.
class SqlCipherSchema {
public:
    explicit SqlCipherSchema(const FileDeclaration& declaration) : declaration_(declaration) {}

    /// The column index of the memo in a record read; the key value follows it.
    [[nodiscard]] int memoColumn() const { return 2 + int(declaration_.fields.size()); }

    /// The tables of a new file (its key indexes come from createIndex), and its meta rows (layout bound
    /// as ?1). The texts are also what the file's schema holds for them.
    [[nodiscard]] std::string createRecordsTable() const;
    [[nodiscard]] std::string createMetaTable() const;
    [[nodiscard]] std::string insertMeta() const;
    /// The name of the index of key `key`.
    [[nodiscard]] std::string indexName(std::size_t key) const;
    /// CREATE INDEX for key `key`.
    [[nodiscard]] std::string createIndex(std::size_t key) const;

    /// ?1 record number.
    [[nodiscard]] std::string readByNumber() const;
    /// ?1 after this record number, ?2 limit.
    [[nodiscard]] std::string readInNumberOrder() const;
    /// ?1 key value, ?2 beyond this record number (upwards), ?3 limit.
    [[nodiscard]] std::string readForward(std::size_t key) const;
    /// ?1 key value, ?2 below this record number (downwards), ?3 limit.
    [[nodiscard]] std::string readBackward(std::size_t key) const;
    /// ?1 limit: from the key's last entry downwards.
    [[nodiscard]] std::string readFromEnd(std::size_t key) const;
    /// Fields ?1.., memo, key values; returns nothing.
    [[nodiscard]] std::string insertRecord() const;
    /// Fields, memo, key values as in insertRecord, then the record number and the expected counter (or NULL).
    [[nodiscard]] std::string updateRecord() const;
    /// ?1 record number, ?2 expected counter or NULL.
    [[nodiscard]] std::string deleteRecord() const;
    /// ?1 record number: its change counter.
    [[nodiscard]] std::string readChanges() const;
    /// ?1 key value, ?2 record number to leave out.
    [[nodiscard]] std::string holdsKeyValue(std::size_t key) const;
    /// ?1 key values in key order, then the record number: for rebuilding the keys.
    [[nodiscard]] std::string updateKeyValues() const;
    /// recno and the fields, no memo: ?1 after this record number, ?2 limit. For rebuilding the keys.
    [[nodiscard]] std::string readFieldsInNumberOrder() const;
    /// Every record in record-number order, in one pass over the table: for reading a whole file.
    [[nodiscard]] std::string readEveryRecord() const;
    /// recno, the fields, the stored key values and the memo's length of every record in number order: for
    /// the check.
    [[nodiscard]] std::string readStoredKeys() const;
    /// The smallest record number whose value in unique key `key` an earlier record holds (NULL when none).
    [[nodiscard]] std::string firstDuplicate(std::size_t key) const;

    /// The record (recordSize() bytes) from the field columns of `use` that start at column `first`; a
    /// column shorter than its field is padded with blanks and a longer one cut.
    void assembleFields(const StatementUse& use, int first, std::string& fields) const;
    /// The record in the current row of a record read (with its stored key value when `withKey`).
    void decodeRecord(const StatementUse& use, bool withKey, StoredRecord& record) const;

private:
    [[nodiscard]] std::string recordColumns() const;
    [[nodiscard]] std::string fieldColumns() const;
    [[nodiscard]] std::string keyColumn(std::size_t key) const;
    /// Pins key `key`'s index: with statistics of a long run of equal values, SQLite 3.15 would otherwise
    /// walk the table by record number from the place instead of seeking through the index.
    [[nodiscard]] std::string indexedBy(std::size_t key) const;
    /// The condition that leaves blank values out of key `key` ("" when the key enters them), with " AND ".
    [[nodiscard]] std::string entered(std::size_t key) const;

    const FileDeclaration& declaration_;
};

} // namespace kelvo::files::detail
