// The benchmark of kelvo-admin's create and dump: the real program, run as a process on a register of demo
// grantees (1,000,000 unless given), beside the same work done raw in this process, in rounds that take
// them by turns so that machine noise falls on both.
//
//   create --demo N   against a raw bulk insert of the same rows (the same demo grantees, with their key
//                     values) that does the same: one transaction, the key indexes made after the rows,
//                     the same page cache; target at most 1.5 times.
//   dump              against a raw full read of the table (every column of every row); target at most 2
//                     times.
//
// Both sides key the file from the owner password, so each pays one key derivation. Each ratio is the
// median of the rounds' ratios of wall time, with their spread; processor time is given beside it.
//
// Usage: kelvo_admin_bench [RECORDS [ROUNDS]]; registers in $KELVO_BENCH_DIR/admin (default
// /tmp/kelvo-bench/admin), removed at the end.
#include "DemoGrantees.h"
#include "RatioReport.h"
#include "SqlCipherBuild.h"
#include "SqlCipherSchema.h"
#include "SqlCipherSettings.h"
#include "Sqlite.h"
#include "shell/GranteeDeclaration.h"

#include "kelvo/files/OwnerPassword.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kelvo::bench {
namespace {

namespace fs = std::filesystem;
using files::detail::DatabaseHandle;
using files::detail::execute;
using files::detail::SqlCipherSchema;
using files::detail::StatementHandle;
using files::detail::StatementUse;

/// Wall and processor time of one run, in seconds.
struct Cost {
    double wall = 0;
    double cpu = 0;
};

[[noreturn]] void stop(const std::string& why) {
    std::fprintf(stderr, "kelvo_admin_bench: %s\n", why.c_str());
    std::exit(1);
}

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// Times `work` done in this process.
template <class Work> Cost timeHere(Work&& work) {
    auto wall = std::chrono::steady_clock::now();
    double cpu = processSeconds();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(), processSeconds() - cpu};
}

/// Runs kelvo-admin with `arguments` in `folder`, its standard output thrown away; its wall and processor time.
Cost timeAdmin(const fs::path& folder, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(KELVO_ADMIN)};
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    auto wall = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        if (::chdir(folder.c_str()) == 0 && null >= 0 && ::dup2(null, 1) == 1) {
            ::execv(KELVO_ADMIN, argv.data());
        }
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        stop("kelvo-admin " + arguments.front() + " failed in " + folder.string());
    }
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

/// A connection to `path` keyed from the owner password, as a program of its own would: one derivation.
DatabaseHandle openWithPassword(const fs::path& path, int flags) {
    std::string password;
    if (!files::ownerPassword(password).ok()) {
        stop("no owner password");
    }
    sqlite3* opened = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
    DatabaseHandle db(opened);
    if (rc != SQLITE_OK || sqlite3_key(db.get(), password.data(), int(password.size())) != SQLITE_OK ||
        !execute(db.get(), files::detail::CipherSettings).ok()) {
        stop("cannot open " + path.string());
    }
    return db;
}

void run(sqlite3* db, const std::string& sql) {
    if (auto status = execute(db, sql); !status.ok()) {
        stop(sql.substr(0, 60) + ": " + status.driverText);
    }
}

/// The raw bulk insert: the demo grantees into a new file at `path`, as the driver's build lays them out.
void rawInsert(const fs::path& path, std::size_t records) {
    const auto& declaration = app::granteeDeclaration();
    SqlCipherSchema schema(declaration);
    auto db = openWithPassword(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    run(db.get(), "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = FULL; PRAGMA cache_size = -" +
                      std::to_string(files::detail::BuildCacheKiB) + "; BEGIN; " + schema.createRecordsTable() + "; " +
                      schema.createMetaTable() + "; INSERT INTO kelvo_meta VALUES ('keys', 'valid')");
    StatementHandle insert;
    if (!files::detail::prepare(db.get(), schema.insertRecord(), insert).ok()) {
        stop("cannot prepare the insert");
    }
    admin::DemoGrantees demo;
    std::string fields;
    for (std::size_t made = 0; made < records; ++made) {
        auto grantee = demo.next();
        fields.assign(declaration.recordSize(), ' ');
        StatementUse use(insert.get());
        int parameter = 1;
        for (std::size_t i = 0; i < grantee.fields.size(); ++i) {
            const auto& field = grantee.fields[i];
            fields.replace(declaration.fieldOffset(i), field.size(), field);
            use.bindBlob(parameter++, field);
        }
        use.bindBlob(parameter++, grantee.comments);
        for (std::size_t key = 0; key < declaration.keys.size(); ++key) {
            use.bindBlob(parameter++, declaration.keyValue(key, fields));
        }
        if (use.step() != SQLITE_DONE) {
            stop("insert: " + std::string(sqlite3_errmsg(db.get())));
        }
    }
    for (std::size_t key = 0; key < declaration.keys.size(); ++key) {
        run(db.get(), schema.createIndex(key));
    }
    run(db.get(), "COMMIT");
}

/// The raw full read: every column of every row of the table at `path`.
void rawRead(const fs::path& path, std::size_t records) {
    auto db = openWithPassword(path, SQLITE_OPEN_READONLY);
    StatementHandle select;
    if (!files::detail::prepare(db.get(), "SELECT * FROM records", select).ok()) {
        stop("cannot prepare the read");
    }
    StatementUse use(select.get());
    std::size_t rows = 0;
    std::size_t bytes = 0;
    const int columns = sqlite3_column_count(select.get());
    while (use.step() == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            bytes += use.blob(column).size();
        }
        ++rows;
    }
    if (rows != records || bytes == 0) {
        stop("the raw read found " + std::to_string(rows) + " rows");
    }
}

/// The median of `values` and their spread.
struct Summary {
    double median = 0, low = 0, high = 0;
};
Summary summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

void report(const char* what, const std::vector<Cost>& admin, const std::vector<Cost>& raw, double target,
            const char* targetText) {
    std::vector<double> wall, cpu;
    for (std::size_t i = 0; i < admin.size(); ++i) {
        wall.push_back(admin[i].wall / raw[i].wall);
        cpu.push_back(admin[i].cpu / raw[i].cpu);
    }
    auto w = summarise(wall);
    auto c = summarise(cpu);
    auto adminWall = summarise([&] {
        std::vector<double> v;
        for (const auto& cost : admin)
            v.push_back(cost.wall);
        return v;
    }());
    auto rawWall = summarise([&] {
        std::vector<double> v;
        for (const auto& cost : raw)
            v.push_back(cost.wall);
        return v;
    }());
    std::printf(" %s: kelvo-admin %.2f s, raw %.2f s (median wall times)\n", what, adminWall.median, rawWall.median);
    char spread[64];
    std::snprintf(spread, sizeof spread, " (spread %.2f-%.2f)", w.low, w.high);
    RatioReport::printLine(std::string(what) + ", wall time / raw" + spread, w.median, w.median <= target, targetText);
    std::snprintf(spread, sizeof spread, " (spread %.2f-%.2f)", c.low, c.high);
    RatioReport::printLine(std::string(what) + ", processor time / raw" + spread, c.median, true, "(info)");
}

} // namespace
} // namespace kelvo::bench

int main(int argc, char** argv) {
    using namespace kelvo::bench;
    const std::size_t records = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (records == 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: kelvo_admin_bench [RECORDS [ROUNDS]]\n");
        return 2;
    }
    ::setenv("KELVO_OWNER", "bnch", 0);
    const char* base = std::getenv("KELVO_BENCH_DIR");
    const fs::path folder = fs::path(base != nullptr ? base : "/tmp/kelvo-bench") / "admin";
    const auto adminFolder = folder / "program";
    const auto rawFolder = folder / "raw";
    std::vector<Cost> create, rawCreate, dump, rawDump;
    for (int round = 1; round <= rounds; ++round) {
        fs::remove_all(folder);
        fs::create_directories(adminFolder);
        fs::create_directories(rawFolder);
        std::printf("round %d of %d, %zu records\n", round, rounds, records);
        std::fflush(stdout);
        rawCreate.push_back(timeHere([&] { rawInsert(rawFolder / "GRANTEE.RFD", records); }));
        create.push_back(timeAdmin(adminFolder, {"create", "--demo", std::to_string(records)}));
        rawDump.push_back(timeHere([&] { rawRead(adminFolder / "GRANTEE.RFD", records); }));
        dump.push_back(timeAdmin(adminFolder, {"dump"}));
    }
    fs::remove_all(folder);
    std::printf("\nRatios of kelvo-admin to raw, %zu records, %d rounds                ratio   target\n", records,
                rounds);
    report("create --demo", create, rawCreate, 1.5, "<= 1.5");
    report("dump", dump, rawDump, 2.0, "<= 2");
    return 0;
}
