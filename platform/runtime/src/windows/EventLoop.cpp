// The per-window event loop and the current event (public Events.h).
// Up: the runtime object, for the running thread's loops and its current window.
#include "Runtime.h"
#include "controls/Control.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/Testing.h"
#include "windows/Window.h"

#include <QWidget>

namespace kelvo::rt {

namespace testing {
/// The watcher of the events procedures take (Testing.cpp).
std::function<void(const std::string&, int, int)>& eventWatcher();
} // namespace testing

namespace {

/// The running thread's innermost loop, or nullptr.
ThreadState::Loop* innermost() {
    ThreadState& state = Runtime::get().thread();
    return state.loops.empty() ? nullptr : &state.loops.back();
}

} // namespace

void ACCEPTbegin(WindowHandle window) {
    // A new loop has no current event, so its first ACCEPTnext ends nothing and goes straight to
    // the queue.
    Runtime::get().thread().loops.push_back(ThreadState::Loop{window.id(), {}, false});
}

bool ACCEPTnext(bool skipDefault) {
    Runtime& runtime = Runtime::get();
    ThreadState& state = runtime.thread();
    if (state.loops.empty())
        return false;
    const int id = state.loops.back().window;
    // The event handed out by the previous call ends only now, once the procedure has dealt with
    // it and comes back for the next; `skipDefault` therefore concerns that earlier event, not the
    // one about to be taken.
    if (state.loops.back().hasCurrent) {
        state.loops.back().hasCurrent = false;
        if (Window* w = runtime.window(id))
            w->endEvent(state.loops.back().current, skipDefault);
    }
    for (;;) {
        if (runtime.phase() == Runtime::Phase::Halting)
            return false;
        // Looked up afresh on each round, because the window may have closed while the event ended
        // or the thread waited. This comes before the queue test, so events still queued in a
        // closed window are not handed out.
        Window* w = runtime.window(id);
        if (w == nullptr || !w->isOpen())
            return false;
        if (w->hasEvent()) {
            Event event = w->takeEvent();
            // The accept-all pass takes each control into its variable as its turn comes.
            if (event.takeFirst)
                if (Control* c = w->control(event.control))
                    c->take();
            state.loops.back().current = event;
            state.loops.back().hasCurrent = true;
            // Kept per thread, not per loop: after a nested loop ends, KEYCODE() still answers
            // that loop's last key.
            state.keyCode = event.keyCode;
            if (const auto& watch = testing::eventWatcher(); watch && w->topWidget() != nullptr)
                watch(w->topWidget()->windowTitle().toStdString(), event.code, event.control);
            return true;
        }
        // Being resumed does not promise an event: the loop goes round and tests phase, window and
        // queue again. The flag is true only across the wait.
        state.waitingInLoop = true;
        runtime.noteClosingProgress();
        runtime.waitHere();
        state.waitingInLoop = false;
    }
}

void ACCEPTend() {
    Runtime& runtime = Runtime::get();
    ThreadState& state = runtime.thread();
    if (state.loops.empty())
        return;
    const int id = state.loops.back().window;
    // The enclosing loop's current event is its own again.
    state.loops.pop_back();
    // Called after the pop, so that the ended loop is no longer among the thread's loops; the id
    // had to be saved before it.
    runtime.loopEnded(id);
}

int EVENT() {
    const ThreadState::Loop* loop = innermost();
    return loop != nullptr && loop->hasCurrent ? loop->current.code : 0;
}

int FIELD() {
    const ThreadState::Loop* loop = innermost();
    return loop != nullptr && loop->hasCurrent ? loop->current.control : 0;
}

int ACCEPTED() {
    const ThreadState::Loop* loop = innermost();
    // Unlike FIELD(), answers 0 for an event of any other code, even when that event has a
    // control.
    return loop != nullptr && loop->hasCurrent && loop->current.code == EVENT_ACCEPTED ? loop->current.control : 0;
}

int FOCUS() {
    Window* w = Runtime::get().currentWindow();
    return w == nullptr ? 0 : w->focusedControl();
}

int KEYCODE() {
    return Runtime::get().thread().keyCode;
}

void SETKEYCODE(int keyCode) {
    Runtime::get().thread().keyCode = keyCode;
}

void POSTevent(int event, int control) {
    Runtime& runtime = Runtime::get();
    // The posted event carries key code 0, so KEYCODE() becomes 0 when ACCEPTnext takes it.
    if (Window* w = runtime.currentWindow())
        w->post(Event{event, control, 0, false});
}

void POSTevent(int event, int control, WindowHandle window) {
    Runtime& runtime = Runtime::get();
    Window* w = runtime.window(window.id());
    // Only a window of the calling thread is posted to; for another thread's window, or one not
    // found, the event is dropped without notice.
    if (w != nullptr && w->thread() == runtime.scheduler().current())
        w->post(Event{event, control, 0, false});
}

} // namespace kelvo::rt
