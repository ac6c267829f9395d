// A writer killed in the middle of a transaction, for the tests of what a crash leaves behind.
//
// A child process opens the register through the driver's keyed open, grows the memo of every third record
// with a page cache so small that pages of the unfinished transaction reach the file itself, and is killed
// before it commits. The journal beside the file then holds the originals of those pages: a hot journal
// that the next read-write open rolls back. The same file without its journal (a copy taken after the
// crash) is damaged: its table's tree mixes pages of before and after, with record numbers out of order.
// The damage is the same in every run: the demo data, the statements and the cache size are fixed.
#pragma once

#include "SqlCipherOpen.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvo::files::testing {

inline void killWriterMidTransaction(const std::string& path) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        detail::DatabaseHandle db;
        if (!detail::openKeyed(path, false, false, db).ok()) {
            ::_exit(1);
        }
        sqlite3_exec(db.get(),
                     "PRAGMA cache_size = 10; BEGIN IMMEDIATE;"
                     "UPDATE records SET memo = memo || randomblob(300) WHERE recno % 3 = 0",
                     nullptr, nullptr, nullptr);
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was to be killed, not to end";
    ASSERT_TRUE(std::filesystem::exists(path + "-journal")) << "the write left no journal";
}

/// The register at `path` as a copy taken without its journal after a writer was killed mid-transaction.
inline void damageAsACopyWithoutItsJournal(const std::string& path) {
    killWriterMidTransaction(path);
    std::filesystem::remove(path + "-journal");
}

} // namespace kelvo::files::testing
