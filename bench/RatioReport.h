// The benchmark reporter: Google Benchmark's console output, then the ratios the file layer is held to:
// each operation against the same work done raw, 1 M records against 10 k, and OFFSET paging at the middle
// of 1 M against the layer's page read. Other benchmarks print their own ratios through ratio() and printLine().
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace kelvo::bench {

/// Console reporter that also keeps every run's time per iteration, for the ratios.
class RatioReport : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    /// Prints the ratios of the file layer's runs seen.
    void printRatios() const;

    /// The time of run `a` over the time of run `b`; 0 when either did not run.
    [[nodiscard]] double ratio(const std::string& a, const std::string& b) const;
    /// Prints one ratio line (nothing for a ratio of 0): what, the ratio, the target, and whether it was met.
    static void printLine(const std::string& what, double ratio, bool met, const char* target);

private:
    [[nodiscard]] double nanoseconds(const std::string& name) const;
    std::map<std::string, double> times_; ///< Run name -> real time per iteration, in nanoseconds.
};

} // namespace kelvo::bench
