// The real program run headless for the benchmarks of the browse: one run of the program on the main stack
// for the whole benchmark, while Google Benchmark runs on a thread of its own and hands the main stack the
// user's actions, as scenario steps with real Qt input. An untimed action is performed as the scenario
// runner performs a step, one call per idle point of the program; a timed action is performed in one go and
// the main stack then turns Qt's event loop itself until the program is idle again, so that the time taken
// is that of the program's reaction, not of the runtime's idle poll. A timed action gives its wall time and
// the processor time of the whole process meanwhile (the benchmark thread only waits).
//
// run() on the main stack only; perform() and time() on the benchmark thread only, one at a time.
#pragma once

#include "Command.h"
#include "Session.h"
#include "WindowManager.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kelvo::bench {

/// What a timed action took, in seconds; negative when it failed.
struct Timing {
    double wall = -1;
    double processor = -1;
};

/// Drives the real program for the benchmark thread.
class ProgramDriver {
public:
    /// Runs the program until `benchmarks`, started on a thread of its own at the program's first idle point,
    /// has returned and the program has been left through its Exit command; the program's exit code.
    int run(std::function<void()> benchmarks);

    /// Performs `steps` one per idle point, as the scenario runner would; what failed, or empty.
    [[nodiscard]] std::string perform(std::vector<scenario::Action> steps);
    /// Performs each of `steps` in one call (each must finish in one) and waits after each until the program
    /// is idle; the time from the first step to the last idle point, or negative times with `failure` set.
    [[nodiscard]] Timing time(std::vector<scenario::Action> steps, std::string& failure);

    /// The actions of scenario `text`, one command a line; stops the process when it cannot be read.
    [[nodiscard]] static std::vector<scenario::Action> steps(const std::string& text);

private:
    struct Job {
        std::vector<scenario::Action> steps;
        bool timed = false;
        std::size_t next = 0;
        std::string failure;
        Timing timing;
        bool done = false;
    };

    void submit(Job& job);
    void onIdle();
    void performTimed(Job& job);
    void finish(Job& job);
    void windDown();

    std::unique_ptr<scenario::Session> session_;
    scenario::WindowManager windowManager_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Job* current_ = nullptr;
    bool benchmarksEnded_ = false;
    bool started_ = false;
    bool settling_ = true;
    bool inTimedJob_ = false;
    Job exit_;
    bool exiting_ = false;
};

} // namespace kelvo::bench
