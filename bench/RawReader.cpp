// Raw reads on a benchmark register (see RawReader.h).
#include "RawReader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace kelvo::bench {

sqlite3_stmt* RawReader::prepared(const std::string& sql) {
    // A new entry starts out empty, which marks the statement as not yet prepared. Later calls
    // with the same text get the same statement back.
    auto& slot = statements[sql];
    if (!slot && !files::detail::prepare(bench.raw.get(), sql, slot).ok()) {
        std::abort();
    }
    return slot.get();
}

std::size_t RawReader::readRows(sqlite3_stmt* statement) {
    files::detail::StatementUse use(statement);
    return readRows(use);
}

std::size_t RawReader::readRows(files::detail::StatementUse& use) {
    std::size_t rows = 0;
    while (use.step() == SQLITE_ROW) {
        std::size_t offset = 0;
        // Lays the fields end to end in the record, each cut or filled with blanks to its width: 5
        // bytes in a field of width 9 are followed by 4 blanks. Columns 0 and 1 hold the number
        // and changes, hence 2 + i.
        for (std::size_t i = 0; i < bench.declaration.fields.size(); ++i) {
            auto width = bench.declaration.fields[i].width;
            auto bytes = use.blob(int(2 + i)).substr(0, width);
            std::memcpy(record + offset, bytes.data(), bytes.size());
            std::memset(record + offset + bytes.size(), ' ', width - bytes.size());
            offset += width;
        }
        auto memoBytes = use.blob(schema.memoColumn());
        std::memcpy(memo, memoBytes.data(), memoBytes.size());
        std::memset(memo + memoBytes.size(), ' ', sizeof memo - memoBytes.size());
        // The statements by a key give the key's value after the memo.
        if (sqlite3_column_count(use.get()) > schema.memoColumn() + 1) {
            // Copied, because SQLite's column bytes last only until the next step.
            lastValue.assign(use.blob(schema.memoColumn() + 1));
            lastNumber = use.integer(0);
        }
        ++rows;
    }
    // Keeps the compiler from dropping the copying as unused work.
    benchmark::DoNotOptimize(record);
    return rows;
}

RawReader& rawReader(BenchRegister& bench) {
    // Keyed by the register's address and kept until the process ends, so benchmarks on one
    // register share its prepared statements.
    static std::map<BenchRegister*, std::unique_ptr<RawReader>> readers;
    auto& slot = readers[&bench];
    if (!slot) {
        slot = std::make_unique<RawReader>(bench);
    }
    return *slot;
}

} // namespace kelvo::bench
