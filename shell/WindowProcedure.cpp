// The shared steps of the window procedures on the runtime's windows and event loop.
#include "shell/WindowProcedure.h"

#include "shell/FixedText.h"
#include "shell/GranteeFileUse.h"
#include "shell/ThreadValues.h"

#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "kelvo/runtime/Threads.h"

#include <cassert>

namespace kelvo::app {

// Carries a window procedure from entry to exit. The constructor copies the thread's request into
// the locals and then clears it, so that a procedure called later does not inherit it; nextEvent
// drives the loop, exitRoutine hands back the response, and the destructor ends the loop and
// disposes of the window. The flag left_ ties these together, stopping the loop once the procedure
// has left.
WindowProcedure::WindowProcedure(rt::WindowHandle window) : window_(window), thread_(rt::THREAD()) {
    locals.ActiveRequest = RequestCode();
    locals.StartRequest = RequestCode();
    locals.ExitResponse = RESP_CANCELLED;
    locals.ForceRepaint = 0;
    RequestCode() = REQ_NONE;
    ResponseCode() = RESP_NONE;
    // A procedure started from a right click must not take that click as its own.
    if (rt::KEYCODE() == rt::MOUSE_RIGHT) {
        rt::SETKEYCODE(0);
    }
}

WindowProcedure::~WindowProcedure() {
    assert(rt::THREAD() == thread_);
    // A procedure may leave before its loop began, so only a begun loop is ended, and that happens
    // before its window is disposed of.
    if (loopBegun_) {
        rt::ACCEPTend();
    }
    if (window_) {
        rt::DISPOSEwindow(window_);
    }
}

void WindowProcedure::openWindow() {
    assert(rt::THREAD() == thread_);
    rt::OPENwindow(window_);
    locals.WindowShown = 1;
}

void WindowProcedure::beginEvents() {
    assert(rt::THREAD() == thread_);
    rt::ACCEPTbegin(window_);
    loopBegun_ = true;
}

bool WindowProcedure::nextEvent(bool skipDefault) {
    assert(loopBegun_ && rt::THREAD() == thread_);
    // Tested before the wait, so that no further event is awaited after leaving.
    if (left_) {
        return false;
    }
    return rt::ACCEPTnext(skipDefault);
}

void WindowProcedure::handleWindowEvents(const std::function<void()>& repaint, SizedEvent sized,
                                         const std::function<void()>& firstRepaint) {
    const std::function<void()>& notYetReady = firstRepaint ? firstRepaint : repaint;
    switch (rt::EVENT()) {
    case rt::EVENT_OPEN_WINDOW:
        // Open window and gain focus can each come first; WindowReady lets whichever does make the
        // first repaint.
        if (locals.WindowReady == 0) {
            notYetReady();
            locals.WindowReady = 1;
        }
        rt::SELECTcontrol(1);
        break;
    case rt::EVENT_GAIN_FOCUS:
        // Set before the callback runs, since repaint() clears it at its end.
        locals.ForceRepaint = 1;
        if (locals.WindowReady == 0) {
            notYetReady();
        } else {
            repaint();
        }
        locals.WindowReady = 1;
        break;
    case rt::EVENT_SIZED:
        if (sized == SizedEvent::Handled) {
            locals.ForceRepaint = 1;
            repaint();
        }
        break;
    case rt::EVENT_INPUT_REJECTED:
        rt::BEEP();
        rt::DISPLAYcontrol(rt::FIELD());
        rt::SELECTcontrol(rt::FIELD());
        break;
    default:
        break;
    }
}

void WindowProcedure::repaint(const std::function<void()>& refresh) {
    // A redraw in the middle of the accept-all pass would show variables half taken from the controls.
    if (!trimmed(rt::GETPROPERTYcontrol(0, rt::PROP_ACCEPT_ALL)).empty()) {
        // ForceRepaint keeps its value here, so a pending full repaint is not lost.
        return;
    }
    if (refresh) {
        refresh();
    }
    rt::DISPLAYcontrol(0);
    locals.ForceRepaint = 0;
}

void WindowProcedure::exitRoutine() {
    assert(rt::THREAD() == thread_);
    releaseGranteeFile(locals.FileHeld);
    if (locals.WindowShown == 1) {
        rt::CLOSEwindow(window_);
    }
    // A response of 0 becomes cancelled, so the caller always gets a definite answer from this
    // routine.
    ResponseCode() = locals.ExitResponse != RESP_NONE ? locals.ExitResponse : RESP_CANCELLED;
    left_ = true;
}

} // namespace kelvo::app
