// The running program's runtime: the scheduler and its Qt glue (resumption from the event loop's top level
// through a queued call), the threads' states, the windows by id, the application frame and the plain
// windows over it, the program's phases (running, closing down, halting) and the scripted-run hooks.
// One instance exists while runProgram runs.
//
// GUI thread. Functions marked "fiber" are called from cooperative threads; the others from either stack.
#pragma once

#include "kelvo/runtime/Program.h"
#include "kelvo/runtime/Windows.h"
#include "threads/Scheduler.h"
#include "threads/ThreadState.h"
#include "windows/Event.h"
#include "windows/WindowDefinition.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace kelvo::rt {

class Window;

/// The runtime of the running program.
class Runtime : public QObject {
    Q_OBJECT

public:
    /// Where the program is in its life.
    enum class Phase { Running, ClosingDown, Halting, Ended };

    explicit Runtime(const Program& program);
    ~Runtime() override;

    /// The running program's runtime; asserts that one exists.
    [[nodiscard]] static Runtime& get();
    /// The running program's runtime, or nullptr.
    [[nodiscard]] static Runtime* find();

    /// Runs the program to its end (main stack); its exit code.
    [[nodiscard]] int run();

    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
    [[nodiscard]] Phase phase() const { return phase_; }

    // Threads.
    /// Starts a procedure on a new thread; 0 when none could be started.
    [[nodiscard]] int startThread(std::function<void()> procedure, std::size_t stackSize);
    /// The running thread's state (fiber).
    [[nodiscard]] ThreadState& thread();
    [[nodiscard]] ThreadState* threadState(int number);
    /// Fiber: waits until the runtime makes the thread runnable again.
    void waitHere();
    /// The window the running thread's control operations address: the window it opened last and that is
    /// still open, unless a loop begun after that opening runs; then the innermost loop's window.
    [[nodiscard]] Window* currentWindow();
    /// Fiber: the running thread opened `window`; it becomes the thread's target.
    void windowOpened(int window);
    /// Fiber: the running thread's innermost loop ended; a window whose own loop it was is no longer a target.
    void loopEnded(int window);
    /// A window closed: it is no longer the target of any thread.
    void windowClosed(int window);

    // Windows.
    /// Fiber: declares a window; 0 with `error` set when it cannot.
    [[nodiscard]] int declare(WindowKind kind, const QString& module, const QString& label,
                              std::vector<Binding> bindings, QString& error);
    [[nodiscard]] Window* window(int id) const;
    /// Destroys a window.
    void dispose(int id);
    /// The open application frame, or nullptr.
    [[nodiscard]] Window* frame() const;
    /// Queues an event for a window and wakes the thread waiting for it.
    void post(int windowId, const Event& event);
    /// A window became the active one (shown, clicked, activated in the frame); posts its gain focus when it
    /// was not the active window before.
    void windowActivated(Window* window);
    /// The window the user works in when the frame is active: the plain window open over the frame, else the
    /// frame's active child, else the frame; nullptr without a frame.
    [[nodiscard]] Window* activeTarget() const;
    /// The desktop activated another program (false), or the user came back to this one (true).
    void programActivation(bool active);
    /// A plain window opened or closed over the frame. Closing, it hands the activation back to the window
    /// under it: a gain of focus only when that window belongs to another thread.
    void plainWindowShown(Window* window, bool shown);
    /// Whether a plain window is open over the frame.
    [[nodiscard]] bool frameBlocked() const { return !blockingPlains_.empty(); }
    /// The widget a message box opens over.
    [[nodiscard]] QWidget* dialogParent();
    /// Shows or ends the wait cursor.
    void setWaitCursor(bool wait);

    // Program.
    /// Fiber: ends the program with `code` once the calling thread suspends.
    [[noreturn]] void halt(int code);
    /// A fatal runtime error: reported, then HALT with code 1 (fiber).
    [[noreturn]] void fatal(const QString& message);
    /// Wakes thread 1 while it waits for the others to end.
    void noteClosingProgress();

    // Scripted runs.
    [[nodiscard]] bool idle() const;

protected:
    /// Turns a request to quit the application (QCoreApplication::quit, the session ending) into the
    /// program's end.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void dispatch();
    void idleTick();

private:
    void requestDispatch();
    void mainThread();
    void closeDown();
    /// Main stack, after every thread is gone: the initialisers' ending calls, on a thread of their own.
    void runExitProcedures();
    void threadEnded(int number);
    void reportFault(int thread, const std::string& what);
    [[nodiscard]] bool othersSettledAfterCloseDown() const;
    void setFrameEnabled(bool enabled);
    void destroyAllWindows();

    Program program_;
    Scheduler scheduler_;
    std::map<int, ThreadState> threads_;
    std::map<int, std::unique_ptr<Window>> windows_;
    int nextWindowId_ = 1;
    int frameId_ = 0;
    /// Frames disposed while the program runs; their widgets hold the MDI children until the end.
    std::vector<std::unique_ptr<Window>> retired_;
    /// Plain windows open over the frame, newest last.
    std::vector<int> blockingPlains_;
    /// The window that had the gain of focus last; 0 while another program is active.
    int lastActiveId_ = 0;
    /// Another program is active: the next activation of one of the program's windows is a gain of focus.
    bool away_ = false;
    bool waitCursor_ = false;
    Phase phase_ = Phase::Running;
    int exitCode_ = 0;
    bool dispatchRequested_ = false;
    /// The event loop has ended: threads are unwound and the exit procedures run.
    bool exiting_ = false;
    /// The thread running the exit procedures; 0 (the main stack's number) when none could start.
    int exitThread_ = 0;
    QTimer* idleTimer_ = nullptr;
};

} // namespace kelvo::rt
