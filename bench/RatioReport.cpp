// Printing the benchmark ratios against their targets.
#include "RatioReport.h"

#include <cstdio>

namespace kelvo::bench {

namespace {
// The factor that turns a time in `unit` into nanoseconds: 2.5 ms becomes 2.5 * 1e6 = 2,500,000.
// Nanoseconds themselves fall to the default.
double toNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kSecond:
        return 1e9;
    case benchmark::kMillisecond:
        return 1e6;
    case benchmark::kMicrosecond:
        return 1e3;
    default:
        return 1;
    }
}

} // namespace

void RatioReport::printLine(const std::string& what, double ratio, bool met, const char* target) {
    // ratio() gives 0 when a run is missing, for instance because a filter left it out, and such a
    // line is dropped instead of being judged.
    if (ratio <= 0) {
        return;
    }
    // A ratio given for information has no verdict.
    const bool info = target[0] == '(';
    std::printf("  %-58s %8.2f   %-8s %s\n", what.c_str(), ratio, target, info ? "" : met ? "met" : "MISSED");
}

// A missing `b` is caught before the division, and a missing `a` gives 0 by itself. With 600 ns
// for `a` and 200 ns for `b` the result is 3: `a` takes three times as long.
double RatioReport::ratio(const std::string& a, const std::string& b) const {
    double below = nanoseconds(b);
    return below > 0 ? nanoseconds(a) / below : 0.0;
}

void RatioReport::ReportRuns(const std::vector<Run>& runs) {
    for (const auto& run : runs) {
        if (!run.error_occurred) {
            // The adjusted time is per iteration but in the run's own unit, so it is converted
            // before runs of different units are compared. A later run of the same name replaces
            // the earlier one.
            times_[run.benchmark_name()] = run.GetAdjustedRealTime() * toNanoseconds(run.time_unit);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReport::nanoseconds(const std::string& name) const {
    auto found = times_.find(name);
    return found == times_.end() ? 0 : found->second;
}

// Run names are put together from operation, reader, key and size, as in
// "PageForward/Raw/ByCode/10000". They must match the registered benchmark names exactly, or the
// line silently disappears.
void RatioReport::printRatios() const {
    const auto line = &RatioReport::printLine;
    std::printf("\nRatios (time / time)                                            ratio   target\n");
    for (const char* key : {"ByCode", "ByName"}) {
        for (const char* size : {"10000", "100000", "1000000"}) {
            auto suffix = std::string("/") + key + "/" + size;
            std::printf(" %s, %s records: layer / raw\n", key, size);
            for (const char* op : {"PageForward", "PageBackward"}) {
                auto r = ratio(std::string(op) + "/LayerQuickScan" + suffix, std::string(op) + "/Raw" + suffix);
                line(std::string(op) + " (quick scan) / one LIMIT 20 query", r, r <= 2, "<= 2");
                r = ratio(std::string(op) + "/Layer" + suffix, std::string(op) + "/Raw" + suffix);
                line(std::string(op) + " (no quick scan) / one LIMIT 20 query", r, true, "(info)");
            }
            for (const char* op : {"Locate", "Reget", "FirstAndLast"}) {
                auto r = ratio(std::string(op) + "/Layer" + suffix, std::string(op) + "/Raw" + suffix);
                line(std::string(op) + " / LIMIT 1 queries", r, r <= 2, "<= 2");
            }
        }
        std::printf(" %s: 1 M records / 10 k records\n", key);
        for (const char* op : {"PageForward/LayerQuickScan", "PageBackward/LayerQuickScan", "PageForward/Layer",
                               "Locate/Layer", "Reget/Layer", "FirstAndLast/Layer"}) {
            // The same operation is compared with itself at 100 times the records; at most twice
            // the time means that its cost hardly grows with the register.
            auto r = ratio(std::string(op) + "/" + key + "/1000000", std::string(op) + "/" + key + "/10000");
            line(op, r, r <= 2, "<= 2");
        }
        std::printf(" %s, 1 M records: OFFSET paging at the middle / layer page read\n", key);
        auto r = ratio(std::string("PageForward/Offset/") + key + "/1000000",
                       std::string("PageForward/LayerQuickScan/") + key + "/1000000");
        // Here the larger ratio is the good one: OFFSET paging has to take at least 100 times as
        // long as the layer's page read.
        line("LIMIT 20 OFFSET n/2 / layer (quick scan)", r, r >= 100, ">= 100");
    }
}

} // namespace kelvo::bench
