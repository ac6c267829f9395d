// What a window manager does for the user and the offscreen platform does not, or does later than the
// next idle point of the program: a window that has just been shown (a plain window, a message box)
// becomes active, and when the active window goes away (a menu, a message box or a plain window closes),
// the window that was active before it becomes active again. Without this, keys after a closed menu would
// reach no window at all, and keys typed into a new window could reach the one under it.
//
// Main stack only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <vector>

namespace kelvo::scenario {

/// Follows which top-level window is active and moves the activation as a window manager would.
class WindowManager {
public:
    /// Activates a window shown since the last call, or the last one that was active when none is; notes
    /// the active window otherwise. True while it waits for an activation to arrive (through the event
    /// loop): the caller then does nothing else until the next idle point.
    bool keepActivation();

private:
    /// Notes the windows shown now; the newest one not seen before becomes the one to activate.
    void noteNewWindows();

    std::vector<QPointer<QWidget>> shown_;
    std::vector<QPointer<QWidget>> history_;
    QPointer<QWidget> pending_;
    std::chrono::steady_clock::time_point pendingSince_;
};

} // namespace kelvo::scenario
