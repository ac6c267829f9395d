// The browse of the real program, from the user's action to the program being idle again, on registers of
// 10 k and 1 M grantees, for the browse by code and the browse by name: each operation of BrowseOperations.h
// (the browse opened, the page moved, a locate, the thumb, the full refreshes of a resize and of a gain of
// focus, a record inserted, changed and deleted, and a line inside the page that reads nothing), with the
// processor time of the whole program beside the wall time. Beside each operation that only reads, the same
// reads done by raw prepared keyset queries on the same file (the limit), walking on to new rows where the
// browse does, and by LIMIT/OFFSET paging at the same place (the naive way). A walk's raw reads run twice:
// back to back on the benchmark thread, and on the program's thread right after a move inside the page, the
// interface work of an action that reads nothing, so that their statements meet the processor's caches as
// the browse's own reads do (after the program's painting) rather than warm from the last iteration.
//
// The sizes are run by turns, 10 k then 1 M, in several rounds over the whole set, so that the machine's
// noise shows as spread rather than as growth; with --today=PROGRAM each round begins with the same round
// of today's benchmark program and of this one, by turns, each in a fresh process (TodaysProgram.h). The
// ratios and the targets are printed at the end (BrowseReport.h).
//
// The program runs once, on the main stack (ProgramDriver.h); the benchmarks run on a thread of their own
// and time each action with manual time; beside its time each browse run reports the processor time, the
// rows SQLite returned, the statements it started and the time spent in them per action (ReadCounter.h).
// Names: Operation/Variant/Key/Records/round:N, the variant being Browse, Raw, RawInProgram, RawWithOpen or
// Offset; today's rounds are Today/round:N.
#include "BenchRegisters.h"
#include "BrowseOperations.h"
#include "BrowseReads.h"
#include "BrowseReport.h"
#include "BrowseScripts.h"
#include "ProgramDriver.h"
#include "RawReader.h"
#include "ReadCounter.h"
#include "TodaysProgram.h"

#include "kelvo/text/Ascii.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

namespace kelvo::bench {
namespace {

using scenario::Action;

ProgramDriver driver;
/// Where each register's benchmarks run, by size.
std::map<std::size_t, BrowsePlace> places;
/// Today's benchmark program (--today), and the figures of the rounds it and this program ran as children.
std::string todaysProgram;
std::vector<std::pair<std::string, std::string>> roundFigures;

std::string folderOf(const BenchRegister& bench) {
    return std::filesystem::path(bench.declaration.path).parent_path().string();
}

bool performed(benchmark::State& state, std::vector<Action> steps) {
    const std::string failure = driver.perform(std::move(steps));
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return false;
    }
    return true;
}

void browse(benchmark::State& state, std::size_t records, std::size_t key, Op op) {
    const Script script = scriptFor(places[records], key, op);
    if (!performed(state, script.setUp)) {
        return;
    }
    double processor = 0;
    ReadCounts total;
    for (auto _ : state) {
        double wall = 0;
        for (const Phase& phase : script.iteration) {
            if (!phase.timed) {
                if (!performed(state, phase.steps)) {
                    return;
                }
                continue;
            }
            std::string failure;
            const ReadCounts before = readCounts();
            const Timing timing = driver.time(phase.steps, failure);
            const ReadCounts after = readCounts();
            if (timing.wall < 0) {
                state.SkipWithError(failure.c_str());
                return;
            }
            wall += timing.wall;
            processor += timing.processor;
            total.rows += after.rows - before.rows;
            total.statements += after.statements - before.statements;
            total.nanoseconds += after.nanoseconds - before.nanoseconds;
        }
        state.SetIterationTime(wall);
    }
    const auto perAction = [](double value) { return benchmark::Counter(value, benchmark::Counter::kAvgIterations); };
    state.counters["page_rows"] = places[records].pageRows;
    state.counters[ProcessorCounter] = perAction(processor * 1e6);
    // SQLite's rows, statements and time in statements per action, the program's whole reaction included.
    state.counters["rows_read"] = perAction(double(total.rows));
    state.counters["statements"] = perAction(double(total.statements));
    state.counters[ReadTimeCounter] = perAction(double(total.nanoseconds) * 1e-3);
    (void)performed(state, script.tearDown);
}

/// How the browse's reads are done beside it.
enum class Reads { Raw, RawWithOpen, Offset };

void raw(benchmark::State& state, std::size_t records, std::size_t key, Op op, Reads how) {
    auto& reader = rawReader(benchRegister(records));
    const int pageRows = places[records].pageRows;
    const std::int64_t middle = how == Reads::Offset ? entriesBelow(reader, key, reader.bench.middleValue[key]) : 0;
    for (auto _ : state) {
        std::size_t expected = 0;
        const std::size_t read = how == Reads::Offset        ? offsetReads(reader, key, op, pageRows, middle, expected)
                                 : how == Reads::RawWithOpen ? rawOpenReads(reader, key, pageRows, expected)
                                                             : rawReads(reader, key, op, pageRows, expected);
        if (read != expected) {
            state.SkipWithError("short read");
            return;
        }
    }
}

/// The raw reads of a walk on the program's thread, each right after a move inside the page; only the reads
/// are timed.
void rawInProgram(benchmark::State& state, std::size_t records, std::size_t key, Op op) {
    auto& reader = rawReader(benchRegister(records));
    const int pageRows = places[records].pageRows;
    const Script moves = scriptFor(places[records], key, Op::LineInPage);
    if (!performed(state, moves.setUp)) {
        return;
    }
    for (auto _ : state) {
        std::size_t read = 0;
        std::size_t expected = 0;
        double seconds = 0;
        std::vector<Action> steps = moves.iteration.front().steps;
        steps.push_back([&](scenario::Session&) {
            const auto start = std::chrono::steady_clock::now();
            read = rawReads(reader, key, op, pageRows, expected);
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return scenario::Outcome::done();
        });
        std::string failure;
        if (driver.time(std::move(steps), failure).wall < 0) {
            state.SkipWithError(failure.c_str());
            return;
        }
        if (read != expected) {
            state.SkipWithError("short read");
            return;
        }
        state.SetIterationTime(seconds);
    }
    (void)performed(state, moves.tearDown);
}

/// Round `round` of today's benchmark program and then of this one, as one iteration.
void today(benchmark::State& state, int round) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (auto _ : state) {
        std::string failure;
        const std::string before = runRound(todaysProgram, "today", round, failure);
        const std::string after = before.empty() ? std::string() : runRound(self, "now", round, failure);
        if (after.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
        roundFigures.emplace_back(before, after);
    }
}

// --- the set ---------------------------------------------------------------------------------------------

/// Iterations of each browse run in each round: enough for a steady figure over the rounds, few enough for
/// the whole set in some minutes. The raw reads run as many, so that a walk reads as many new rows.
int browseIterations(Op op) {
    switch (op) {
    case Op::Open:
    case Op::Resize:
    case Op::GainFocus:
    case Op::Insert:
    case Op::Change:
    case Op::Delete:
        return 8;
    case Op::Locate:
    case Op::ThumbJump:
    case Op::ScrollToBottom:
    case Op::ScrollToTop:
        return 15;
    default:
        return 40;
    }
}

void registerAll() {
    for (int round = 0; round < Rounds; ++round) {
        if (!todaysProgram.empty()) {
            benchmark::RegisterBenchmark(("Today/round:" + std::to_string(round)).c_str(), today, round)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
        for (Op op : AllOps) {
            for (std::size_t key : {std::size_t(ByCode), std::size_t(ByName)}) {
                for (auto records : Sizes) {
                    const auto name = [&](const char* variant) { return runName(op, variant, key, records, round); };
                    benchmark::RegisterBenchmark(name("Browse").c_str(), browse, records, key, op)
                        ->UseManualTime()
                        ->Iterations(browseIterations(op))
                        ->Unit(benchmark::kMicrosecond);
                    if (!readsOnly(op)) {
                        continue;
                    }
                    benchmark::RegisterBenchmark(name("Raw").c_str(), raw, records, key, op, Reads::Raw)
                        ->Iterations(browseIterations(op))
                        ->Unit(benchmark::kMicrosecond);
                    if (walks(op)) {
                        benchmark::RegisterBenchmark(name("RawInProgram").c_str(), rawInProgram, records, key, op)
                            ->UseManualTime()
                            ->Iterations(browseIterations(op))
                            ->Unit(benchmark::kMicrosecond);
                    }
                    if (round > 0 || records != Sizes[1]) {
                        continue;
                    }
                    // For information, once: the raw open with its key derivation, and OFFSET paging at 1 M.
                    if (op == Op::Open) {
                        benchmark::RegisterBenchmark(name("RawWithOpen").c_str(), raw, records, key, op,
                                                     Reads::RawWithOpen)
                            ->Unit(benchmark::kMicrosecond);
                    }
                    benchmark::RegisterBenchmark(name("Offset").c_str(), raw, records, key, op, Reads::Offset)
                        ->Unit(benchmark::kMicrosecond);
                }
            }
        }
    }
}

/// The text typed into the locator to find the middle entry of `key`: its field, without trailing blanks.
std::string typedFor(BenchRegister& bench, std::size_t key) {
    auto& reader = rawReader(bench);
    auto* statement = reader.prepared(std::string("SELECT ") + (key == ByCode ? "\"f_GRANTEE_ID\"" : "\"f_GRANTEE\"") +
                                      " FROM records WHERE recno = ?1");
    files::detail::StatementUse use(statement);
    use.bindInt(1, bench.middleNumber[key]);
    if (use.step() != SQLITE_ROW) {
        std::fprintf(stderr, "kelvo_browse_bench: the middle record is missing\n");
        std::exit(1);
    }
    return std::string(text::trimTrailingBlanks(use.blob(0)));
}

/// On the benchmark thread: the first browse opened on each register, timed (the process has not opened it
/// before, so this open derives the register's key), its page size read; then every benchmark and the ratios.
void runBenchmarks() {
    FirstOpens firstOpens;
    for (auto records : Sizes) {
        BrowsePlace& place = places[records];
        std::string failure = driver.perform({workIn(place.folder)});
        const Timing first = failure.empty() ? driver.time({chooseBrowse(ByCode)}, failure) : Timing{};
        if (failure.empty()) {
            failure = driver.perform(targetBrowse(ByCode) + std::vector<Action>{readPageRows(place.pageRows)} +
                                     closeBrowse(ByCode));
        }
        if (!failure.empty()) {
            std::fprintf(stderr, "kelvo_browse_bench: cannot open the browse: %s\n", failure.c_str());
            return;
        }
        firstOpens[records] = first;
    }
    BrowseReport report(firstOpens);
    benchmark::RunSpecifiedBenchmarks(&report);
    for (const auto& [before, after] : roundFigures) {
        if (!report.loadRound(before, after)) {
            std::fprintf(stderr, "kelvo_browse_bench: cannot read the figures %s or %s\n", before.c_str(),
                         after.c_str());
        }
    }
    report.print(!todaysProgram.empty());
}

/// The value of `--today=PROGRAM` (made absolute, since the benchmarks change the current directory), taken
/// out of the arguments Google Benchmark reads; so is the file `--benchmark_out=FILE` names.
std::string takeToday(int& argc, char** argv) {
    static std::vector<std::string> kept;
    std::string program;
    constexpr std::string_view todayFlag = "--today=";
    constexpr std::string_view outFlag = "--benchmark_out=";
    kept.assign(argv + 1, argv + argc);
    std::erase_if(kept, [&](const std::string& arg) {
        if (!arg.starts_with(todayFlag)) {
            return false;
        }
        program = std::filesystem::absolute(arg.substr(todayFlag.size())).string();
        return true;
    });
    for (std::string& arg : kept) {
        if (arg.starts_with(outFlag)) {
            arg = std::string(outFlag) + std::filesystem::absolute(arg.substr(outFlag.size())).string();
        }
    }
    argc = 1;
    for (std::string& arg : kept) {
        argv[argc++] = arg.data();
    }
    argv[argc] = nullptr;
    return program;
}

} // namespace
} // namespace kelvo::bench

int main(int argc, char** argv) {
    using namespace kelvo::bench;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    todaysProgram = takeToday(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The registers are made and opened raw here, before the program runs, so that the benchmark thread only
    // reads them raw and never shares the file layer's state with the program.
    for (auto records : Sizes) {
        auto& bench = benchRegister(records);
        BrowsePlace& place = places[records];
        place.folder = folderOf(bench);
        for (std::size_t key : {std::size_t(ByCode), std::size_t(ByName)}) {
            place.middleTyped[key] = typedFor(bench, key);
        }
    }
    registerAll();
    installReadCounter();
    const int code = driver.run(runBenchmarks);
    benchmark::Shutdown();
    return code;
}
