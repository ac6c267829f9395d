// Counts the BEGIN and SELECT statements run on every SQLite connection opened while a BeginCounter lives:
// how a test tells how many transactions and statements some reads took, on the program's own connections,
// through SQLite's trace hook.
// Test code only; one counter at a time.
#pragma once

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <string_view>

namespace kelvo::testing {

class BeginCounter {
public:
    BeginCounter() { (void)sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceOnOpen)); }
    ~BeginCounter() { (void)sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceOnOpen)); }
    BeginCounter(const BeginCounter&) = delete;
    BeginCounter& operator=(const BeginCounter&) = delete;

    /// The BEGINs counted so far in the process.
    [[nodiscard]] int count() const { return begins(); }
    /// The SELECTs counted so far in the process.
    [[nodiscard]] int selects() const { return selected(); }

private:
    static std::atomic<int>& begins() {
        static std::atomic<int> counted{0};
        return counted;
    }
    static std::atomic<int>& selected() {
        static std::atomic<int> counted{0};
        return counted;
    }

    static int countBegins(unsigned type, void*, void*, void* sql) {
        if (type == SQLITE_TRACE_STMT) {
            const std::string_view text(static_cast<const char*>(sql));
            begins() += text.starts_with("BEGIN") ? 1 : 0;
            selected() += text.starts_with("SELECT") ? 1 : 0;
        }
        return 0;
    }

    static int traceOnOpen(sqlite3* db, const char**, const sqlite3_api_routines*) {
        return sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countBegins, nullptr);
    }
};

} // namespace kelvo::testing
