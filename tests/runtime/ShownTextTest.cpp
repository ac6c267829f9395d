// A redisplay leaves a text widget alone only when setting its text afresh would change nothing about it:
// for each state a widget can be in (fresh, the caret moved, a selection, an edit, an undo, a scroll, a
// look-alike text), skipping must be decided exactly when setting the text leaves the widget as it was.
#include "controls/ShownText.h"
#include "RuntimeHarness.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace kelvo::rt {
namespace {

// Each row gives a widget a known text, lets prepare disturb it, takes a snapshot with stateOf,
// and asks showsAsSet for its decision before the row's text is really set. The decision must
// match the row's expected answer, and after a skip the snapshot taken once the text is set must
// equal the earlier one. The stateOf overloads therefore define what counts as a change here. When
// skipping is refused, only the expected answer in the table is compared.
auto stateOf(const QLineEdit& edit) {
    return std::tuple(edit.text(), edit.cursorPosition(), edit.selectedText(), edit.isModified(),
                      edit.isUndoAvailable(), edit.isRedoAvailable());
}

// The raw text keeps a no-break space as it is, while toPlainText would turn it into an ordinary
// space and hide the difference that two rows depend on. Position and anchor together describe the
// selection; they are equal when nothing is selected.
auto stateOf(const QPlainTextEdit& edit) {
    const QTextCursor cursor = edit.textCursor();
    return std::tuple(edit.document()->toRawText(), cursor.position(), cursor.anchor(), edit.document()->isModified(),
                      edit.document()->isUndoAvailable(), edit.document()->isRedoAvailable(),
                      edit.verticalScrollBar()->value());
}

// One row: prepare runs after the starting text is set and may even replace it, shown is the text
// a redisplay would set, and skipped is the expected decision.
template <class Edit> struct Case {
    const char* what;
    std::function<void(Edit&)> prepare;
    QString shown;
    bool skipped;
};

TEST(ShownText, AnEntryIsLeftAloneExactlyWhenSettingItsTextWouldChangeNothing) {
    harness::ensureApplication();
    const Case<QLineEdit> cases[] = {
        {"as set", [](QLineEdit&) {}, "Anna Fund", true},
        {"another text", [](QLineEdit&) {}, "Anna Trust", false},
        {"the caret moved", [](QLineEdit& e) { e.setCursorPosition(2); }, "Anna Fund", false},
        {"a selection", [](QLineEdit& e) { e.selectAll(); }, "Anna Fund", false},
        {"typed and typed back",
         [](QLineEdit& e) {
             // The caret stands at the end after setText, so Backspace removes the final "d" and
             // the next key types it again. The text is equal once more, but the entry is now
             // modified and has an undo step, which setText would clear.
             QTest::keyClick(&e, Qt::Key_Backspace);
             QTest::keyClick(&e, Qt::Key_D);
         },
         "Anna Fund", false},
        {"empty", [](QLineEdit& e) { e.setText(QString()); }, "", true},
    };
    for (const auto& c : cases) {
        QLineEdit edit;
        edit.setText("Anna Fund");
        c.prepare(edit);
        const auto before = stateOf(edit);
        // The question has to come before setText, because that call resets the caret, selection
        // and undo history it is about.
        const bool skipped = showsAsSet(edit, c.shown);
        edit.setText(c.shown);
        EXPECT_EQ(skipped, c.skipped) << c.what;
        if (skipped) {
            EXPECT_EQ(stateOf(edit), before) << c.what << ": setting the text would have changed the entry";
        }
    }
}

TEST(ShownText, ATextIsLeftAloneExactlyWhenSettingItsTextWouldChangeNothing) {
    harness::ensureApplication();
    const QString lines = "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten";
    const Case<QPlainTextEdit> cases[] = {
        {"as set", [](QPlainTextEdit&) {}, lines, true},
        {"the same lines broken by CR LF", [](QPlainTextEdit&) {}, QString(lines).replace("\n", "\r\n"), true},
        {"a no-break space where a space was", [](QPlainTextEdit& e) { e.setPlainText("a b"); },
         QString("a") + QChar(0xA0) + "b", false},
        {"a space where a no-break space was",
         [](QPlainTextEdit& e) { e.setPlainText(QString("a") + QChar(0xA0) + "b"); }, "a b", false},
        {"the caret moved", [](QPlainTextEdit& e) { e.moveCursor(QTextCursor::End); }, lines, false},
        {"scrolled down", [](QPlainTextEdit& e) { e.verticalScrollBar()->setValue(e.verticalScrollBar()->maximum()); },
         lines, false},
        {"typed and undone",
         [](QPlainTextEdit& e) {
             // The undo restores the text but leaves a redo step behind, which setPlainText would
             // discard.
             QTest::keyClick(&e, Qt::Key_X);
             e.undo();
         },
         lines, false},
    };
    for (const auto& c : cases) {
        QPlainTextEdit edit;
        // The view is far too small for ten lines, so the scroll bar has a maximum above zero and
        // the scrolled row really moves away from the top.
        edit.resize(120, 40);
        edit.show();
        edit.setPlainText(lines);
        c.prepare(edit);
        const auto before = stateOf(edit);
        const bool skipped = showsAsSet(edit, c.shown);
        edit.setPlainText(c.shown);
        EXPECT_EQ(skipped, c.skipped) << c.what;
        if (skipped) {
            EXPECT_EQ(stateOf(edit), before) << c.what << ": setting the text would have changed the text";
        }
    }
}

} // namespace
} // namespace kelvo::rt
