// Printing the browse benchmark's figures and targets (see BrowseReport.h).
#include "BrowseReport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace kelvo::bench {
namespace {

/// The median of some values, with the lowest and the highest.
struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
};

/// The spread of the positive values of `values` (a round that did not run gives 0 and is left out).
Spread spreadOf(std::vector<double> values) {
    // Written as not greater than zero so that NaN goes too; a NaN left in would break the
    // ordering the sort relies on.
    std::erase_if(values, [](double v) { return !(v > 0); });
    if (values.empty()) {
        return {};
    }
    std::ranges::sort(values);
    const std::size_t n = values.size();
    // Five rounds give the third value; with one round left out, 1.0, 1.1, 1.3 and 1.9 give (1.1 +
    // 1.3) / 2 = 1.2.
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

double toMicroseconds(benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kSecond:
        return 1e6;
    case benchmark::kMillisecond:
        return 1e3;
    case benchmark::kMicrosecond:
        return 1;
    default:
        return 1e-3;
    }
}

/// One target line: what, the ratio with its spread, the target and the verdict; "(info)" has no verdict.
void printTarget(const std::string& what, const Spread& ratio, double target) {
    // spreadOf gives all zeros when no round counted, and a ratio whose divisor is missing is set
    // to 0, so 0 here stands for no measurement.
    if (ratio.median <= 0) {
        std::printf("  %-46s %28s\n", what.c_str(), "not measured");
        return;
    }
    const bool info = target <= 0;
    char limit[16] = "(info)";
    if (!info) {
        std::snprintf(limit, sizeof limit, "<= %.2f", target);
    }
    // A ratio of two medians has no spread of its own.
    char spread[32] = "";
    if (ratio.high > 0) {
        std::snprintf(spread, sizeof spread, "[%6.2f - %6.2f]", ratio.low, ratio.high);
    }
    // The verdict uses the unrounded ratio, so 1.203 against 1.2 prints as 1.20 and is still
    // MISSED.
    std::printf("  %-46s %7.2f  %-19s  %-8s %s\n", what.c_str(), ratio.median, spread, limit,
                info                     ? ""
                : ratio.median <= target ? "met"
                                         : "MISSED");
}

// Knows just the two values in Sizes; another size would be labelled 1 M until it is given its own
// name here.
const char* sizeName(std::size_t records) {
    return records == 10'000 ? "10 k" : "1 M";
}

} // namespace

// The report finds its figures by this exact string, which ends for example in
// /Browse/ByCode/10000/round:2. A run registered under a name built differently is not found and
// counts as not measured.
std::string runName(Op op, const char* variant, std::size_t key, std::size_t records, int round) {
    return std::string(OpNames[int(op)]) + "/" + variant + "/" + KeyNames[key] + "/" + std::to_string(records) +
           "/round:" + std::to_string(round);
}

// Google Benchmark calls this as runs finish. The figures are stored for print, and the runs are
// then handed to the base class, which writes the usual console lines.
void BrowseReport::ReportRuns(const std::vector<Run>& runs) {
    for (const auto& run : runs) {
        if (run.error_occurred) {
            continue;
        }
        // This field holds the name without the iterations and manual time suffixes, so it matches
        // runName as it is, where load has to cut the JSON name.
        Figures& figures = runs_[run.run_name.function_name];
        figures["wall"] = run.GetAdjustedRealTime() * toMicroseconds(run.time_unit);
        for (const auto& [name, counter] : run.counters) {
            figures[name] = counter.value;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

// Rounds add up in today_ and now_ because the run names carry the round number. If today's output
// cannot be loaded, the other is not read; a round present on one side alone gives a ratio of 0
// and drops out of the spread.
bool BrowseReport::loadRound(const std::string& today, const std::string& now) {
    return load(today, today_) && load(now, now_);
}

bool BrowseReport::load(const std::string& path, Runs& runs) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject()) {
        return false;
    }
    static const std::map<QString, benchmark::TimeUnit> units = {{"ns", benchmark::kNanosecond},
                                                                 {"us", benchmark::kMicrosecond},
                                                                 {"ms", benchmark::kMillisecond},
                                                                 {"s", benchmark::kSecond}};
    for (const QJsonValue& entry : document.object().value("benchmarks").toArray()) {
        const QJsonObject run = entry.toObject();
        // Aggregate entries, such as means over repetitions, carry another run_type and are left
        // out, as the report takes its own medians.
        if (run.value("error_occurred").toBool() || run.value("run_type").toString() != "iteration") {
            continue;
        }
        // The registered name, without the suffixes Google Benchmark adds for the iterations and manual time.
        QString name = run.value("name").toString();
        // A name ending in /round:2/iterations:50/manual_time is cut to end in /round:2, the form
        // runName builds and the lookups use.
        name = name.left(name.indexOf("/iterations:") >= 0 ? name.indexOf("/iterations:") : name.size());
        const auto unit = units.find(run.value("time_unit").toString());
        Figures& figures = runs[name.toStdString()];
        figures["wall"] = run.value("real_time").toDouble() *
                          toMicroseconds(unit == units.end() ? benchmark::kNanosecond : unit->second);
        // Google Benchmark writes counters as plain fields beside name and real_time, so they are
        // picked by name; a new counter must be added to this list to be loaded.
        for (const char* counter : {ProcessorCounter, ReadTimeCounter, "rows_read", "statements"}) {
            if (run.contains(counter)) {
                figures[counter] = run.value(counter).toDouble();
            }
        }
    }
    return !runs.empty();
}

double BrowseReport::figure(const Runs& runs, const std::string& name, const std::string& what) {
    const auto found = runs.find(name);
    if (found == runs.end()) {
        return 0;
    }
    const auto value = found->second.find(what);
    return value == found->second.end() ? 0 : value->second;
}

double BrowseReport::median(const Runs& runs, Op op, std::size_t key, std::size_t records,
                            const std::string& what) const {
    std::vector<double> values;
    for (int round = 0; round < Rounds; ++round) {
        values.push_back(figure(runs, runName(op, "Browse", key, records, round), what));
    }
    // Missing rounds came back as 0 and are dropped by spreadOf; with none left, the table shows
    // 0.
    return spreadOf(values).median;
}

// Works on what is already gathered: ReportRuns must have seen the runs, and loadRound both
// programs' output when withToday is set, or the lines read "not measured".
void BrowseReport::print(bool withToday) const {
    printFigures();
    std::printf("\nTargets                                          ratio  [lowest - highest]  target   verdict\n");
    printGrowth();
    printOpens();
    printReadCost();
    if (withToday) {
        printToday();
    } else {
        std::printf(" Each action at 1 M records / today's: not run (--today=PROGRAM, made by bench/build-today)\n");
    }
    printOffset();
}

void BrowseReport::printFigures() const {
    std::printf("\nPer action, median of %d rounds (us): processor and wall time of the program, SQLite's "
                "rows, statements and time in them\n",
                Rounds);
    std::printf("  %-28s %9s %9s %9s %9s %7s %5s %9s\n", "", "cpu 10 k", "cpu 1 M", "wall 10 k", "wall 1 M", "rows",
                "stmts", "read 1 M");
    for (std::size_t key : {0, 1}) {
        for (Op op : AllOps) {
            const std::size_t small = Sizes[0];
            const std::size_t large = Sizes[1];
            std::printf("  %-28s %9.0f %9.0f %9.0f %9.0f %7.1f %5.1f %9.0f\n",
                        (std::string(OpNames[int(op)]) + " " + KeyNames[key]).c_str(),
                        median(runs_, op, key, small, ProcessorCounter),
                        median(runs_, op, key, large, ProcessorCounter), median(runs_, op, key, small, "wall"),
                        median(runs_, op, key, large, "wall"), median(runs_, op, key, large, "rows_read"),
                        median(runs_, op, key, large, "statements"), median(runs_, op, key, large, ReadTimeCounter));
        }
    }
    for (const auto& [records, first] : firstOpens_) {
        // The first opens are held in seconds and the table is in µs, so 0.25 is printed as
        // 250000.
        std::printf("  First open ByCode, %-8s cpu %9.0f wall %9.0f\n", sizeName(records), first.processor * 1e6,
                    first.wall * 1e6);
    }
}

void BrowseReport::printGrowth() const {
    for (const char* what : {ProcessorCounter, "wall"}) {
        // Compares pointers, not text. It works because the list holds the constant
        // ProcessorCounter itself; a literal with the same text written elsewhere need not compare
        // equal.
        const bool processor = what == ProcessorCounter;
        std::printf(" Each action, 1 M records / 10 k records, %s\n",
                    processor ? "processor time" : "wall time (for information)");
        for (std::size_t key : {0, 1}) {
            for (Op op : AllOps) {
                std::vector<double> ratios;
                for (int round = 0; round < Rounds; ++round) {
                    const double small = figure(runs_, runName(op, "Browse", key, Sizes[0], round), what);
                    const double large = figure(runs_, runName(op, "Browse", key, Sizes[1], round), what);
                    // Dividing within a round before taking the median cancels what slows a whole
                    // round: 100 to 110 µs and 200 to 220 µs both give 1.1.
                    ratios.push_back(small > 0 ? large / small : 0);
                }
                printTarget(std::string(OpNames[int(op)]) + " " + KeyNames[key], spreadOf(ratios), processor ? 1.2 : 0);
            }
        }
    }
}

void BrowseReport::printOpens() const {
    std::printf(" A later browse open / the first open of the register in the process (one sample)\n");
    for (const auto& [records, first] : firstOpens_) {
        for (std::size_t key : {0, 1}) {
            std::vector<double> ratios;
            for (int round = 0; round < Rounds; ++round) {
                const double later = figure(runs_, runName(Op::Open, "Browse", key, records, round), ProcessorCounter);
                // Figures are in µs and the first open in seconds, hence the factor: a later open
                // of 10000 µs against a first of 0.04 s is 0.25, within 0.35. Both keys are set
                // against the same first open, so the spread reflects the later opens alone.
                ratios.push_back(first.processor > 0 ? later / (first.processor * 1e6) : 0);
            }
            printTarget(std::string("Open ") + KeyNames[key] + ", " + sizeName(records), spreadOf(ratios), 0.35);
        }
    }
}

void BrowseReport::printReadCost() const {
    // The ratios of the browse's time in SQLite to a raw read of the same rows done `variant`'s way.
    const auto ratios = [this](const char* variant, std::size_t records, std::size_t key, Op op) {
        std::vector<double> values;
        for (int round = 0; round < Rounds; ++round) {
            const double browse = figure(runs_, runName(op, "Browse", key, records, round), ReadTimeCounter);
            // Raw runs are taken by their wall time, the browse by its SQLite counter, so work of
            // the browse outside its statements does not enter the ratio.
            const double raw = figure(runs_, runName(op, variant, key, records, round), "wall");
            values.push_back(raw > 0 ? browse / raw : 0);
        }
        return spreadOf(values);
    };
    const auto name = [](Op op, std::size_t key, std::size_t records) {
        return std::string(OpNames[int(op)]) + " " + KeyNames[key] + ", " + sizeName(records);
    };
    std::printf(" A walk: the browse's time in SQLite per action / the same new rows read raw on the program's "
                "thread after a move inside the page\n");
    for (std::size_t records : Sizes) {
        for (std::size_t key : {0, 1}) {
            for (Op op : AllOps) {
                if (walks(op)) {
                    // The limit of 1.5 applies at 1 M records; at 10 k the target is 0, which
                    // printTarget shows as information.
                    printTarget(name(op, key, records), ratios("RawInProgram", records, key, op),
                                records == Sizes[1] ? 1.5 : 0);
                }
            }
        }
    }
    std::printf(" For information: the browse's time in SQLite per action / the same rows read raw back to back "
                "(a walk: new rows each time)\n");
    for (std::size_t records : Sizes) {
        for (std::size_t key : {0, 1}) {
            for (Op op : AllOps) {
                if (readsOnly(op)) {
                    printTarget(name(op, key, records), ratios("Raw", records, key, op), 0);
                }
            }
        }
    }
}

void BrowseReport::printToday() const {
    std::printf(
        " Each action at 1 M records / today's, round by round, both run as children by turns, processor time\n");
    for (std::size_t key : {0, 1}) {
        for (Op op : AllOps) {
            std::vector<double> ratios;
            for (int round = 0; round < Rounds; ++round) {
                const std::string run = runName(op, "Browse", key, Sizes[1], round);
                // Both sides come from the child runs that loadRound read, not from runs_, which
                // holds this process's own runs under the same kind of name.
                const double now = figure(now_, run, ProcessorCounter);
                const double before = figure(today_, run, ProcessorCounter);
                ratios.push_back(before > 0 ? now / before : 0);
            }
            // These three must cost at most 0.6 of today's, so 300 µs against 600 µs is 0.5 and
            // met; the rest are shown without a verdict.
            const bool held = op == Op::LineInPage || op == Op::PageDown || op == Op::LineDown;
            printTarget(std::string(OpNames[int(op)]) + " " + KeyNames[key], spreadOf(ratios), held ? 0.6 : 0);
        }
    }
}

void BrowseReport::printOffset() const {
    std::printf(" For information, 1 M records, round 0: OFFSET paging / the browse (wall time)\n");
    for (std::size_t key : {0, 1}) {
        for (Op op : AllOps) {
            if (!readsOnly(op)) {
                continue;
            }
            const double offset = figure(runs_, runName(op, "Offset", key, Sizes[1], 0), "wall");
            const double browse = figure(runs_, runName(op, "Browse", key, Sizes[1], 0), "wall");
            // One round has no spread, so low and high are 0 and printTarget leaves the brackets
            // out. A ratio above 1 means the browse was the faster.
            printTarget(std::string(OpNames[int(op)]) + " " + KeyNames[key], {browse > 0 ? offset / browse : 0, 0, 0},
                        0);
        }
    }
    for (std::size_t key : {0, 1}) {
        // The division turns round here: the browse is set over the raw open, so a ratio above 1
        // is what the browse costs beyond opening the file and reading its rows.
        const double withOpen = figure(runs_, runName(Op::Open, "RawWithOpen", key, Sizes[1], 0), "wall");
        const double browse = figure(runs_, runName(Op::Open, "Browse", key, Sizes[1], 0), "wall");
        printTarget(std::string("Open ") + KeyNames[key] + " / raw open keyed afresh and its reads",
                    {withOpen > 0 ? browse / withOpen : 0, 0, 0}, 0);
    }
}

} // namespace kelvo::bench
