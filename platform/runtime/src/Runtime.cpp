// The running program's runtime: the scheduler's Qt glue, threads, windows, the frame and the plain windows
// over it, and the program's start and end (see Runtime.h).
#include "Runtime.h"

#include "controls/ControlRegistry.h"
#include "controls/TextCodec.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/Messages.h"
#include "kelvo/runtime/Threads.h"
#include "windows/Window.h"

#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace kelvo::rt {

namespace testing {
/// The scripted-run driver installed before runProgram (Testing.cpp).
std::function<void()>& idleDriver();
} // namespace testing

namespace {
Runtime* current = nullptr;
/// The stack thread 1 asks for: the program's main procedure runs there.
constexpr std::size_t kMainStack = 256 * 1024;

/// Ends the event loop from its next turn. QCoreApplication::exit, not quit: quit first asks every window
/// to close, and the runtime's windows turn that request into an event for their procedures.
void endEventLoop() {
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
} // namespace

Runtime::Runtime(const Program& program)
    : program_(program), scheduler_([this] { requestDispatch(); },
                                    [this](int thread, const std::string& what) { reportFault(thread, what); }) {
    assert(current == nullptr && "one program at a time");
    current = this;
}

Runtime::~Runtime() {
    scheduler_.unwindAll();
    threads_.clear();
    destroyAllWindows();
    if (waitCursor_)
        QGuiApplication::restoreOverrideCursor();
    resetAvailableControlKinds();
    current = nullptr;
}

void Runtime::destroyAllWindows() {
    // No plain window re-enables a frame that goes too; each window is destroyed outside the map, so that
    // its destructor may still look windows up.
    blockingPlains_.clear();
    frameId_ = 0;
    while (!windows_.empty()) {
        auto node = windows_.extract(std::prev(windows_.end()));
        node.mapped()->close();
    }
    retired_.clear();
}

Runtime& Runtime::get() {
    assert(current != nullptr && "the runtime runs only inside runProgram");
    return *current;
}

Runtime* Runtime::find() {
    return current;
}

int Runtime::run() {
    const int first = startThread([this] { mainThread(); }, kMainStack);
    if (first == 0)
        return 1;
    qApp->installEventFilter(this);
    if (testing::idleDriver()) {
        idleTimer_ = new QTimer(this);
        // A millisecond between looks keeps a scripted run quick without spinning while the program waits.
        idleTimer_->setInterval(1);
        idleTimer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(idleTimer_, &QTimer::timeout, this, &Runtime::idleTick);
        idleTimer_->start();
    }
    QApplication::exec();
    exiting_ = true;
    qApp->removeEventFilter(this);
    if (idleTimer_ != nullptr)
        idleTimer_->stop();
    if (phase_ != Phase::Halting)
        phase_ = Phase::Ended;
    // Threads still suspended (after HALT, or a fault) are unwound: their destructors run on their stacks.
    scheduler_.unwindAll();
    threads_.clear();
    destroyAllWindows();
    runExitProcedures();
    return exitCode_;
}

void Runtime::runExitProcedures() {
    if (program_.initialisers.empty())
        return;
    const auto procedures = [this] {
        for (ModuleInitialiser init : program_.initialisers)
            init(true);
    };
    // On a thread of their own, as the program's other code runs: they may use per-thread data and the
    // runtime's thread operations. Nothing wakes a thread any more, so whatever waits is unwound.
    exitThread_ = scheduler_.start(procedures, kMainStack, MAX_THREADS, [this] { threadEnded(scheduler_.current()); });
    if (exitThread_ != 0) {
        scheduler_.dispatch();
        scheduler_.unwindAll();
    } else {
        // No stack for a thread: the main stack, which has per-thread data of its own, runs them.
        try {
            procedures();
        } catch (const std::exception& e) {
            reportFault(0, e.what());
        } catch (...) {
            reportFault(0, "unknown exception");
        }
    }
    threads_.clear();
    destroyAllWindows();
}

int Runtime::startThread(std::function<void()> procedure, std::size_t stackSize) {
    if (phase_ != Phase::Running)
        return 0;
    const int number =
        scheduler_.start(std::move(procedure), stackSize, MAX_THREADS, [this] { threadEnded(scheduler_.current()); });
    if (number != 0)
        threads_[number].number = number;
    return number;
}

ThreadState& Runtime::thread() {
    const int number = scheduler_.current();
    assert(number != 0 && "runtime operations run on cooperative threads");
    ThreadState& state = threads_[number];
    state.number = number;
    return state;
}

ThreadState* Runtime::threadState(int number) {
    const auto it = threads_.find(number);
    return it == threads_.end() ? nullptr : &it->second;
}

void Runtime::waitHere() {
    scheduler_.wait();
}

Window* Runtime::currentWindow() {
    if (scheduler_.current() == 0)
        return nullptr;
    ThreadState& state = thread();
    // A window opened inside the innermost loop is addressed before it begins a loop of its own: its
    // procedure places it and sets its controls up first.
    if (!state.opened.empty() && state.opened.back().depth >= state.loops.size())
        return window(state.opened.back().window);
    if (!state.loops.empty())
        return window(state.loops.back().window);
    return nullptr;
}

void Runtime::windowOpened(int id) {
    ThreadState& state = thread();
    state.opened.push_back(ThreadState::Opened{id, state.loops.size()});
}

void Runtime::loopEnded(int id) {
    ThreadState& state = thread();
    std::erase_if(state.opened, [id](const ThreadState::Opened& o) { return o.window == id; });
    // What was opened inside the ended loop now counts as opened in the enclosing one, so that a loop begun
    // later is newer than it.
    for (ThreadState::Opened& o : state.opened)
        o.depth = std::min(o.depth, state.loops.size());
}

void Runtime::windowClosed(int id) {
    for (auto& [number, state] : threads_)
        std::erase_if(state.opened, [id](const ThreadState::Opened& o) { return o.window == id; });
}

int Runtime::declare(WindowKind kind, const QString& module, const QString& label, std::vector<Binding> bindings,
                     QString& error) {
    LoadedDefinition loaded = loadWindowDefinition(module, label);
    if (!loaded.definition) {
        error = loaded.error;
        return 0;
    }
    if (loaded.definition->kind != kind) {
        error = QStringLiteral("window %1 of module %2 is not of the kind declared").arg(label, module);
        return 0;
    }
    if (kind == WindowKind::Application && frame() != nullptr) {
        error = QStringLiteral("window %1 of module %2: an application frame exists already").arg(label, module);
        return 0;
    }
    const int id = nextWindowId_++;
    const int owner = scheduler_.current();
    auto window = std::make_unique<Window>(*this, id, owner, std::move(*loaded.definition), std::move(bindings));
    if (!window->build(error))
        return 0;
    windows_.emplace(id, std::move(window));
    if (owner != 0)
        thread().windows.push_back(id);
    if (kind == WindowKind::Application)
        frameId_ = id;
    return id;
}

Window* Runtime::window(int id) const {
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.get();
}

void Runtime::dispose(int id) {
    const auto it = windows_.find(id);
    if (it == windows_.end())
        return;
    std::unique_ptr<Window> window = std::move(it->second);
    windows_.erase(it);
    window->close();
    if (ThreadState* owner = threadState(window->thread()))
        std::erase(owner->windows, id);
    if (lastActiveId_ == id)
        lastActiveId_ = 0;
    if (id == frameId_) {
        frameId_ = 0;
        // The MDI children live inside the frame's widgets; the frame's widgets stay until the program ends,
        // so that its children can still handle their close-down events.
        retired_.push_back(std::move(window));
    }
}

Window* Runtime::frame() const {
    return window(frameId_);
}

void Runtime::post(int windowId, const Event& event) {
    if (Window* w = window(windowId))
        w->post(event);
}

void Runtime::windowActivated(Window* w) {
    if (w == nullptr || w->id() == lastActiveId_ || !w->isOpen())
        return;
    lastActiveId_ = w->id();
    w->post(Event{EVENT_GAIN_FOCUS, 0, 0, false});
}

void Runtime::setFrameEnabled(bool enabled) {
    Window* f = frame();
    if (f == nullptr)
        return;
    if (QMdiArea* area = f->mdiArea())
        area->setEnabled(enabled);
    if (auto* main = qobject_cast<QMainWindow*>(f->topWidget()))
        main->menuBar()->setEnabled(enabled);
}

void Runtime::plainWindowShown(Window* w, bool shown) {
    if (shown) {
        if (frame() == nullptr || !frame()->isOpen())
            return;
        if (blockingPlains_.empty())
            setFrameEnabled(false);
        blockingPlains_.push_back(w->id());
        return;
    }
    if (std::erase(blockingPlains_, w->id()) == 0)
        return;
    if (blockingPlains_.empty())
        setFrameEnabled(true);
    Window* back = activeTarget();
    if (back == nullptr)
        return;
    // A window of the same thread (the update form over its browse) closing is no gain of focus: that
    // thread's procedure gets its answer directly and rebuilds its own page. The activation that follows
    // finds the window already noted as the active one and posts nothing.
    if (back->thread() == w->thread()) {
        lastActiveId_ = back->id();
        return;
    }
    lastActiveId_ = 0;
    windowActivated(back);
}

Window* Runtime::activeTarget() const {
    for (auto it = blockingPlains_.rbegin(); it != blockingPlains_.rend(); ++it)
        if (Window* plain = window(*it); plain != nullptr && plain->isOpen())
            return plain;
    Window* f = frame();
    if (f == nullptr || !f->isOpen())
        return nullptr;
    if (QMdiArea* area = f->mdiArea(); area != nullptr && area->activeSubWindow() != nullptr)
        if (Window* child = window(area->activeSubWindow()->property("kelvoWindowId").toInt());
            child != nullptr && child->isOpen())
            return child;
    return f;
}

void Runtime::programActivation(bool active) {
    if (!active) {
        away_ = true;
        lastActiveId_ = 0;
        return;
    }
    if (!away_)
        return;
    away_ = false;
    // Qt reports the program active before it activates the window the user came back to; that activation
    // (through the frame, or another MDI child clicked) brings the gain of focus itself. Only when none
    // comes does the frame's active window get it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (lastActiveId_ == 0 && !away_)
                windowActivated(activeTarget());
        },
        Qt::QueuedConnection);
}

QWidget* Runtime::dialogParent() {
    if (!blockingPlains_.empty())
        if (Window* plain = window(blockingPlains_.back()); plain != nullptr && plain->isOpen())
            return plain->topWidget();
    if (Window* w = currentWindow(); w != nullptr && w->isOpen() && w->topWidget()->isEnabled())
        return w->topWidget();
    if (Window* f = frame(); f != nullptr && f->isOpen())
        return f->topWidget();
    return nullptr;
}

void Runtime::setWaitCursor(bool wait) {
    if (wait == waitCursor_)
        return;
    waitCursor_ = wait;
    if (wait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void Runtime::halt(int code) {
    if (scheduler_.current() == 0) {
        // Only a cooperative thread can stop and wait to be unwound: a call from the main stack is a fault
        // of the program itself.
        std::fprintf(stderr, "kelvo runtime: HALT called outside a cooperative thread\n");
        std::abort();
    }
    if (phase_ != Phase::Halting) {
        phase_ = Phase::Halting;
        exitCode_ = code;
        // From an exit procedure the loop has ended already; a second end would end the next program's.
        if (!exiting_)
            endEventLoop();
    }
    // The thread never runs again: it is unwound when the event loop has ended.
    for (;;)
        scheduler_.wait();
}

void Runtime::fatal(const QString& message) {
    std::fprintf(stderr, "kelvo runtime: %s\n", qPrintable(message));
    // The box shows the runtime's texts as it shows the program's: in Windows-1252.
    HALT(1, toWindows1252(message).value_or(message.toLatin1().toStdString()));
}

void Runtime::noteClosingProgress() {
    if (phase_ == Phase::ClosingDown)
        scheduler_.makeRunnable(1);
}

bool Runtime::idle() const {
    return !dispatchRequested_ && !scheduler_.hasRunnable();
}

bool Runtime::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationStateChange) {
        programActivation(static_cast<QApplicationStateChangeEvent*>(event)->applicationState() ==
                          Qt::ApplicationActive);
        return false;
    }
    if (watched != qApp || event->type() != QEvent::Quit)
        return QObject::eventFilter(watched, event);
    // Qt would first ask every window to close, and the runtime's windows hand that to their procedures,
    // which may refuse. A quit from outside the program ends it at once instead, as a failure: the program
    // did not end by itself.
    if (phase_ == Phase::Running || phase_ == Phase::ClosingDown) {
        phase_ = Phase::Halting;
        exitCode_ = 1;
        endEventLoop();
    }
    return true;
}

void Runtime::requestDispatch() {
    if (dispatchRequested_)
        return;
    dispatchRequested_ = true;
    QMetaObject::invokeMethod(this, &Runtime::dispatch, Qt::QueuedConnection);
}

void Runtime::dispatch() {
    dispatchRequested_ = false;
    if (phase_ == Phase::Halting || phase_ == Phase::Ended)
        return;
    if (QThread::currentThread()->loopLevel() > 1) {
        // A nested event loop runs (a platform's modal move or resize): resume threads only from the top level.
        dispatchRequested_ = true;
        QTimer::singleShot(10, this, &Runtime::dispatch);
        return;
    }
    scheduler_.dispatch();
    for (auto it = threads_.begin(); it != threads_.end();) {
        if (scheduler_.exists(it->first))
            ++it;
        else
            it = threads_.erase(it);
    }
}

void Runtime::idleTick() {
    if (phase_ == Phase::Halting || phase_ == Phase::Ended)
        return;
    QCoreApplication::sendPostedEvents();
    // What the window system has queued (an activation, a focus change, a popup's show) is delivered too:
    // its events come after this timer's in a pass of the loop, and a step taken before them would see the
    // windows as they were. Timers are left out, this one among them.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    if (!idle())
        return;
    if (auto& driver = testing::idleDriver())
        driver();
}

void Runtime::mainThread() {
    for (ModuleInitialiser init : program_.initialisers)
        init(false);
    if (program_.main != nullptr)
        program_.main();
    closeDown();
    // The initialisers' ending calls come from run(), however the program ends.
    if (phase_ == Phase::ClosingDown)
        phase_ = Phase::Ended;
    endEventLoop();
}

void Runtime::closeDown() {
    phase_ = Phase::ClosingDown;
    // Thread 1's own windows have no loop left to handle an event: they are closed outright.
    for (const auto& [id, w] : windows_)
        if (w->thread() == 1)
            w->close();
    for (const auto& [id, w] : windows_)
        if (w->isOpen())
            w->post(Event{EVENT_CLOSE_DOWN, 0, 0, false});
    while (threads_.size() > 1 || (threads_.size() == 1 && threads_.begin()->first != 1)) {
        if (othersSettledAfterCloseDown()) {
            // Every remaining thread waits in its loop on a window that refused to close: close them now.
            for (const auto& [id, w] : windows_)
                if (w->thread() != 1)
                    w->close();
        }
        waitHere();
        for (auto it = threads_.begin(); it != threads_.end();)
            it = (it->first == 1 || scheduler_.exists(it->first)) ? std::next(it) : threads_.erase(it);
    }
}

bool Runtime::othersSettledAfterCloseDown() const {
    for (const auto& [number, state] : threads_) {
        if (number == 1)
            continue;
        if (!scheduler_.exists(number))
            continue;
        if (!state.waitingInLoop)
            return false;
        if (Window* w = state.loops.empty() ? nullptr : window(state.loops.back().window);
            w != nullptr && w->hasEvent())
            return false;
    }
    return true;
}

void Runtime::threadEnded(int number) {
    // The thread's windows go before its per-thread data, which their controls are bound to.
    std::vector<int> owned;
    if (ThreadState* state = threadState(number))
        owned = state->windows;
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        dispose(*it);
    noteClosingProgress();
}

void Runtime::reportFault(int thread, const std::string& what) {
    std::fprintf(stderr, "kelvo runtime: thread %d ended by an exception: %s\n", thread, what.c_str());
    if (exiting_) {
        // The event loop has ended: ending it again would end the next program's. A fault of the exit
        // procedures makes the run a failure.
        if (thread == exitThread_ && exitCode_ == 0)
            exitCode_ = 1;
        return;
    }
    if (thread != 1 || phase_ == Phase::Halting)
        return;
    // Thread 1 carries the program: without it the program ends, as a failure.
    phase_ = Phase::Halting;
    exitCode_ = 1;
    endEventLoop();
}

} // namespace kelvo::rt
