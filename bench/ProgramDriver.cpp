// Running the program for the benchmark thread (see ProgramDriver.h).
#include "ProgramDriver.h"

#include "Scenario.h"
#include "StandardCommands.h"
#include "shell/ProgramMain.h"

#include "kelvo/runtime/Program.h"
#include "kelvo/runtime/Testing.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

namespace kelvo::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// How long the program may take to become idle after one action, or to end after Exit.
constexpr std::chrono::seconds kActionLimit{120};

/// The processor time the process has used, in seconds.
double processorSeconds() {
    // The clock adds up the processor time of all threads of the process, Qt's and SQLite's work
    // included. 2 s and 500,000,000 ns give 2.5.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// Turns Qt's event loop until the program is idle with no event pending; false when it took too long.
bool waitUntilIdle() {
    const auto deadline = Clock::now() + kActionLimit;
    for (;;) {
        QCoreApplication::sendPostedEvents();
        // Without a flag to wait for more events this returns as soon as none is left, so the loop
        // polls rather than sleeps and no wake-up delay enters a measured time.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (rt::testing::isIdle()) {
            // As the runtime's own idle point does: the events posted meanwhile are delivered first.
            QCoreApplication::sendPostedEvents();
            if (rt::testing::isIdle()) {
                return true;
            }
        }
        // Checked only between rounds of events, after the idle test: a handler that runs long is
        // not interrupted, and a program that is idle by then still counts as in time.
        if (Clock::now() > deadline) {
            return false;
        }
    }
}

} // namespace

// Owns the whole run: it prepares the session and the Exit steps, lets the first idle point start
// the benchmark thread, and returns once the program has ended and the thread is joined.
int ProgramDriver::run(std::function<void()> benchmarks) {
    const auto folder = std::filesystem::current_path();
    session_ = std::make_unique<scenario::Session>(folder, folder);
    (void)scenario::standardCommands();
    exit_.steps = steps("menu \"E&xit\"");
    std::thread thread;
    rt::testing::setIdleDriver([this, &thread, &benchmarks] {
        if (!started_) {
            started_ = true;
            thread = std::thread([this, &benchmarks] {
                benchmarks();
                // Set under the mutex because onIdle reads it on the main stack, where it leads to
                // windDown.
                std::lock_guard lock(mutex_);
                benchmarksEnded_ = true;
            });
        }
        onIdle();
    });
    static char name[] = "kelvo_browse_bench";
    char* argv[] = {name, nullptr};
    const int code = rt::runProgram(1, argv, app::kelvoProgram());
    // The idle driver refers to this function's local thread and argument, so it is removed before
    // they go out of scope.
    rt::testing::setIdleDriver({});
    // The thread was never started when the program ended before its first idle point.
    if (thread.joinable()) {
        thread.join();
    }
    session_.reset();
    return code;
}

std::vector<scenario::Action> ProgramDriver::steps(const std::string& text) {
    const scenario::Scenario read = scenario::parseScenario(text, "benchmark", scenario::standardCommands());
    if (!read.errors.empty()) {
        // Every error is printed before the process stops, so a faulty text can be corrected in
        // one go.
        for (const auto& error : read.errors) {
            std::fprintf(stderr, "kelvo_browse_bench: %s\n", error.c_str());
        }
        std::exit(1);
    }
    std::vector<scenario::Action> actions;
    for (const auto& step : read.steps) {
        actions.push_back(step.action);
    }
    return actions;
}

std::string ProgramDriver::perform(std::vector<scenario::Action> steps) {
    // An empty job must not reach onIdle, which takes the next step without checking that there is
    // one.
    if (steps.empty()) {
        return {};
    }
    Job job;
    job.steps = std::move(steps);
    submit(job);
    return job.failure;
}

Timing ProgramDriver::time(std::vector<scenario::Action> steps, std::string& failure) {
    Job job;
    job.steps = std::move(steps);
    job.timed = true;
    submit(job);
    failure = job.failure;
    return failure.empty() ? job.timing : Timing{};
}

// The job lives on the caller's stack and only its address is handed over. Waiting for done keeps
// it alive while the main stack works on it, and the wait releases the mutex so that onIdle can
// pick the job up.
void ProgramDriver::submit(Job& job) {
    std::unique_lock lock(mutex_);
    current_ = &job;
    changed_.wait(lock, [&job] { return job.done; });
}

// Once done is set and the mutex is free, the waiting thread may return and its job is gone, so
// callers must not touch the job after this.
void ProgramDriver::finish(Job& job) {
    std::lock_guard lock(mutex_);
    job.done = true;
    current_ = nullptr;
    settling_ = true;
    changed_.notify_all();
}

void ProgramDriver::onIdle() {
    // A timed action turns the event loop itself; the runtime's idle poll then finds the driver busy.
    if (inTimedJob_ || windowManager_.keepActivation()) {
        return;
    }
    // The idle point after a finished step passes unused, so that the program can settle before
    // the next step. As the flag starts out true, the first one passes too.
    if (std::exchange(settling_, false)) {
        return;
    }
    Job* job = nullptr;
    {
        // The lock covers only the handing over. The job's fields are then used without it, since
        // the benchmark thread sleeps until finish.
        std::lock_guard lock(mutex_);
        job = current_;
        if (job == nullptr && benchmarksEnded_) {
            windDown();
            return;
        }
    }
    if (job == nullptr) {
        return;
    }
    if (job->timed) {
        performTimed(*job);
        return;
    }
    const scenario::Outcome outcome = job->steps[job->next](*session_);
    switch (outcome.kind) {
    case scenario::Outcome::Kind::Again:
        // The step stays current and is called again at the next idle point.
        return;
    case scenario::Outcome::Kind::Failed:
        job->failure = outcome.seen;
        finish(*job);
        return;
    case scenario::Outcome::Kind::Done:
        settling_ = true;
        // A job of three steps moves next from 0 to 3 over at least three idle points and is
        // finished on reaching 3.
        if (++job->next == job->steps.size()) {
            finish(*job);
        }
        return;
    }
}

void ProgramDriver::performTimed(Job& job) {
    inTimedJob_ = true;
    // The wall clock is read first here and last below, so the processor time is measured within
    // the wall time.
    const auto start = Clock::now();
    const double processorStart = processorSeconds();
    for (const auto& step : job.steps) {
        const scenario::Outcome outcome = step(*session_);
        // A step that asks to be called again counts as failed too, because here no later idle
        // point would repeat it.
        if (outcome.kind != scenario::Outcome::Kind::Done) {
            job.failure = outcome.kind == scenario::Outcome::Kind::Failed ? outcome.seen
                                                                          : "a timed action took more than one call";
            break;
        }
        if (!waitUntilIdle()) {
            job.failure = "the program was not idle again within " + std::to_string(kActionLimit.count()) + " s";
            break;
        }
    }
    job.timing.processor = processorSeconds() - processorStart;
    job.timing.wall = std::chrono::duration<double>(Clock::now() - start).count();
    inTimedJob_ = false;
    finish(job);
}

void ProgramDriver::windDown() {
    // The benchmarks have ended: the program is left through its Exit command; the runtime ends the run.
    if (exiting_) {
        return;
    }
    const scenario::Outcome outcome = exit_.steps[exit_.next](*session_);
    if (outcome.kind == scenario::Outcome::Kind::Again) {
        return;
    }
    settling_ = true;
    // A failed Exit also sets exiting_, so that it is not tried again at later idle points; the
    // program then ends with code 1.
    if (outcome.kind == scenario::Outcome::Kind::Failed || ++exit_.next == exit_.steps.size()) {
        if (outcome.kind == scenario::Outcome::Kind::Failed) {
            std::fprintf(stderr, "kelvo_browse_bench: Exit failed: %s\n", outcome.seen.c_str());
            QCoreApplication::exit(1);
        }
        exiting_ = true;
    }
}

} // namespace kelvo::bench
