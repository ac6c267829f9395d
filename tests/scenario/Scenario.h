// A scenario file read into steps: each non-blank line becomes its command's bound action, with the line
// kept for the failure report. Reading checks every line before anything runs, so a typing mistake on the
// last line is reported before the program starts.
//
// Any thread.
#pragma once

#include "Command.h"
#include "CommandTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvo::scenario {

/// One command line of a scenario.
struct Step {
    int line = 0;
    /// The line as written, without its comment and outer blanks.
    std::string source;
    /// The command's name, as in the table.
    std::string command;
    unsigned phases = RUNNING;
    Action action;
};

/// A scenario ready to run, or the errors that keep it from running.
struct Scenario {
    /// The file as named to the runner, for the reports.
    std::string file;
    std::vector<Step> steps;
    /// "FILE:LINE: <line>\n  error: ..." for each line that cannot be read.
    std::vector<std::string> errors;
};

/// Reads scenario `text`; `file` names it in the errors.
[[nodiscard]] Scenario parseScenario(std::string_view text, std::string file, const CommandTable& table);

/// Reads the scenario file at `path`; a file that cannot be read gives one error.
[[nodiscard]] Scenario loadScenario(const std::filesystem::path& path, const CommandTable& table);

/// "FILE:LINE: <line>" with each line of `detail` below it, indented.
[[nodiscard]] std::string reportAt(const std::string& file, int line, const std::string& source,
                                   const std::string& detail);
/// "FILE: after the last line" with each line of `detail` below it, indented.
[[nodiscard]] std::string reportAfterEnd(const std::string& file, const std::string& detail);

} // namespace kelvo::scenario
