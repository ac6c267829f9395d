// The browse of the real program, from the user's action to the program being idle again, on registers of
// 10 k, 100 k and 1 M grantees, for the browse by code and the browse by name: the browse opened to its first
// page (the menu choice), page down and page up and line down at the page's edge, a locate (typing into the
// locator and leaving it), a thumb jump (the thumb released at 50), Ctrl+End and Ctrl+Home, and a full
// refresh with its thumb stops (the window resized). Beside each, the same reads done by raw prepared keyset
// queries on the same file (the limit) and by LIMIT/OFFSET paging at the same place (the naive way, which
// also has to count where a value, the middle or the end is); the ratios are printed at the end.
//
// The program runs once, on the main stack (ProgramDriver.h); the benchmarks run on a thread of their own
// and time each action with manual time; beside its time each browse run reports the rows SQLite returned
// and the statements it started per action (ReadCounter.h). The raw and OFFSET reads are in BrowseReads.h.
// Names: Operation/Variant/Key/Records, the variant being Browse, Raw or Offset.
#include "BenchRegisters.h"
#include "BrowseOperations.h"
#include "BrowseReads.h"
#include "ProgramDriver.h"
#include "RatioReport.h"
#include "RawReader.h"
#include "ReadCounter.h"

#include "Session.h"
#include "Target.h"
#include "browse/SortOrder.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace kelvo::bench {
namespace {

using scenario::Action;
using scenario::Outcome;

const std::size_t Sizes[] = {10'000, 100'000, 1'000'000};
const char* const KeyNames[] = {"ByCode", "ByName"};

/// How a browse is reached and what its locator is, by key.
struct BrowseWindow {
    const char* menuItem;
    std::string caption;
    const char* locator;
};
const BrowseWindow Windows[] = {
    {"Sort by &ID", std::string(app::SORT_BY_ID.title), "?GID:GRANTEE_ID"},
    {"Sort by &Grantee", std::string(app::SORT_BY_GRANTEE.title), "?GID:GRANTEE"},
};

ProgramDriver driver;
/// The rows the browse's list shows: the page, and what a raw page read reads.
int pageRows = 0;
/// The text the user types to find the middle entry of each key, by register.
std::map<std::size_t, std::string> middleTyped[2];

std::string inQuotes(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string folderOf(const BenchRegister& bench) {
    return std::filesystem::path(bench.declaration.path).parent_path().string();
}

/// The program's current directory, where it opens GRANTEE.RFD, becomes `folder` (with no browse open).
Action workIn(std::string folder) {
    return [folder](scenario::Session&) {
        std::error_code error;
        std::filesystem::current_path(folder, error);
        return error ? Outcome::failed("cannot work in " + folder) : Outcome::done();
    };
}

/// The menu choice of the frame's Browse menu, as the click on the item ends it.
Action chooseBrowse(std::size_t key) {
    return [key](scenario::Session&) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* frame = qobject_cast<QMainWindow*>(top);
            if (frame == nullptr) {
                continue;
            }
            for (QAction* menu : frame->menuBar()->actions()) {
                if (menu->menu() == nullptr || menu->text() != "&Browse") {
                    continue;
                }
                for (QAction* item : menu->menu()->actions()) {
                    if (item->text() == Windows[key].menuItem) {
                        item->trigger();
                        return Outcome::done();
                    }
                }
            }
        }
        return Outcome::failed("no Browse menu item " + std::string(Windows[key].menuItem));
    };
}

/// The target window made one pixel wider or narrower by turns: a resize, and so a full refresh.
Action resizeWindow() {
    auto wider = std::make_shared<bool>(true);
    return [wider](scenario::Session& session) {
        const scenario::Found window = scenario::targetWindow(session);
        if (!window) {
            return window.failure;
        }
        window.widget->resize(window.widget->width() + (*wider ? 1 : -1), window.widget->height());
        *wider = !*wider;
        return Outcome::done();
    };
}

/// `first` and `second` by turns, so that the highlight moves between rows 1 and 2 of the page.
Action alternately(Action first, Action second) {
    auto firstNext = std::make_shared<bool>(true);
    return [first, second, firstNext](scenario::Session& session) {
        return std::exchange(*firstNext, !*firstNext) ? first(session) : second(session);
    };
}

/// The visible-row count of the target window's list, into pageRows.
Action readPageRows() {
    return [](scenario::Session& session) {
        const scenario::Found list = scenario::targetControl(session, "?LIST");
        if (!list) {
            return list.failure;
        }
        pageRows = list.widget->property("visibleRows").toInt();
        return pageRows > 0 ? Outcome::done() : Outcome::failed("the list shows no rows");
    };
}

std::vector<Action> operator+(std::vector<Action> a, const std::vector<Action>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool performed(benchmark::State& state, std::vector<Action> steps) {
    const std::string failure = driver.perform(std::move(steps));
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return false;
    }
    return true;
}

/// Untimed: the browse opened on `bench` and, for the scrolls, its page moved to the middle of the key.
std::vector<Action> setUp(const BenchRegister& bench, std::size_t key, Op op) {
    const BrowseWindow& w = Windows[key];
    auto steps = std::vector<Action>{workIn(folderOf(bench))};
    if (op == Op::Open) {
        return steps;
    }
    steps = steps + std::vector<Action>{chooseBrowse(key)} +
            ProgramDriver::steps("window " + inQuotes(w.caption) + "\nexpect scrollbar ?LIST shown");
    switch (op) {
    case Op::PageDown:
    case Op::PageUp:
    case Op::LineDown:
    case Op::LineInPage:
        steps = steps + ProgramDriver::steps("focus " + std::string(w.locator) + "\ntype " +
                                             inQuotes(middleTyped[key][bench.records]) + "\nkey Tab\nfocus ?LIST" +
                                             (op == Op::LineDown ? "\nkey End" : ""));
        break;
    case Op::Locate:
        break;
    default:
        steps = steps + ProgramDriver::steps("focus ?LIST");
        break;
    }
    return steps;
}

/// Timed: the user's action.
std::vector<Action> userAction(const BenchRegister& bench, std::size_t key, Op op) {
    switch (op) {
    case Op::Open:
        return {chooseBrowse(key)};
    case Op::PageDown:
        return ProgramDriver::steps("key PgDn");
    case Op::PageUp:
        return ProgramDriver::steps("key PgUp");
    case Op::LineDown:
        return ProgramDriver::steps("key Down");
    case Op::Locate:
        return ProgramDriver::steps("type " + inQuotes(middleTyped[key][bench.records]) + "\nkey Tab");
    case Op::ThumbJump:
        return ProgramDriver::steps("thumb ?LIST 50");
    case Op::ScrollToBottom:
        return ProgramDriver::steps("key Ctrl+End");
    case Op::ScrollToTop:
        return ProgramDriver::steps("key Ctrl+Home");
    case Op::ThumbStops:
        return {resizeWindow()};
    case Op::LineInPage:
        return {alternately(ProgramDriver::steps("key Down").front(), ProgramDriver::steps("key Up").front())};
    }
    return {};
}

std::vector<Action> closeBrowse(std::size_t key) {
    return ProgramDriver::steps("window " + inQuotes(Windows[key].caption) + "\nclose\nexpect windows 0 " +
                                inQuotes(Windows[key].caption));
}

void browse(benchmark::State& state, std::size_t records, std::size_t key, Op op) {
    auto& bench = benchRegister(records);
    if (!performed(state, setUp(bench, key, op))) {
        return;
    }
    // The locator is focused afresh before each locate, and a browse opened is closed again, untimed.
    std::vector<Action> between;
    if (op == Op::Locate) {
        between = ProgramDriver::steps("window " + inQuotes(Windows[key].caption) + "\nfocus " + Windows[key].locator);
    } else if (op == Op::Open) {
        between = closeBrowse(key);
    }
    const std::vector<Action> action = userAction(bench, key, op);
    ReadCounts total;
    for (auto _ : state) {
        if (op == Op::Locate && !performed(state, between)) {
            return;
        }
        std::string failure;
        const ReadCounts before = readCounts();
        const double seconds = driver.time(action, failure);
        const ReadCounts after = readCounts();
        total.rows += after.rows - before.rows;
        total.statements += after.statements - before.statements;
        if (seconds < 0) {
            state.SkipWithError(failure.c_str());
            return;
        }
        state.SetIterationTime(seconds);
        if (op == Op::Open && !performed(state, between)) {
            return;
        }
    }
    if (op == Op::LineDown) {
        // The highlight stayed on the page's last row: every line was read at the edge.
        (void)performed(state, ProgramDriver::steps("expect selected ?LIST " + std::to_string(pageRows)));
    }
    state.counters["page_rows"] = pageRows;
    // SQLite's rows and statements per action, the program's whole reaction included.
    state.counters["rows_read"] = benchmark::Counter(double(total.rows), benchmark::Counter::kAvgIterations);
    state.counters["statements"] = benchmark::Counter(double(total.statements), benchmark::Counter::kAvgIterations);
    if (op != Op::Open) {
        (void)performed(state, closeBrowse(key));
    }
}

/// How the browse's reads are done beside it.
enum class Reads { Raw, RawWithOpen, Offset };

void raw(benchmark::State& state, std::size_t records, std::size_t key, Op op, Reads how) {
    auto& reader = rawReader(benchRegister(records));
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

// --- the set and its ratios --------------------------------------------------------------------------------

/// Iterations of each browse run: enough for a steady figure, few enough for 1 M records in a few minutes.
int browseIterations(Op op) {
    switch (op) {
    case Op::Open:
    case Op::ThumbStops:
        return 30;
    case Op::Locate:
    case Op::ThumbJump:
    case Op::ScrollToBottom:
    case Op::ScrollToTop:
        return 60;
    default:
        return 150;
    }
}

void registerAll() {
    for (auto records : Sizes) {
        for (std::size_t key : {std::size_t(ByCode), std::size_t(ByName)}) {
            const auto suffix = std::string("/") + KeyNames[key] + "/" + std::to_string(records);
            for (Op op : AllOps) {
                const std::string name = OpNames[int(op)];
                benchmark::RegisterBenchmark((name + "/Browse" + suffix).c_str(), browse, records, key, op)
                    ->UseManualTime()
                    ->Iterations(browseIterations(op))
                    ->Unit(benchmark::kMicrosecond);
                if (op == Op::LineInPage) {
                    continue;
                }
                benchmark::RegisterBenchmark((name + "/Raw" + suffix).c_str(), raw, records, key, op, Reads::Raw)
                    ->Unit(benchmark::kMicrosecond);
                if (op == Op::Open) {
                    benchmark::RegisterBenchmark((name + "/RawWithOpen" + suffix).c_str(), raw, records, key, op,
                                                 Reads::RawWithOpen)
                        ->Unit(benchmark::kMicrosecond);
                }
                benchmark::RegisterBenchmark((name + "/Offset" + suffix).c_str(), raw, records, key, op, Reads::Offset)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
}

/// The name Google Benchmark reports a browse run under.
std::string browseRun(const char* op, const std::string& key, const std::string& size) {
    const auto found = std::find(std::begin(OpNames), std::end(OpNames), std::string_view(op));
    return std::string(op) + "/Browse/" + key + "/" + size +
           "/iterations:" + std::to_string(browseIterations(AllOps[found - std::begin(OpNames)])) + "/manual_time";
}

void printBrowseRatios(const RatioReport& report) {
    const auto line = &RatioReport::printLine;
    std::printf("\nRatios (time / time)                                            ratio   target\n");
    for (const char* key : {"ByCode", "ByName"}) {
        for (const char* size : {"10000", "100000", "1000000"}) {
            const auto suffix = std::string("/") + key + "/" + size;
            std::printf(" %s, %s records: browse (action to idle) / raw reads\n", key, size);
            for (const char* op : OpNames) {
                line(op, report.ratio(browseRun(op, key, size), std::string(op) + "/Raw" + suffix), true, "(info)");
            }
            line("Open / raw reads on the file opened and keyed afresh",
                 report.ratio(browseRun("Open", key, size), "Open/RawWithOpen" + suffix), true, "(info)");
        }
        std::printf(" %s, 1 M records: browse / LineInPage (an action that reads nothing)\n", key);
        for (Op op : AllOps) {
            if (op != Op::LineInPage) {
                const char* name = OpNames[int(op)];
                line(name, report.ratio(browseRun(name, key, "1000000"), browseRun("LineInPage", key, "1000000")), true,
                     "(info)");
            }
        }
        std::printf(" %s: browse, 1 M records / 10 k records\n", key);
        for (const char* op : OpNames) {
            const auto r = report.ratio(browseRun(op, key, "1000000"), browseRun(op, key, "10000"));
            line(op, r, r <= 2, "<= 2");
        }
        std::printf(" %s, 1 M records: OFFSET paging / browse (action to idle)\n", key);
        for (const char* op : OpNames) {
            line(op, report.ratio(std::string(op) + "/Offset/" + key + "/1000000", browseRun(op, key, "1000000")), true,
                 "(info)");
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
    std::string text(use.blob(0));
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

/// On the benchmark thread: the page size read from a browse once, then every benchmark and the ratios.
void runBenchmarks() {
    auto& first = benchRegister(Sizes[0]);
    const std::string failure = driver.perform(std::vector<Action>{workIn(folderOf(first)), chooseBrowse(ByCode)} +
                                               ProgramDriver::steps("window " + inQuotes(Windows[ByCode].caption)) +
                                               std::vector<Action>{readPageRows()} + closeBrowse(ByCode));
    if (!failure.empty()) {
        std::fprintf(stderr, "kelvo_browse_bench: cannot open the browse: %s\n", failure.c_str());
        return;
    }
    RatioReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    printBrowseRatios(report);
}

} // namespace
} // namespace kelvo::bench

int main(int argc, char** argv) {
    using namespace kelvo::bench;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    // The registers are made and opened here, before the program runs, so that the benchmark thread only
    // reads them raw and never shares the file layer's state with the program.
    for (auto records : Sizes) {
        auto& bench = benchRegister(records);
        for (std::size_t key : {std::size_t(ByCode), std::size_t(ByName)}) {
            middleTyped[key][records] = typedFor(bench, key);
        }
    }
    registerAll();
    installReadCounter();
    const int code = driver.run(runBenchmarks);
    benchmark::Shutdown();
    return code;
}
