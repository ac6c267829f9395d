// Tests of the frame and the About window in the running program, driven through the real menu and
// buttons: the frame's title and menu, one About window per choice, OK closing only its own window, the
// About text, and Exit with windows open ending the program with exit code 0.
#include "ProgramRun.h"

#include "shell/ProgramMain.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include <gtest/gtest.h>

using kelvo::app::testing::runProgramWith;

namespace {

// The registered sign takes two bytes in UTF-8, so the literal has to be decoded as UTF-8; reading
// it as Latin-1 would give two characters.
const QString FRAME_TITLE = QString::fromUtf8("Kelvo - 2.0 by Quarmo\u00AE");

// Looks the frame up afresh on each call and gives null when no main window is visible. The
// helpers below use the result unchecked, so they may be called only from steps that run while the
// frame is up.
QMainWindow* frame() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QMainWindow*>(widget); window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// Finds the action by its object name, at any depth below the frame, and not by the text the user
// sees. A name that matches nothing gives null, which the callers do not check.
QAction* menuAction(const char* label) {
    return frame()->findChild<QAction*>(QString::fromLatin1(label));
}

// Counts only visible windows with the About title, so one that is closed but still listed by the
// MDI area is left out.
QList<QMdiSubWindow*> aboutWindows() {
    QList<QMdiSubWindow*> found;
    for (QMdiSubWindow* child : frame()->findChild<QMdiArea*>()->subWindowList()) {
        if (child->isVisible() && child->windowTitle() == "About Kelvo") {
            found.push_back(child);
        }
    }
    return found;
}

TEST(MainFrame, TitleAndMenu) {
    // The steps copy what they see into these locals, because the frame exists only during the run
    // and the comparisons come after it.
    QString title;
    QStringList items;
    QStringList browseItems;
    QString exitStatus;
    const auto run = runProgramWith(&kelvo::app::ProgramMain, {},
                                    {[&] {
                                         // A failed assertion leaves only this lambda, not the
                                         // test; the expectations after the run are still checked.
                                         ASSERT_NE(frame(), nullptr);
                                         title = frame()->windowTitle();
                                         for (QAction* action : frame()->menuBar()->actions()) {
                                             // The text keeps the ampersand that marks the
                                             // shortcut letter, hence "E&xit" in the expected
                                             // list. The order of the items is compared too.
                                             items << action->text();
                                         }
                                         for (QAction* action : menuAction("?BROWSE")->menu()->actions()) {
                                             browseItems << action->text();
                                         }
                                         exitStatus = menuAction("?EXIT")->statusTip();
                                         // The submenu title alone starts nothing.
                                         menuAction("?BROWSE")->trigger();
                                     },
                                     [&] {
                                         // Takes the MDI area's whole list, not just the About
                                         // windows, so a browse opened by the submenu title would
                                         // be noticed as well.
                                         EXPECT_EQ(frame()->findChild<QMdiArea*>()->subWindowList().size(), 0);
                                         menuAction("?EXIT")->trigger();
                                     }});
    EXPECT_EQ(run.exitCode, 0);
    // The run also has to end without any message box having come up.
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(title, FRAME_TITLE);
    EXPECT_EQ(items, (QStringList{"E&xit", "&Browse", "&About"}));
    EXPECT_EQ(browseItems, (QStringList{"Sort by &ID", "Sort by &Grantee"}));
    EXPECT_EQ(exitStatus, "Exit this application");
}

TEST(AboutWindow, OnePerChoiceAndOkClosesOnlyItsOwn) {
    qsizetype opened = 0;
    qsizetype afterOk = 0;
    // Remembers which window was closed so that the next step can look for it; it is set in one
    // step and used in another.
    QMdiSubWindow* closed = nullptr;
    bool othersStayed = false;
    const auto run = runProgramWith(&kelvo::app::ProgramMain, {},
                                    {[&] {
                                         for (int i = 0; i < 3; ++i) {
                                             menuAction("?ABOUT")->trigger();
                                         }
                                     },
                                     [&] {
                                         const auto windows = aboutWindows();
                                         opened = windows.size();
                                         // Stops the step before windows[1] is read if fewer than
                                         // three windows opened.
                                         ASSERT_EQ(opened, 3);
                                         // The middle window is taken so that an OK that closed
                                         // the first or the last one instead would be caught.
                                         closed = windows[1];
                                         closed->findChild<QPushButton*>("?OKBUTTON")->click();
                                     },
                                     [&] {
                                         const auto windows = aboutWindows();
                                         afterOk = windows.size();
                                         // The pointer is only compared, never followed, since the
                                         // window may be gone by now. A count of two alone would
                                         // not show which window closed; this shows that it was
                                         // the one whose OK was clicked.
                                         othersStayed = !windows.contains(closed);
                                         // Exit with two About windows still open.
                                         menuAction("?EXIT")->trigger();
                                     }});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(afterOk, 2);
    EXPECT_TRUE(othersStayed);
}

TEST(AboutWindow, ShowsFourParagraphsReadOnly) {
    QString text;
    bool readOnly = false;
    bool okHasFocus = false;
    bool lastLineShown = false;
    bool barShown = false;
    const auto run = runProgramWith(&kelvo::app::ProgramMain, {},
                                    {[&] { menuAction("?ABOUT")->trigger(); },
                                     [&] {
                                         ASSERT_EQ(aboutWindows().size(), 1);
                                         QMdiSubWindow* about = aboutWindows().front();
                                         auto* edit = about->findChild<QPlainTextEdit*>("?ABOUTKELVO");
                                         text = edit->toPlainText();
                                         readOnly = edit->isReadOnly();
                                         // Whatever the text does not show at once, its scroll bar reaches.
                                         QTextCursor end(edit->document());
                                         end.movePosition(QTextCursor::End);
                                         lastLineShown = edit->cursorRect(end).bottom() < edit->viewport()->height();
                                         barShown = edit->verticalScrollBar()->isVisible();
                                         okHasFocus = about->findChild<QPushButton*>("?OKBUTTON")->hasFocus();
                                         menuAction("?EXIT")->trigger();
                                     }});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(okHasFocus);
    EXPECT_TRUE(lastLineShown || barShown) << "the last paragraph is hidden with no sign of it";
    const QStringList paragraphs = text.trimmed().split("\n\n");
    ASSERT_EQ(paragraphs.size(), 4) << text.toStdString();
    EXPECT_TRUE(paragraphs[1].startsWith("The data in this program was acquired from the Mirtel web site"));
    EXPECT_EQ(paragraphs[3], "Kelvo Version - 2.0");
    for (const QString& paragraph : paragraphs) {
        EXPECT_FALSE(paragraph.contains('\n')) << paragraph.toStdString();
    }
}

} // namespace
