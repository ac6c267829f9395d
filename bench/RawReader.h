// Raw prepared statements on a benchmark register's own SQLCipher connection, and the buffers a raw read
// copies its rows into, as the file layer copies a record into the record buffer and memo: the limit every
// benchmark of the file layer and of the browse is measured against.
//
// One thread: the thread that runs the benchmarks, on registers opened before it started.
#pragma once

#include "BenchRegisters.h"
#include "SqlCipherSchema.h"

#include <map>
#include <memory>
#include <string>

namespace kelvo::bench {

/// Raw statements on one register's raw connection.
struct RawReader {
    explicit RawReader(BenchRegister& bench) : bench(bench), schema(bench.declaration) {}

    /// The statement for `sql`, prepared once; stops the process when it cannot be prepared.
    sqlite3_stmt* prepared(const std::string& sql);

    /// Steps `statement` to its end, copying every row; the rows read. A read by a key also leaves the last
    /// row's place in lastValue and lastNumber, for a walk to go on from.
    std::size_t readRows(sqlite3_stmt* statement);
    std::size_t readRows(files::detail::StatementUse& use);

    BenchRegister& bench;
    files::detail::SqlCipherSchema schema;
    std::map<std::string, files::detail::StatementHandle> statements;
    char record[199];
    char memo[5000];
    std::string lastValue;
    std::int64_t lastNumber = 0;
};

/// The raw reader of `bench`, made once.
[[nodiscard]] RawReader& rawReader(BenchRegister& bench);

} // namespace kelvo::bench
