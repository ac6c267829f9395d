// One open register of the SQLCipher driver: the connection of one file instance, with its prepared
// statements.
//
// Statements are prepared once per connection and each use binds, steps and resets before returning, so
// that the connection holds no lock between calls unless a transaction runs: a write transaction (begin),
// or the read transaction of an open read scope, which the connection starts at the scope's first read
// (a deferred BEGIN) and ends before any write and when the scope closes. Use on one OS thread.
#pragma once

#include "SqlCipherSchema.h"
#include "Sqlite.h"

#include "kelvo/files/RecordFileDriver.h"

#include <vector>

namespace kelvo::files::detail {

/// The SQLCipher driver's connection.
class SqlCipherConnection final : public DriverConnection {
public:
    SqlCipherConnection(const FileDeclaration& declaration, DatabaseHandle db);

    [[nodiscard]] Status readByNumber(std::int64_t number, StoredRecord& record) override;
    [[nodiscard]] Status readByKey(std::size_t key, Direction direction, const std::optional<KeyPlace>& from,
                                   std::size_t limit, std::vector<StoredRecord>& records) override;
    [[nodiscard]] Status readInNumberOrder(std::int64_t after, std::size_t limit,
                                           std::vector<StoredRecord>& records) override;
    [[nodiscard]] Status add(const StoredRecord& record, std::int64_t& number) override;
    [[nodiscard]] Status put(std::int64_t number, std::optional<std::int64_t> expectedChanges,
                             const StoredRecord& record, std::int64_t& changes) override;
    [[nodiscard]] Status erase(std::int64_t number, std::optional<std::int64_t> expectedChanges) override;
    [[nodiscard]] Status holdsKeyValue(std::size_t key, std::string_view value, std::int64_t except,
                                       bool& held) override;
    [[nodiscard]] Status begin(std::chrono::milliseconds wait) override;
    [[nodiscard]] Status commit() override;
    [[nodiscard]] Status rollback() override;
    [[nodiscard]] bool inTransaction() const override;
    void openReadScope() override { ++readScopes_; }
    void closeReadScope() override;
    void endReadTransaction() override;
    [[nodiscard]] std::uint64_t joinReadTransaction() override;

private:
    /// Before a read: starts the read transaction when a read scope is open and no transaction runs.
    void joinReadScope();
    /// Steps the statement in `slot` (prepared from `sql` at first use) once, for a statement without rows.
    [[nodiscard]] Status runPrepared(StatementHandle& slot, const std::string& sql);
    /// The statement in `slot`, prepared from `sql` at first use.
    [[nodiscard]] Status statement(StatementHandle& slot, const std::string& sql, sqlite3_stmt*& prepared);
    /// Steps `use` to its end, appending each row to `records`.
    [[nodiscard]] Status collect(StatementUse& use, bool withKey, std::vector<StoredRecord>& records);
    /// Binds the fields, memo and key values of `record` from parameter 1 on; returns the next parameter.
    int bindRecord(StatementUse& use, const StoredRecord& record) const;
    /// After a write that changed no row: 33 when record `number` is gone, else 89.
    [[nodiscard]] Status whyUnchanged(std::int64_t number);

    const FileDeclaration& declaration_;
    SqlCipherSchema schema_;
    DatabaseHandle db_;
    StatementHandle byNumber_, inNumberOrder_, insert_, update_, delete_, changes_, beginRead_, endRead_;
    std::vector<StatementHandle> forward_, backward_, fromEnd_, holds_;
    int readScopes_ = 0;
    bool reading_ = false;               ///< The read scopes' transaction is running.
    std::uint64_t readTransactions_ = 0; ///< The read transactions started, naming the running one.
};

} // namespace kelvo::files::detail
