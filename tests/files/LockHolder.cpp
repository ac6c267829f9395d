// A second station for the lock tests: opens a register with the file layer's own keyed open (the owner
// password and every cipher setting the driver pins), takes a lock on it and holds it for a while, then
// lets go.
//
// Usage: files_lock_holder FILE immediate|exclusive|read MILLISECONDS. "read" holds an open read
// transaction (a shared lock, which a commit elsewhere must wait out). Prints "locked" on standard output
// once it holds the lock, so that the test knows when to start.
#include "SqlCipherOpen.h"
#include "Sqlite.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: files_lock_holder FILE immediate|exclusive|read MILLISECONDS\n");
        return 2;
    }
    kelvo::files::detail::DatabaseHandle handle;
    if (auto status = kelvo::files::detail::openKeyed(argv[1], false, false, handle); !status.ok()) {
        std::fprintf(stderr, "%s (%d)\n", status.driverText.c_str(), status.code);
        return 1;
    }
    sqlite3* db = handle.get();
    // The read's shared lock lasts until the transaction ends, though its statement is done.
    const char* begin = std::strcmp(argv[2], "exclusive") == 0 ? "BEGIN EXCLUSIVE"
                        : std::strcmp(argv[2], "read") == 0    ? "BEGIN; SELECT count(*) FROM sqlite_master"
                                                               : "BEGIN IMMEDIATE";
    if (sqlite3_exec(db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    std::printf("locked\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return 0;
}
