// The commands that check what a control shows: its text, whether it is enabled, whether it has the focus.
#include "ArgReader.h"
#include "Screen.h"
#include "Session.h"
#include "StandardCommands.h"
#include "Target.h"

#include <QApplication>
#include <QWidget>

namespace kelvo::scenario {
namespace {

std::string quoted(const QString& text) {
    QString shown = text;
    // Backslashes are doubled first; done later, this would also double the ones put before quotes
    // and line breaks. A text a"b comes out as a\"b.
    shown.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n");
    return "\"" + shown.toStdString() + "\"";
}

Action parseExpectText(ArgReader& in) {
    const QString label = QString::fromStdString(in.label());
    // Trailing blanks are dropped here and again from the shown text, so "AB" matches a field that
    // shows "AB" padded with blanks.
    const QString text = screen::withoutTrailingBlanks(QString::fromStdString(in.text()));
    // Only the label and the text are bound. The control is looked up each time the action runs,
    // so no widget pointer is kept from parsing.
    return [label, text](Session& session) {
        const Found control = targetControl(session, label);
        if (!control)
            return control.failure;
        const std::optional<QString> shown = screen::shownText(control.widget);
        // A control without any text to show fails even when the expected text is empty; that is
        // different from showing an empty text.
        if (!shown)
            return Outcome::failed(label.toStdString() + " shows no text");
        if (screen::withoutTrailingBlanks(*shown) == text)
            return Outcome::done();
        return Outcome::failed(label.toStdString() + " shows " + quoted(*shown));
    };
}

Action parseExpectEnabled(ArgReader& in, bool enabled) {
    const QString label = QString::fromStdString(in.label());
    return [label, enabled](Session& session) {
        const Found control = targetControl(session, label);
        if (!control)
            return control.failure;
        if (control.widget->isEnabled() == enabled)
            return Outcome::done();
        // The state is known to be the opposite of the expected one here, so expecting enabled
        // reports "disabled".
        return Outcome::failed(label.toStdString() + " is " + (enabled ? "disabled" : "enabled"));
    };
}

/// The control that has the keyboard in `window`: the application's focus when it is there, else the one
/// the window gives the focus to when it becomes active.
QWidget* focusIn(QWidget* window) {
    // The application's focus may lie in another window or be null when no window is active. Then
    // the window's own focusWidget tells which child last took the focus in it.
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && window->isAncestorOf(focus))
        return focus;
    return window->focusWidget();
}

Action parseExpectFocus(ArgReader& in) {
    const QString label = QString::fromStdString(in.label());
    return [label](Session& session) {
        const Found window = targetWindow(session);
        if (!window)
            return window.failure;
        QWidget* focus = focusIn(window.widget);
        const QString has = focus != nullptr ? screen::labelOf(focus) : QString();
        // A label read without error has at least two characters, so an empty `has` can't match it
        // and falls through to the message below.
        if (has == label)
            return Outcome::done();
        if (has.isEmpty())
            return Outcome::failed("no control of " + screen::quotedCaption(window.widget) + " has the focus");
        return Outcome::failed("the focus is on " + has.toStdString());
    };
}

} // namespace

void addControlExpectations(CommandTable& table) {
    table.add({"expect text", RUNNING, parseExpectText});
    table.add({"expect enabled", RUNNING, [](ArgReader& in) { return parseExpectEnabled(in, true); }});
    table.add({"expect disabled", RUNNING, [](ArgReader& in) { return parseExpectEnabled(in, false); }});
    table.add({"expect focus", RUNNING, parseExpectFocus});
}

} // namespace kelvo::scenario
