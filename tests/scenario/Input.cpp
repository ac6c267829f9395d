// Real mouse and keyboard input for the commands (see Input.h).
#include "Input.h"

#include "Screen.h"
#include "Session.h"
#include "Target.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

namespace kelvo::scenario {

void clickAt(QWidget* control, QPoint at, Qt::MouseButton button, bool doubleClick) {
    QWidget* under = control->childAt(at);
    if (under == nullptr)
        under = control;
    const QPoint local = under->mapFrom(control, at);
    if (!doubleClick) {
        QTest::mouseClick(under, button, Qt::NoModifier, local);
        return;
    }
    // What a real mouse sends: a click, then the second press as the double click, and its release.
    QTest::mouseClick(under, button, Qt::NoModifier, local);
    QTest::mouseDClick(under, button, Qt::NoModifier, local);
    QTest::mouseRelease(under, button, Qt::NoModifier, local);
}

void click(QWidget* control) {
    clickAt(control, control->rect().center());
}

QWidget* keyboardWidget(const Session& session) {
    // A message box comes before the target window. Null is returned only when there is no box and
    // the target window isn't found, so callers can report that window's failure.
    if (QMessageBox* box = screen::currentMessageBox())
        return box->focusWidget() != nullptr ? box->focusWidget() : box;
    const Found window = targetWindow(session);
    if (!window)
        return nullptr;
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && window.widget->isAncestorOf(focus))
        return focus;
    return window.widget->focusWidget() != nullptr ? window.widget->focusWidget() : window.widget;
}

void pressKey(QWidget* widget, const KeyStroke& stroke) {
    QTest::keyClick(widget, stroke.key, stroke.modifiers);
}

void typeText(QWidget* widget, const QString& text) {
    // Going by whole code points keeps a character outside the 16-bit range in one key event
    // instead of splitting it into two surrogates.
    for (char32_t c : text.toUcs4()) {
        if (c == U'\n') {
            QTest::keyClick(widget, Qt::Key_Return);
            continue;
        }
        // A letter's key is its capital; other characters reach the widget by their text alone.
        Qt::Key key = Qt::Key_unknown;
        if (c >= U'a' && c <= U'z')
            key = static_cast<Qt::Key>(c - U'a' + U'A');
        else if (c > U' ' && c <= U'~')
            key = static_cast<Qt::Key>(c);
        else if (c == U' ')
            key = Qt::Key_Space;
        // Only capitals carry Shift. A character such as '!' is sent without it, and its text
        // tells the widget what was typed.
        const Qt::KeyboardModifiers modifiers = (c >= U'A' && c <= U'Z') ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString::fromUcs4(&c, 1), modifiers);
    }
}

} // namespace kelvo::scenario
