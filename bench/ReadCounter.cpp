// Counting the program's SQLite reads (see ReadCounter.h): an automatic extension puts a trace callback on
// each connection as it opens.
#include "ReadCounter.h"

#include <sqlcipher/sqlite3.h>

#include <atomic>

namespace kelvo::bench {
namespace {

std::atomic<std::uint64_t> rows{0};
std::atomic<std::uint64_t> statements{0};

int onTrace(unsigned type, void*, void*, void*) {
    if (type == SQLITE_TRACE_ROW) {
        rows.fetch_add(1, std::memory_order_relaxed);
    } else if (type == SQLITE_TRACE_STMT) {
        statements.fetch_add(1, std::memory_order_relaxed);
    }
    return 0;
}

int onOpen(sqlite3* db, const char**, const sqlite3_api_routines*) {
    return sqlite3_trace_v2(db, SQLITE_TRACE_ROW | SQLITE_TRACE_STMT, onTrace, nullptr);
}

} // namespace

void installReadCounter() {
    (void)sqlite3_auto_extension(reinterpret_cast<void (*)()>(onOpen));
}

ReadCounts readCounts() {
    return {rows.load(std::memory_order_relaxed), statements.load(std::memory_order_relaxed)};
}

} // namespace kelvo::bench
