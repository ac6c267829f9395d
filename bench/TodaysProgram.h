// "Today's" browse benchmark beside this one: the benchmark program built from the program as it stood
// before its interface and reads were made cheaper (bench/build-today makes it), run as a child process for
// one round at a time, so that its rounds and this program's run by turns in one run and meet the same
// state of the machine. It times the browse at 1 M records only, with the same scripts (it is built from this
// tree's bench/), and leaves each round's figures as Google Benchmark's JSON output.
//
// The benchmark thread only.
#pragma once

#include <string>

namespace kelvo::bench {

/// Runs round `round` of the program at `program` on the same registers; the JSON file with its figures,
/// or empty with `failure` set.
[[nodiscard]] std::string runTodaysRound(const std::string& program, int round, std::string& failure);

} // namespace kelvo::bench
