// "Today's" browse benchmark beside this one: the benchmark program built from the program as it stood
// before its interface and reads were made cheaper (bench/build-today makes it) and this benchmark program
// itself, each run as a fresh child process for one round at a time, today's first, so that the two run by
// turns in one run, meet the same state of the machine and start alike. Each times the browse at 1 M
// records only, with the same scripts (today's is built from this tree's bench/), and leaves the round's
// figures as Google Benchmark's JSON output.
//
// The benchmark thread only.
#pragma once

#include <string>

namespace kelvo::bench {

/// Runs round `round` of the benchmark program at `program` on the same registers, its figures named by
/// `tag`; the JSON file with its figures, or empty with `failure` set.
[[nodiscard]] std::string runRound(const std::string& program, const std::string& tag, int round, std::string& failure);

} // namespace kelvo::bench
