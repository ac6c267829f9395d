// The steps every window procedure shares: its seven locals, the request bookkeeping at entry, the
// right-button rule, the window events that all procedures treat alike, the repaint rule, the exit routine
// and the exit path. A procedure creates one WindowProcedure right after declaring its window and runs its
// own event loop through it:
//
//     WindowProcedure proc(DECLAREmdiwindow(...));      // entry bookkeeping, right-button rule
//     ...open routine: proc.openWindow() ...
//     proc.beginEvents();
//     while (proc.nextEvent()) {
//         proc.handleWindowEvents(repaint, SizedEvent::Handled);
//         ...the procedure's own controls and events...
//     }
//     if (!proc.hasLeft()) { ...exit routine: own steps, then proc.exitRoutine() ... }
//                                                       // exit path: the destructor
//
// The exit routine and leave() end the loop from wherever they are called: the next nextEvent() answers
// false. The exit path (ending the loop, disposing of the window) runs when the object goes out of scope, so
// a procedure declares its own buffers before it, and they outlive the window bound to them.
//
// Cooperative threads only: a WindowProcedure belongs to the thread that created it.
#pragma once

#include "kelvo/runtime/Windows.h"

#include <cstdint>
#include <functional>

namespace kelvo::app {

/// The seven locals of every window procedure, all 0 at entry.
struct WindowLocals {
    /// The request the procedure works under: RequestCode as found at entry (a browse changes it while it
    /// calls the form).
    std::int32_t ActiveRequest = 0;
    /// RequestCode as found at entry.
    std::int32_t StartRequest = 0;
    /// The response the exit routine hands back in ResponseCode.
    std::int32_t ExitResponse = 0;
    /// 1 once the procedure has counted itself in GranteeUseCount.
    std::int32_t FileHeld = 0;
    /// 1 once the procedure's window is open.
    std::int32_t WindowShown = 0;
    /// 1 once the window has had its first repaint.
    std::int32_t WindowReady = 0;
    /// 1 after the window gained the focus or was resized: the next repaint is a full one.
    std::int32_t ForceRepaint = 0;
};

/// Whether a procedure reacts to its window being resized (the browses and the About window do).
enum class SizedEvent { Handled, Ignored };

/// The shared frame of one running window procedure.
class WindowProcedure {
public:
    /// Takes over the declared `window`, does the request bookkeeping (ActiveRequest and StartRequest from
    /// RequestCode, ExitResponse 2, RequestCode and ResponseCode 0) and the right-button rule.
    explicit WindowProcedure(rt::WindowHandle window);
    /// The exit path: ends the event loop if it was begun and disposes of the window.
    ~WindowProcedure();
    WindowProcedure(const WindowProcedure&) = delete;
    WindowProcedure& operator=(const WindowProcedure&) = delete;

    /// The procedure's seven locals.
    WindowLocals locals;

    [[nodiscard]] rt::WindowHandle window() const { return window_; }

    /// Opens the window; WindowShown = 1.
    void openWindow();
    /// Starts the window's event loop.
    void beginEvents();
    /// Ends the current event (its default action unless `skipDefault`) and waits for the next one; false
    /// when the loop has ended (the window closed) or the procedure has left.
    [[nodiscard]] bool nextEvent(bool skipDefault = false);

    /// Handles the current event when it is one that every procedure treats alike: open window, gain focus,
    /// sized (when `sized` is Handled) and input rejected. `repaint` is the procedure's repaint;
    /// `firstRepaint`, when given, stands in for it while the window is not yet ready (WindowReady 0) on
    /// open window and gain focus.
    void handleWindowEvents(const std::function<void()>& repaint, SizedEvent sized,
                            const std::function<void()>& firstRepaint = {});

    /// The repaint rule: nothing while the window's accept-all pass runs; otherwise `refresh` (the browses
    /// refresh their list), then the whole window redrawn from its variables, and ForceRepaint = 0.
    void repaint(const std::function<void()>& refresh = {});

    /// The shared exit routine: releases the grantee file when the procedure holds it (closing the thread's
    /// instance when the count reaches 0), closes the window when it is shown, hands back ExitResponse (2 when
    /// it is 0) in ResponseCode, and leaves.
    void exitRoutine();
    /// Leaves by the exit path without the exit routine.
    void leave() { left_ = true; }
    /// True once the procedure has left (exit routine or leave()).
    [[nodiscard]] bool hasLeft() const { return left_; }

private:
    rt::WindowHandle window_;
    int thread_;
    bool loopBegun_ = false;
    bool left_ = false;
};

} // namespace kelvo::app
