// Comparing what a text widget shows with a fresh text (see ShownText.h).
#include "controls/ShownText.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace kelvo::rt {

namespace {

/// `text` as a plain text edit holds it after setPlainText: each line break, whatever its form, one block
/// separator (the raw text keeps what the plain text would turn into something else, a no-break space).
QString asRawText(QString text) {
    text.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
    text.replace(QLatin1Char('\r'), QChar::ParagraphSeparator);
    text.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    return text;
}

} // namespace

bool showsAsSet(const QLineEdit& edit, const QString& text) {
    return !edit.isModified() && !edit.hasSelectedText() && !edit.isUndoAvailable() && !edit.isRedoAvailable() &&
           edit.cursorPosition() == text.size() && edit.text() == text;
}

bool showsAsSet(const QPlainTextEdit& edit, const QString& text) {
    const QTextDocument* document = edit.document();
    const QTextCursor cursor = edit.textCursor();
    return !document->isModified() && !document->isUndoAvailable() && !document->isRedoAvailable() &&
           cursor.position() == 0 && !cursor.hasSelection() && edit.verticalScrollBar()->value() == 0 &&
           edit.horizontalScrollBar()->value() == 0 && document->toRawText() == asRawText(text);
}

} // namespace kelvo::rt
