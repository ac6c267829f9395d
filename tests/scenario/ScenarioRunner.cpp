// Running a scenario (see ScenarioRunner.h).
#include "ScenarioRunner.h"

#include "Input.h"
#include "Programs.h"
#include "Screen.h"
#include "Session.h"
#include "Watchdog.h"
#include "WindowManager.h"
#include "WorkFolder.h"
#include "kelvo/runtime/Testing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include <thread>

namespace kelvo::scenario {
namespace {

/// How often a window that refused to close is asked again while the program is being closed.
constexpr std::chrono::milliseconds kCloseAgain{200};
/// How long the watchdog waits beyond the scenario's own limits before it ends the process.
constexpr std::chrono::seconds kWatchdogGrace{15};

// Whole seconds, rounded down: 60000 ms gives "60 s", 1500 ms gives "1 s".
std::string seconds(std::chrono::milliseconds limit) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) + " s";
}

/// Answers a message box as a user who wants out: Cancel, else No, else OK.
void dismiss(QMessageBox* box) {
    // button() gives nullptr for a button the box lacks, so a Yes/No box is answered No and a
    // plain OK box OK.
    for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (QAbstractButton* button = box->button(b)) {
            click(button);
            return;
        }
    box->reject();
}

/// The window to close next: a window over the frame first, the frame (which ends the program) last.
QWidget* nextToClose() {
    const QList<QWidget*> shown = screen::windows();
    QWidget* frame = nullptr;
    // Goes from the back of the list and skips MDI children, which are not windows of their own to
    // Qt. The first top-level window that is no QMainWindow wins; a frame is only remembered.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (!(*it)->isWindow())
            continue;
        if (qobject_cast<QMainWindow*>(*it) == nullptr)
            return *it;
        frame = *it;
    }
    // Without a frame the last MDI child is taken, and nullptr when nothing shows.
    return frame != nullptr ? frame : (shown.isEmpty() ? nullptr : shown.back());
}

} // namespace

ScenarioRunner::ScenarioRunner(Scenario scenario, std::filesystem::path scenarioFolder, RunLimits limits)
    : scenario_(std::move(scenario)), scenarioFolder_(std::move(scenarioFolder)), limits_(limits) {}

bool ScenarioRunner::run(std::ostream& report) {
    // Declared before the session, so the folder object outlives the work that the session does
    // when it ends.
    const WorkFolder folder;
    if (!folder.ready()) {
        report << scenario_.file << ": " << folder.error() << "\n";
        return false;
    }
    // With the default limits this is 60 + 5 + 15 = 80 s, so the runner's own timers get their
    // turn first.
    const auto watchLimit =
        std::chrono::duration_cast<std::chrono::seconds>(limits_.scenario + limits_.ending) + kWatchdogGrace;
    const Watchdog watchdog(watchLimit,
                            scenario_.file + ": the scenario did not finish within " + seconds(limits_.scenario) +
                                " and the program no longer returns to its event loop; the run was ended",
                            folder.path());
    next_ = 0;
    phase_ = BEFORE_START;
    failure_.reset();
    deadline_ = Clock::now() + limits_.scenario;
    {
        // The inner block destroys the session, and so runs its atEnd work, before the result is
        // reported, whether the steps passed or failed.
        Session session(scenarioFolder_, folder.path());
        runSteps(session);
    }
    if (failure_) {
        report << *failure_ << "\n";
        return false;
    }
    return true;
}

void ScenarioRunner::runSteps(Session& session) {
    // Handles the steps outside the program's run. While a program runs, onIdle advances the same
    // next_, so this loop resumes at the step where that run stopped.
    while (!failure_ && next_ < scenario_.steps.size()) {
        const Step& step = scenario_.steps[next_];
        if ((step.phases & phase_) == 0) {
            fail(step, phaseProblem(step, session));
            return;
        }
        const Outcome outcome = step.action(session);
        // The same step is tried again after 10 ms. Past the deadline, fail() sets failure_, which
        // ends the loop at its next test.
        if (outcome.kind == Outcome::Kind::Again) {
            if (Clock::now() > deadline_)
                fail(step, "the scenario did not finish within " + seconds(limits_.scenario));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (outcome.kind == Outcome::Kind::Failed) {
            fail(step, outcome.seen);
            return;
        }
        // Moves on before the program starts, so that the first step performed inside it is the
        // one after `start`.
        ++next_;
        if (const ProgramEntry* program = session.takeStartRequest())
            runProgram(session, *program);
    }
}

void ScenarioRunner::runProgram(Session& session, const ProgramEntry& entry) {
    const rt::Program program = entry.program();
    phase_ = RUNNING;
    // These are set anew for each start, as one scenario may run several programs in turn.
    settling_ = true;
    waitingForEnd_.reset();
    windingDown_ = false;
    forced_ = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [this] {
        failHere("the scenario did not finish within " + seconds(limits_.scenario) +
                 (rt::testing::isIdle() ? "" : "; the program was busy") + "\n" + screen::describeScreen());
    });
    // What is left of the scenario's time, not a fresh limit. A deadline already passed gives 0,
    // so the timer fires as soon as events are handled.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::max(Clock::duration::zero(), deadline_ - Clock::now()));
    limit.start(left);
    QTimer force;
    force.setSingleShot(true);
    QObject::connect(&force, &QTimer::timeout, [this] { forceEnd(); });
    // Both timers work even if the program never becomes idle. With 10 s left, the failure is
    // recorded at 10 s and the end forced at 15 s.
    force.start(left + limits_.ending);

    rt::testing::setIdleDriver([this, &session] { onIdle(session); });
    static char name[] = "kelvo-scenario";
    char* argv[] = {name, nullptr};
    const int code = rt::runProgram(1, argv, program);
    // The driver refers to this session and must not outlive the run.
    rt::testing::setIdleDriver({});

    // Set before failHere below, which would otherwise begin closing a program that has already
    // ended.
    phase_ = ENDED;
    session.programEnded(code);
    session.setTargetCaption(std::nullopt);
    if (forced_)
        failHere("the program did not end when its windows were closed\n" + forcedScreen_);
}

void ScenarioRunner::onIdle(Session& session) {
    // When keepActivation() returns true, this idle point is used up and no step is performed.
    if (windowManager_.keepActivation())
        return;
    if (windingDown_) {
        windDownStep();
        return;
    }
    // Reads and clears the flag, so exactly one idle point is skipped.
    if (std::exchange(settling_, false))
        return;
    if (next_ >= scenario_.steps.size()) {
        startWindingDown();
        return;
    }
    performRunningStep(session, scenario_.steps[next_]);
}

void ScenarioRunner::performRunningStep(Session& session, const Step& step) {
    if ((step.phases & RUNNING) == 0) {
        // A step that may run after the end, such as `expect exit` or another `start`, is not
        // performed here. next_ stays on it, and runSteps performs it once runProgram has
        // returned.
        if ((step.phases & ENDED) == 0) {
            fail(step, phaseProblem(step, session));
            return;
        }
        // The step is about how the program ended: the program should now end by itself.
        if (!waitingForEnd_)
            waitingForEnd_ = Clock::now();
        if (Clock::now() - *waitingForEnd_ > limits_.ending)
            fail(step,
                 "the program is still running after " + seconds(limits_.ending) + "\n" + screen::describeScreen());
        return;
    }
    const Outcome outcome = step.action(session);
    switch (outcome.kind) {
    // next_ is unchanged, so the action is called again at the next idle point, until the limit
    // timer fires.
    case Outcome::Kind::Again:
        return;
    case Outcome::Kind::Failed:
        fail(step, outcome.seen);
        return;
    case Outcome::Kind::Done:
        ++next_;
        settling_ = true;
        return;
    }
}

// Expects a step whose phases exclude phase_; the last return is thus reached only after a program
// has ended, for a step like `register`.
std::string ScenarioRunner::phaseProblem(const Step& step, const Session& session) const {
    if (phase_ == RUNNING)
        return step.command + " cannot run while the program runs";
    if ((step.phases & RUNNING) != 0) {
        if (phase_ == BEFORE_START)
            return "the program has not been started (start it with start)";
        return "the program has ended, with exit code " + std::to_string(session.exitCode().value_or(-1));
    }
    if (phase_ == BEFORE_START)
        return "the program has not run yet";
    return step.command + " must come before start";
}

void ScenarioRunner::fail(const Step& step, const std::string& seen) {
    // Later failures, often caused by the closing itself, do not replace the first.
    if (!failure_)
        failure_ = reportAt(scenario_.file, step.line, step.source, seen);
    if (phase_ == RUNNING)
        startWindingDown();
}

void ScenarioRunner::failHere(const std::string& seen) {
    // Blames the step in progress; once all steps are done there is none, and the report says
    // "after the last line".
    if (next_ < scenario_.steps.size()) {
        fail(scenario_.steps[next_], seen);
        return;
    }
    if (!failure_)
        failure_ = reportAfterEnd(scenario_.file, seen);
    if (phase_ == RUNNING)
        startWindingDown();
}

void ScenarioRunner::startWindingDown() {
    // A second call must not restart the time allowed for closing.
    if (windingDown_)
        return;
    windingDown_ = true;
    windDownSince_ = Clock::now();
    lastClose_ = Clock::time_point{};
}

void ScenarioRunner::windDownStep() {
    if (Clock::now() - windDownSince_ > limits_.ending) {
        forceEnd();
        return;
    }
    // An open menu is closed first; the count stops the loop if a popup will not go away.
    for (int i = 0; i < 8 && QApplication::activePopupWidget() != nullptr; ++i)
        QApplication::activePopupWidget()->close();
    // Boxes come before windows, since a window asked to close may be waiting for this answer.
    if (QMessageBox* box = screen::currentMessageBox()) {
        dismiss(box);
        return;
    }
    if (Clock::now() - lastClose_ < kCloseAgain)
        return;
    if (QWidget* window = nextToClose()) {
        // Noted before close(), which may itself open a question and so reach the next idle point
        // before it returns.
        lastClose_ = Clock::now();
        window->close();
    }
}

void ScenarioRunner::forceEnd() {
    if (forced_ || phase_ != RUNNING)
        return;
    forced_ = true;
    // Taken now because the windows may be gone when runProgram reports it after the event loop
    // has ended.
    forcedScreen_ = screen::describeScreen();
    QCoreApplication::exit(1);
}

} // namespace kelvo::scenario
