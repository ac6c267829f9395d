// The program as the runtime runs it: its module initialisers and its main procedure.
//
// runProgram creates the Qt application (unless one exists), starts thread 1, which runs every initialiser
// with `false`, then the main procedure. When the main procedure returns, every window still open gets the
// close-down event and its thread runs to its end; a window whose procedure keeps it open is closed by the
// runtime once every thread waits again, and runProgram returns 0. After HALT it returns HALT's code
// instead; after an exception out of the main procedure, 1. A request to quit from outside the program
// (QCoreApplication::quit, the session ending) ends it at once, as HALT does, with code 1. However the
// program ends, every thread still suspended is unwound and its windows destroyed; then the initialisers run
// with `true` (the program's exit procedures) on a thread of their own, where a message box returns at once
// and a wait for events ends the thread. A fault there makes a successful run's code 1. It never calls exit().
//
// Main stack only (main(), or a test); one program at a time.
#pragma once

#include <vector>

namespace kelvo::rt {

/// A module initialiser: called with false at program start and true at its end.
using ModuleInitialiser = void (*)(bool ending);

/// What runProgram runs.
struct Program {
    std::vector<ModuleInitialiser> initialisers;
    void (*main)() = nullptr;
};

/// Runs `program` to its end and returns its exit code.
[[nodiscard]] int runProgram(int argc, char** argv, const Program& program);

} // namespace kelvo::rt
