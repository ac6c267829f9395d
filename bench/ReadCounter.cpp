// Counting the program's SQLite reads (see ReadCounter.h): an automatic extension puts a trace callback on
// each connection as it opens. The time in reads is the time at least one statement was running, from its
// first step to its end (its last row or its reset), so that a statement run inside another is not counted
// twice; SQLite's own profile figure is too coarse for statements of some microseconds.
#include "ReadCounter.h"

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <chrono>
#include <set>

namespace kelvo::bench {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<std::uint64_t> rows{0};
std::atomic<std::uint64_t> statements{0};
std::atomic<std::uint64_t> nanoseconds{0};

/// The statements running now, and since when one has been; only the thread reading touches them.
std::set<void*> running;
Clock::time_point runningSince;

void started(void* statement) {
    if (running.insert(statement).second && running.size() == 1) {
        runningSince = Clock::now();
    }
}

void ended(void* statement) {
    if (running.erase(statement) == 1 && running.empty()) {
        const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - runningSince);
        nanoseconds.fetch_add(std::uint64_t(spent.count()), std::memory_order_relaxed);
    }
}

int onTrace(unsigned type, void*, void* statement, void*) {
    switch (type) {
    case SQLITE_TRACE_ROW:
        rows.fetch_add(1, std::memory_order_relaxed);
        break;
    case SQLITE_TRACE_STMT:
        statements.fetch_add(1, std::memory_order_relaxed);
        started(statement);
        break;
    case SQLITE_TRACE_PROFILE:
        ended(statement);
        break;
    default:
        break;
    }
    return 0;
}

int onOpen(sqlite3* db, const char**, const sqlite3_api_routines*) {
    return sqlite3_trace_v2(db, SQLITE_TRACE_ROW | SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, onTrace, nullptr);
}

} // namespace

void installReadCounter() {
    (void)sqlite3_auto_extension(reinterpret_cast<void (*)()>(onOpen));
}

ReadCounts readCounts() {
    return {rows.load(std::memory_order_relaxed), statements.load(std::memory_order_relaxed),
            nanoseconds.load(std::memory_order_relaxed)};
}

} // namespace kelvo::bench
