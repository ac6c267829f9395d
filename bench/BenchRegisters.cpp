// Making, opening and surveying the benchmark registers.
#include "BenchRegisters.h"

#include "SqlCipherSettings.h"
#include "shell/GranteeDeclaration.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/OwnerPassword.h"
#include "kelvo/files/ThreadFileState.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace kelvo::bench {

namespace {

[[noreturn]] void stop(const std::string& message) {
    std::fprintf(stderr, "kelvo_bench: %s\n", message.c_str());
    std::exit(1);
}

files::FileDeclaration granteeDeclaration(const std::string& path) {
    files::FileDeclaration d = app::granteeDeclaration();
    d.path = path;
    return d;
}

// An empty KELVO_BENCH_DIR counts as unset. Each size gets its own folder, so 10000 records with
// no variable set gives /tmp/kelvo-bench/10000.
std::string folderFor(std::size_t records) {
    const char* base = std::getenv("KELVO_BENCH_DIR");
    return std::string(base != nullptr && base[0] != '\0' ? base : "/tmp/kelvo-bench") + "/" + std::to_string(records);
}

// Only the presence of the file is tested, not its row count: a register left by an earlier run is
// used as it is.
void makeIfMissing(const std::string& folder, std::size_t records) {
    if (std::filesystem::exists(folder + "/GRANTEE.RFD")) {
        return;
    }
    std::filesystem::create_directories(folder);
    std::fprintf(stderr, "kelvo_bench: making %s/GRANTEE.RFD (%zu grantees)...\n", folder.c_str(), records);
    // The create command takes no path, so the shell changes directory first; that leaves this
    // process's own current directory alone.
    auto command = "cd '" + folder + "' && '" KELVO_ADMIN "' create --demo " + std::to_string(records);
    if (std::system(command.c_str()) != 0) {
        stop("kelvo-admin could not make the register in " + folder);
    }
}

/// The entry at the middle of key `key`, found once with OFFSET (not timed).
void findMiddle(BenchRegister& bench, std::size_t key) {
    auto column = "k_" + bench.declaration.keys[key].name;
    // Entries with an empty key value are left out of both the count and the walk, so the offset
    // stays inside the rows walked: 10000 entries give offset 5000, the 5001st entry, and a single
    // entry gives offset 0. The record number breaks ties between equal values, which makes the
    // middle one definite entry.
    auto sql = "SELECT " + column + ", recno FROM records WHERE " + column + " <> x'' ORDER BY " + column +
               ", recno LIMIT 1 OFFSET (SELECT count(*) / 2 FROM records WHERE " + column + " <> x'')";
    files::detail::StatementHandle statement;
    if (!files::detail::prepare(bench.raw.get(), sql, statement).ok()) {
        stop("cannot survey the register");
    }
    files::detail::StatementUse use(statement.get());
    if (use.step() != SQLITE_ROW) {
        stop("the register is empty");
    }
    // Copied into a string, because SQLite's column memory does not outlive the statement's next
    // step or reset.
    bench.middleValue[key] = std::string(use.blob(0));
    bench.middleNumber[key] = use.integer(1);
}

} // namespace

bool openRaw(const std::string& path, files::detail::DatabaseHandle& db) {
    std::string password;
    const bool known = files::ownerPassword(password).ok();
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // Handed over before the result is checked, since SQLite usually returns a connection even
    // when opening fails, and that one must be closed too.
    db.reset(opened);
    // The order matters: the key has to be set before the settings are executed, and a failed step
    // stops the ones after it.
    return rc == SQLITE_OK && known && sqlite3_key(db.get(), password.data(), int(password.size())) == SQLITE_OK &&
           files::detail::execute(db.get(), files::detail::CipherSettings).ok();
}

BenchRegister& benchRegister(std::size_t records) {
    static std::map<std::size_t, std::unique_ptr<BenchRegister>> registers;
    // A map keeps its elements in place, so references returned earlier stay valid when another
    // size is added.
    auto& slot = registers[records];
    if (slot) {
        return *slot;
    }
    // The benchmark's own registers need a password of their own when the user set none.
    ::setenv("KELVO_OWNER", "bnch", 0);
    auto folder = folderFor(records);
    makeIfMissing(folder, records);
    slot = std::make_unique<BenchRegister>();
    slot->records = records;
    slot->declaration = granteeDeclaration(folder + "/GRANTEE.RFD");
    if (!openRaw(slot->declaration.path, slot->raw)) {
        stop("cannot open " + slot->declaration.path + " raw");
    }
    sqlite3_busy_timeout(slot->raw.get(), 2000);
    findMiddle(*slot, ByCode);
    findMiddle(*slot, ByName);
    return *slot;
}

BenchRegister& layerRegister(std::size_t records) {
    BenchRegister& bench = benchRegister(records);
    // The file instance doubles as the mark that the layer's open and the positions are done.
    if (bench.file) {
        return bench;
    }
    bench.file = std::make_unique<files::FileInstance>(bench.declaration);
    files::OPENfile(*bench.file);
    if (files::ERRCODE() != 0) {
        stop("cannot open " + bench.declaration.path + ": " + files::ERROR() + " " + files::FILEERROR());
    }
    for (std::size_t key : {std::size_t(ByCode), std::size_t(ByName)}) {
        // Fetches the record by the number findMiddle stored, so that the position is taken from
        // that record's key values.
        files::GETfileptr(*bench.file, bench.middleNumber[key]);
        bench.middlePosition[key] = files::POSITIONkey(bench.file->key(key));
        if (files::ERRCODE() != 0) {
            stop("cannot take a position: " + files::ERROR());
        }
    }
    return bench;
}

} // namespace kelvo::bench
