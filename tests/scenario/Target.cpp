// Finding the window and control a command acts on (see Target.h).
#include "Target.h"

#include "Screen.h"
#include "Session.h"

#include <QMessageBox>
#include <QWidget>

namespace kelvo::scenario {

Found targetWindow(const Session& session) {
    // Once a caption is chosen there is no falling back to the active window: if no window shows
    // it, the look-up fails.
    if (const auto& caption = session.targetCaption()) {
        const QList<QWidget*> found = screen::windowsCaptioned(*caption);
        if (found.isEmpty())
            return {nullptr, Outcome::failed("no window \"" + caption->toStdString() + "\" is showing\n" +
                                             screen::describeScreen())};
        QWidget* active = screen::activeWindow();
        // With two windows captioned "Child", the active one wins; if neither is active, the last
        // in the list is taken. A null active window is never in the list.
        return {found.contains(active) ? active : found.back(), {}};
    }
    if (QWidget* active = screen::activeWindow())
        return {active, {}};
    return {nullptr, Outcome::failed("no window is active\n" + screen::describeScreen())};
}

Found targetControl(const Session& session, const QString& label) {
    // A failed window look-up is passed on unchanged, so the caller sees the reason for the first
    // step that went wrong.
    Found window = targetWindow(session);
    if (!window)
        return window;
    if (QWidget* control = screen::findControl(window.widget, label))
        return {control, {}};
    const QStringList labels = screen::controlLabels(window.widget);
    return {nullptr, Outcome::failed("window " + screen::quotedCaption(window.widget) + " has no control " +
                                     label.toStdString() + " (its controls: " +
                                     (labels.isEmpty() ? QString("none") : labels.join(' ')).toStdString() + ")")};
}

std::optional<Outcome> blockedByMessageBox(QWidget* widget) {
    QMessageBox* box = screen::currentMessageBox();
    // The box and its buttons have the box as their window and stay reachable. For a widget in an
    // MDI child, window() is the frame, so it counts as blocked.
    if (box == nullptr || widget->window() == box)
        return std::nullopt;
    return Outcome::failed("a message box is showing: " + screen::describeBox(box));
}

} // namespace kelvo::scenario
