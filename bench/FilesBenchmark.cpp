// The file layer's reads beside the same work done by raw prepared SQLite queries on the same file (the
// limit) and by LIMIT/OFFSET paging (the naive way), on registers of 10 k, 100 k and 1 M grantees, in one
// run; the ratios are printed at the end (RatioReport.h).
//
// Names: Operation/Variant/Key/Records, the variant being Layer (QuickScan or not), Raw or Offset.
#include "BenchRegisters.h"
#include "RatioReport.h"
#include "RawReader.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace kelvo::bench {

namespace {

using namespace kelvo::files;

// Rows read in one iteration of the page benchmarks. The raw and offset variants bind it as their
// row limit and demand exactly that many rows, so all variants do the same amount of work.
constexpr std::size_t PageRows = 20;
const std::size_t Sizes[] = {10'000, 100'000, 1'000'000};
// Indexed by the key numbers ByCode and ByName, so the order here must follow their values. The
// names become part of the run names.
const char* const KeyNames[] = {"ByCode", "ByName"};

// Marks the run as failed, with the file error's number and text in the report in place of a time.
void expectNoError(benchmark::State& state) {
    if (ERRCODE() != 0) {
        state.SkipWithError(("file error " + std::to_string(ERRCODE()) + " " + FILEERROR()).c_str());
    }
}

// --- a page of 20 from a position ------------------------------------------------------------------------

void layerPage(benchmark::State& state, std::size_t records, std::size_t key, bool forward, bool quickScan) {
    // The view is opened once, before the loop, so an iteration pays only for going to the middle
    // position and reading the page, not for opening.
    auto& bench = layerRegister(records);
    View view(*bench.file);
    SETkey(bench.file->key(key));
    OPENfile(view, ViewOpenMode);
    for (auto _ : state) {
        if (quickScan) {
            // Quick scan is switched on and off inside the iteration, so the cost of switching
            // counts in the time, and the register is left with it off for the benchmarks that
            // follow.
            SENDfile(*bench.file, "QUICKSCAN=on");
        }
        RESETfile(view, bench.middlePosition[key]);
        for (std::size_t i = 0; i < PageRows; ++i) {
            forward ? NEXTfile(view) : PREVIOUSfile(view);
        }
        expectNoError(state);
        if (quickScan) {
            SENDfile(*bench.file, "QUICKSCAN=off");
        }
    }
}

// The counterpart of layerPage: the same page from the same middle entry, by one prepared
// statement that is looked up before the loop and only bound and stepped inside it.
void rawPage(benchmark::State& state, std::size_t records, std::size_t key, bool forward) {
    auto& bench = layerRegister(records);
    auto& raw = rawReader(bench);
    auto* statement = raw.prepared(forward ? raw.schema.readForward(key) : raw.schema.readBackward(key));
    for (auto _ : state) {
        detail::StatementUse use(statement);
        use.bindBlob(1, bench.middleValue[key]);
        // The bound number lies one before the middle entry in the reading direction, so that the
        // entry itself falls within the page. For record number 5000 it is 4999 forward and 5001
        // backward.
        use.bindInt(2, bench.middleNumber[key] + (forward ? -1 : 1));
        use.bindInt(3, PageRows);
        if (raw.readRows(use) != PageRows) {
            state.SkipWithError("short page");
        }
    }
}

// Reads the middle page by counting rows off from the start of the key. SQLite has to step over
// every skipped row, so the time grows with the offset, while the other page reads start from a
// key value.
void offsetPage(benchmark::State& state, std::size_t records, std::size_t key) {
    auto& bench = layerRegister(records);
    auto& raw = rawReader(bench);
    // A column name cannot be bound as a parameter, so it is put into the SQL text, quoted.
    auto column = "\"k_" + bench.declaration.keys[key].name + "\"";
    // The columns stand in the order readRows expects: number and changes, the six fields in
    // columns 2 to 7, then the memo in column 8. Entries with an empty key value are left out, and
    // recno settles the order among equal values, so the offset lands on the same rows in each
    // iteration.
    auto* statement = raw.prepared("SELECT recno, changes, \"f_GRANTEE_ID\", \"f_GRANTEE\", \"f_ADDR1\", \"f_ADDR2\", "
                                   "\"f_CITY_STATE\", \"f_ZIP\", memo FROM records WHERE " +
                                   column + " <> x'' ORDER BY " + column + ", recno LIMIT ?1 OFFSET ?2");
    // Counts under the same condition as the page query, so that half the count is the middle of
    // what that query walks. With 1,000,000 entries the offset is 500,000. It is counted once,
    // outside the timed loop.
    auto* count = raw.prepared("SELECT count(*) FROM records WHERE " + column + " <> x''");
    std::int64_t entries = 0;
    {
        detail::StatementUse use(count);
        (void)use.step();
        entries = use.integer(0);
    }
    for (auto _ : state) {
        detail::StatementUse use(statement);
        use.bindInt(1, PageRows);
        use.bindInt(2, entries / 2);
        if (raw.readRows(use) != PageRows) {
            state.SkipWithError("short page");
        }
    }
}

// --- single reads ----------------------------------------------------------------------------------------

void layerLocate(benchmark::State& state, std::size_t records, std::size_t key) {
    // Finds the middle entry by its value, opening the view anew in each iteration, so that
    // closing, setting and opening are part of the time.
    auto& bench = layerRegister(records);
    View view(*bench.file);
    auto component = *bench.declaration.findField(bench.declaration.keys[key].component);
    for (auto _ : state) {
        CLOSEfile(view);
        // The sought value goes into the key's component field first, because SETkeykey takes its
        // starting place from the record's current field values. It is set again each time, since
        // NEXTfile fills the record with what it read.
        bench.file->setField(component, bench.middleValue[key]);
        SETkeykey(bench.file->key(key), bench.file->key(key));
        OPENfile(view, ViewOpenMode);
        NEXTfile(view);
        expectNoError(state);
    }
}

void rawLocate(benchmark::State& state, std::size_t records, std::size_t key) {
    auto& bench = layerRegister(records);
    auto& raw = rawReader(bench);
    auto* statement = raw.prepared(raw.schema.readForward(key));
    for (auto _ : state) {
        detail::StatementUse use(statement);
        use.bindBlob(1, bench.middleValue[key]);
        // A number of -1 comes before the record numbers that share the value, so the first of
        // several equal entries is found and not a later one. The limit of 1 ends the read there.
        use.bindInt(2, -1);
        use.bindInt(3, 1);
        if (raw.readRows(use) != 1) {
            state.SkipWithError("not found");
        }
    }
}

// Reads one record again by its saved position. The time includes the WATCHfile before each
// REGETfile, which has no counterpart in rawReget.
void layerReget(benchmark::State& state, std::size_t records, std::size_t key) {
    auto& bench = layerRegister(records);
    for (auto _ : state) {
        WATCHfile(*bench.file);
        REGETfile(*bench.file, bench.middlePosition[key]);
        expectNoError(state);
    }
}

void rawReget(benchmark::State& state, std::size_t records, std::size_t key) {
    auto& bench = layerRegister(records);
    auto& raw = rawReader(bench);
    // The statement goes by record number alone. The key only chooses which record is read, the
    // middle one of that key.
    auto* statement = raw.prepared(raw.schema.readByNumber());
    for (auto _ : state) {
        detail::StatementUse use(statement);
        use.bindInt(1, bench.middleNumber[key]);
        if (raw.readRows(use) != 1) {
            state.SkipWithError("not found");
        }
    }
}

/// The last and the first record of a key, as the thumb stops read them (quick scan on, a restart each).
void layerFirstAndLast(benchmark::State& state, std::size_t records, std::size_t key) {
    auto& bench = layerRegister(records);
    View view(*bench.file);
    for (auto _ : state) {
        SENDfile(*bench.file, "QUICKSCAN=on");
        // PREVIOUSfile right after SETkey and OPENfile reads the key's last entry, and NEXTfile
        // its first. The view is closed and set again between them, since after the first read it
        // stands at the end of the key.
        CLOSEfile(view);
        SETkey(bench.file->key(key));
        OPENfile(view, ViewOpenMode);
        PREVIOUSfile(view);
        CLOSEfile(view);
        SETkey(bench.file->key(key));
        OPENfile(view, ViewOpenMode);
        NEXTfile(view);
        expectNoError(state);
        SENDfile(*bench.file, "QUICKSCAN=off");
    }
}

void rawFirstAndLast(benchmark::State& state, std::size_t records, std::size_t key) {
    auto& bench = layerRegister(records);
    auto& raw = rawReader(bench);
    auto* last = raw.prepared(raw.schema.readFromEnd(key));
    auto* first = raw.prepared(raw.schema.readForward(key));
    for (auto _ : state) {
        // Counts the rows of both reads together. A key with a single entry still gives 2, as that
        // entry is both last and first; an empty key gives 0.
        std::size_t rows = 0;
        {
            detail::StatementUse use(last);
            use.bindInt(1, 1);
            rows += raw.readRows(use);
        }
        {
            detail::StatementUse use(first);
            use.bindBlob(1, "");
            use.bindInt(2, -1);
            use.bindInt(3, 1);
            rows += raw.readRows(use);
        }
        if (rows != 2) {
            state.SkipWithError("empty key");
        }
    }
}

// --- the whole register ----------------------------------------------------------------------------------

long maxResidentKiB() {
    // The value is the highest resident size the process has reached, which Linux gives in KiB. It
    // does not fall when memory is released.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// Reads every record of the name key under quick scan; memory must stay flat.
void layerWholeScan(benchmark::State& state, std::size_t records) {
    auto& bench = layerRegister(records);
    for (auto _ : state) {
        View view(*bench.file);
        SENDfile(*bench.file, "QUICKSCAN=on");
        SETkey(bench.file->key(ByName));
        OPENfile(view, ViewOpenMode);
        std::size_t read = 0;
        long afterTenth = 0;
        for (;;) {
            NEXTfile(view);
            // Any error ends the scan, the end of the key included, so the records counter is what
            // tells whether the whole register was read.
            if (ERRCODE() != 0) {
                break;
            }
            // The first tenth gives caches and buffers time to fill before memory is noted: with
            // 1,000,000 records, after the 100,000th.
            if (++read == records / 10) {
                afterTenth = maxResidentKiB();
            }
        }
        SENDfile(*bench.file, "QUICKSCAN=off");
        state.counters["records"] = double(read);
        state.counters["peak_rss_KiB"] = double(maxResidentKiB());
        // A difference of two peaks: 0 means that the last nine tenths of the scan needed no more
        // memory than had been used before.
        state.counters["rss_growth_after_first_tenth_KiB"] = double(maxResidentKiB() - afterTenth);
    }
}

// Registers every combination of size, key and variant under names such as
// PageForward/LayerQuickScan/ByCode/10000. RatioReport finds runs by name, and a ratio naming a
// run that did not take place is 0, so a changed name has to be changed there too.
void registerAll() {
    for (auto records : Sizes) {
        auto size = "/" + std::to_string(records);
        for (std::size_t key : {std::size_t(ByCode), std::size_t(ByName)}) {
            auto suffix = std::string("/") + KeyNames[key] + size;
            for (bool forward : {true, false}) {
                std::string op = forward ? "PageForward" : "PageBackward";
                benchmark::RegisterBenchmark((op + "/LayerQuickScan" + suffix).c_str(), layerPage, records, key,
                                             forward, true);
                benchmark::RegisterBenchmark((op + "/Layer" + suffix).c_str(), layerPage, records, key, forward, false);
                benchmark::RegisterBenchmark((op + "/Raw" + suffix).c_str(), rawPage, records, key, forward);
            }
            benchmark::RegisterBenchmark(("PageForward/Offset" + suffix).c_str(), offsetPage, records, key);
            benchmark::RegisterBenchmark(("Locate/Layer" + suffix).c_str(), layerLocate, records, key);
            benchmark::RegisterBenchmark(("Locate/Raw" + suffix).c_str(), rawLocate, records, key);
            benchmark::RegisterBenchmark(("Reget/Layer" + suffix).c_str(), layerReget, records, key);
            benchmark::RegisterBenchmark(("Reget/Raw" + suffix).c_str(), rawReget, records, key);
            benchmark::RegisterBenchmark(("FirstAndLast/Layer" + suffix).c_str(), layerFirstAndLast, records, key);
            benchmark::RegisterBenchmark(("FirstAndLast/Raw" + suffix).c_str(), rawFirstAndLast, records, key);
        }
    }
    // One iteration is already a pass over a million records, so the library is kept from
    // repeating it. Fixing the count also adds /iterations:1 to the run's name.
    benchmark::RegisterBenchmark("WholeScan/LayerQuickScan/ByName/1000000", layerWholeScan, std::size_t(1'000'000))
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace
} // namespace kelvo::bench

// Initialize takes the library's own options out of argv first. The report collects times while
// the benchmarks run, so the ratios can only be printed after RunSpecifiedBenchmarks.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kelvo::bench::registerAll();
    kelvo::bench::RatioReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.printRatios();
    benchmark::Shutdown();
    return 0;
}
