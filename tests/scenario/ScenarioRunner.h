// The runner's core: runs a scenario's steps in a fresh working folder, starts the program in-process when
// a step asks for it, performs one step each time the program has become idle (through the runtime's idle
// driver), and stops at the first failure, closing what is open so that the program ends. It knows the
// commands only as rows of the table: when each may run, and its bound action.
//
// Main stack only; a QApplication must exist; one scenario at a time.
#pragma once

#include "Scenario.h"
#include "WindowManager.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace kelvo::scenario {

struct ProgramEntry;
class Session;

/// How long a scenario may take.
struct RunLimits {
    /// The whole scenario, from its first step to its last.
    std::chrono::milliseconds scenario{60'000};
    /// The program's end: after its windows are being closed, or while a step waits for it to end.
    std::chrono::milliseconds ending{5'000};
};

/// Runs one scenario.
class ScenarioRunner {
public:
    /// `scenarioFolder` is where the files the scenario names are found.
    ScenarioRunner(Scenario scenario, std::filesystem::path scenarioFolder, RunLimits limits = {});

    /// Runs the scenario; writes the failure, if any, to `report`. True when every step passed.
    [[nodiscard]] bool run(std::ostream& report);

private:
    using Clock = std::chrono::steady_clock;

    void runSteps(Session& session);
    void runProgram(Session& session, const ProgramEntry& program);
    /// The idle driver: one step of the scenario, or of closing the program.
    void onIdle(Session& session);
    void performRunningStep(Session& session, const Step& step);
    /// Records the failure of `step` (the first one only) and starts closing the program.
    void fail(const Step& step, const std::string& seen);
    void failHere(const std::string& seen);
    void startWindingDown();
    void windDownStep();
    void forceEnd();
    [[nodiscard]] std::string phaseProblem(const Step& step, const Session& session) const;

    Scenario scenario_;
    std::filesystem::path scenarioFolder_;
    RunLimits limits_;
    std::size_t next_ = 0;
    unsigned phase_ = 0;
    std::optional<std::string> failure_;
    Clock::time_point deadline_;
    /// One idle point passes between two steps, for what Qt delivers outside its posted events.
    bool settling_ = false;
    std::optional<Clock::time_point> waitingForEnd_;
    bool windingDown_ = false;
    Clock::time_point windDownSince_;
    Clock::time_point lastClose_;
    bool forced_ = false;
    std::string forcedScreen_;
    WindowManager windowManager_;
};

} // namespace kelvo::scenario
