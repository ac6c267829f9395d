// Real input for the commands: mouse clicks and double clicks at a point of a control (delivered to the
// widget under the point, as the mouse would), key presses and typed text to the widget that has the
// keyboard. Shared so that later commands (rows of a list, its scroll bar) press the same way.
//
// Main stack only.
#pragma once

#include "KeyNames.h"

#include <QPoint>
#include <QString>

class QWidget;

namespace kelvo::scenario {

class Session;

/// Clicks `button` at `at` (in `control`'s coordinates), on the deepest widget there. A double click is what
/// a real mouse sends: press, release, the double-click press, release.
void clickAt(QWidget* control, QPoint at, Qt::MouseButton button = Qt::LeftButton, bool doubleClick = false);
/// Clicks the middle of `control`.
void click(QWidget* control);
/// The widget that takes keys: the focused widget of the message box showing, else of the target window.
[[nodiscard]] QWidget* keyboardWidget(const Session& session);
/// Presses and releases `stroke` on `widget`.
void pressKey(QWidget* widget, const KeyStroke& stroke);
/// Types `text` on `widget` one character at a time, "\n" as Enter.
void typeText(QWidget* widget, const QString& text);

} // namespace kelvo::scenario
