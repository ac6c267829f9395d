// The commands of the mouse and the keyboard on controls.
#include "ArgReader.h"
#include "Input.h"
#include "Screen.h"
#include "Session.h"
#include "StandardCommands.h"
#include "Target.h"
#include "kelvo/runtime/Testing.h"

#include <QWidget>

namespace kelvo::scenario {
namespace {

Action parseClick(ArgReader& in) {
    const QString label = QString::fromStdString(in.label());
    return [label](Session& session) {
        const Found control = targetControl(session, label);
        if (!control)
            return control.failure;
        if (auto blocked = blockedByMessageBox(control.widget))
            return *blocked;
        click(control.widget);
        return Outcome::done();
    };
}

// The focus moves as a click on the control would move it, without the click's own effect (a button is
// not pressed), so that the control left behind is completed as when the user leaves it.
Action parseFocus(ArgReader& in) {
    const QString label = QString::fromStdString(in.label());
    return [label](Session& session) {
        const Found control = targetControl(session, label);
        if (!control)
            return control.failure;
        if (auto blocked = blockedByMessageBox(control.widget))
            return *blocked;
        if (!control.widget->isEnabled())
            return Outcome::failed(label.toStdString() + " is disabled");
        control.widget->setFocus(Qt::MouseFocusReason);
        return Outcome::done();
    };
}

// `type "TEXT" times N` types the text N times over, for input as long as a whole memo.
Action parseType(ArgReader& in) {
    const QString text = QString::fromStdString(in.text());
    int times = 1;
    if (in.nextIs("times")) {
        static_cast<void>(in.word("times"));
        times = in.integer("a number of times");
    }
    return [text = text.repeated(times)](Session& session) {
        QWidget* widget = keyboardWidget(session);
        if (widget == nullptr)
            return targetWindow(session).failure;
        typeText(widget, text);
        return Outcome::done();
    };
}

Action parseKey(ArgReader& in) {
    const std::string name = in.word("a key name");
    const std::optional<KeyStroke> stroke = parseKeyName(name);
    if (!stroke && in.error().empty())
        in.fail("unknown key " + name + " (e.g. Enter, Shift+Tab, Ctrl+Home, Alt+X, F5)");
    return [stroke = stroke.value_or(KeyStroke{})](Session& session) {
        QWidget* widget = keyboardWidget(session);
        if (widget == nullptr)
            return targetWindow(session).failure;
        pressKey(widget, stroke);
        return Outcome::done();
    };
}

// A refused key or paste is heard, not seen: the beeps since the last look tell it.
Action parseExpectBeeps(ArgReader& in) {
    const int expected = in.integer("a number of beeps");
    return [expected](Session&) {
        const int heard = rt::testing::takeBeeps();
        if (heard == expected)
            return Outcome::done();
        return Outcome::failed(std::to_string(heard) + (heard == 1 ? " beep" : " beeps"));
    };
}

} // namespace

void addInputCommands(CommandTable& table) {
    table.add({"click", RUNNING, parseClick});
    table.add({"focus", RUNNING, parseFocus});
    table.add({"type", RUNNING, parseType});
    table.add({"key", RUNNING, parseKey});
    table.add({"expect beeps", RUNNING, parseExpectBeeps});
}

} // namespace kelvo::scenario
