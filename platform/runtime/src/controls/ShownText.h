// Whether a text widget already shows a text exactly as setting it afresh would leave it: the same text,
// the cursor where a fresh text puts it, nothing selected, nothing to undo or redo, not marked modified.
// Setting it again would then change nothing the user can see or use, yet repaint the widget; a redisplay
// skips it.
// GUI thread.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

namespace kelvo::rt {

/// True when QLineEdit::setText(text) would leave `edit` as it is (the cursor at the end).
[[nodiscard]] bool showsAsSet(const QLineEdit& edit, const QString& text);

/// True when QPlainTextEdit::setPlainText(text) would leave `edit` as it is (the cursor at the start and
/// the text scrolled to its top).
[[nodiscard]] bool showsAsSet(const QPlainTextEdit& edit, const QString& text);

} // namespace kelvo::rt
