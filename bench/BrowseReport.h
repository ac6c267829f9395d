// The browse benchmark's reporter: Google Benchmark's console output, then the targets, each with its
// measured ratio and whether it is met, and the figures they come from. Every ratio is taken round by round
// (the sizes ran by turns within a round) and reported as the median of the rounds with their lowest and
// highest; the times compared are the program's processor time per action unless a line says otherwise.
// A ratio to "today's" cost compares, round by round, this program's round run as a child with today's
// benchmark program's same round, run just before it the same way (TodaysProgram.h).
//
// The benchmark thread only.
#pragma once

#include "BrowseOperations.h"
#include "ProgramDriver.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace kelvo::bench {

/// The register sizes, run by turns in each round.
inline constexpr std::size_t Sizes[] = {10'000, 1'000'000};
/// Rounds over the whole set.
inline constexpr int Rounds = 5;
inline constexpr const char* KeyNames[] = {"ByCode", "ByName"};
/// The counters of a browse run: the program's processor time and its time in SQLite statements, in µs.
inline constexpr const char* ProcessorCounter = "cpu_us";
inline constexpr const char* ReadTimeCounter = "read_us";

/// The name a run is registered under.
[[nodiscard]] std::string runName(Op op, const char* variant, std::size_t key, std::size_t records, int round);

/// The first browse opened on each register in the process, by size.
using FirstOpens = std::map<std::size_t, Timing>;

class BrowseReport : public benchmark::ConsoleReporter {
public:
    explicit BrowseReport(FirstOpens firstOpens) : firstOpens_(std::move(firstOpens)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    /// Adds the runs of one round of today's program and of this one, from their JSON output; false when
    /// it cannot.
    [[nodiscard]] bool loadRound(const std::string& today, const std::string& now);
    /// Prints the figures and the targets; those against today's cost when `withToday`.
    void print(bool withToday) const;

private:
    /// A run's figures per iteration, in µs: "wall" and its counters.
    using Figures = std::map<std::string, double>;
    using Runs = std::map<std::string, Figures>;

    /// Adds the runs of the JSON output at `path` to `runs`; false when it cannot.
    [[nodiscard]] static bool load(const std::string& path, Runs& runs);
    /// `what` of run `name` in `runs`; 0 when it did not run.
    [[nodiscard]] static double figure(const Runs& runs, const std::string& name, const std::string& what);
    /// The median over the rounds of `what` of the browse's `op`.
    [[nodiscard]] double median(const Runs& runs, Op op, std::size_t key, std::size_t records,
                                const std::string& what) const;

    void printFigures() const;
    void printGrowth() const;
    void printOpens() const;
    void printReadCost() const;
    void printToday() const;
    void printOffset() const;

    FirstOpens firstOpens_;
    Runs runs_;
    Runs today_;
    Runs now_;
};

} // namespace kelvo::bench
