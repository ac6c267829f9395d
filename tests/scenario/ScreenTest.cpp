// Reading what the user sees from plain Qt widgets named as the runtime names them: windows by caption
// (top-level and MDI children), controls by label within their own window, shown texts, the active window
// under a message box.
#include "Screen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace kelvo::scenario {
namespace {

/// The Qt application of the test binary: made before the first test, gone before the process ends, so
/// that Qt's own statics outlive it.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    // QApplication takes argc by reference and goes on using it and argv for its whole life. Both
    // are therefore members declared before app_, which makes them outlive it.
    int argc_ = 1;
    // Fourteen characters and the terminating zero fill the fifteen places; a longer name needs a
    // larger array.
    char name_[15] = "scenario_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Runs during static initialisation, before any test. Googletest owns the environment from here on
// and deletes it itself, so nothing in this file may do so.
[[maybe_unused]] ::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// The label becomes the object name, which is what the look-ups under test go by. `parent` must
// already have a layout, since it is used without a check.
template <typename W> W* named(QWidget* parent, const char* label) {
    auto* w = new W(parent);
    w->setObjectName(label);
    parent->layout()->addWidget(w);
    return w;
}

/// A frame with two MDI children holding controls of the same labels, as two browse windows would.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = std::make_unique<QMainWindow>();
        frame->setWindowTitle("Frame");
        auto* area = new QMdiArea(frame.get());
        frame->setCentralWidget(area);
        first = addChild(area, "Child", "first");
        second = addChild(area, "Child", "second");
        frame->show();
        frame->activateWindow();
        // Both children share a caption, so the tests need to know which one is active: it is
        // `second`.
        area->setActiveSubWindow(second);
        // Activation arrives from the window system through the event loop, so it has to be waited
        // for. If it never comes, the fatal assertion keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override {
        // Deleting the frame deletes the MDI area and both children with it, so `first` and
        // `second` must not be used afterwards.
        frame.reset();
        QApplication::processEvents();
    }

    // The order in which the controls are made here is the order that the controlLabels()
    // expectation lists them in. The area owns the returned window.
    static QMdiSubWindow* addChild(QMdiArea* area, const QString& caption, const QString& name) {
        auto* client = new QWidget;
        client->setLayout(new QVBoxLayout);
        named<QLineEdit>(client, "?NAME")->setText(name + "   ");
        named<QPushButton>(client, "?OK")->setText("&OK");
        named<QLabel>(client, "?PROMPT")->setText("&Name:");
        named<QPlainTextEdit>(client, "?NOTES")->setPlainText("one  \ntwo");
        // A control built of several widgets: only the outer widget carries a label, and the tree
        // view inside it has none.
        auto* list = named<QWidget>(client, "?LIST");
        list->setLayout(new QVBoxLayout);
        list->layout()->addWidget(new QTreeView);
        QMdiSubWindow* sub = area->addSubWindow(client);
        sub->setWindowTitle(caption);
        sub->show();
        return sub;
    }

    std::unique_ptr<QMainWindow> frame;
    QMdiSubWindow* first = nullptr;
    QMdiSubWindow* second = nullptr;
};

TEST_F(ScreenTest, FindsWindowsByCaptionAndTheActiveChild) {
    EXPECT_EQ(screen::windows(), (QList<QWidget*>{frame.get(), first, second}));
    EXPECT_EQ(screen::windowsCaptioned("Child"), (QList<QWidget*>{first, second}));
    EXPECT_TRUE(screen::windowsCaptioned("child").isEmpty());
    EXPECT_EQ(screen::activeWindow(), second);
    // A hidden child still exists in the area, but it no longer counts as showing.
    first->hide();
    EXPECT_EQ(screen::windowsCaptioned("Child"), (QList<QWidget*>{second}));
}

TEST_F(ScreenTest, FindsControlsOnlyInTheirOwnWindow) {
    QWidget* name = screen::findControl(first, "?NAME");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(name)->text(), "first   ");
    // The frame holds two controls with this label, each inside an MDI child, and a search of the
    // frame must not reach into either.
    EXPECT_EQ(screen::findControl(frame.get(), "?NAME"), nullptr);
    EXPECT_EQ(screen::findControl(second, "?NONE"), nullptr);
    EXPECT_EQ(screen::controlLabels(second), (QStringList{"?NAME", "?OK", "?PROMPT", "?NOTES", "?LIST"}));
    // The viewport lies two levels below the labelled widget (viewport, tree view, ?LIST), so
    // labelOf() has to climb past unlabelled parents to answer.
    QWidget* inner = screen::findControl(second, "?LIST")->findChild<QTreeView*>()->viewport();
    EXPECT_EQ(screen::labelOf(inner), "?LIST");
    EXPECT_EQ(screen::windowOf(inner), second);
}

TEST_F(ScreenTest, ReadsShownTextsWithoutTrailingBlanks) {
    auto text = [this](const char* label) {
        // A control without a shown text yields "none", which makes the comparison fail with a
        // readable value.
        return screen::withoutTrailingBlanks(screen::shownText(screen::findControl(first, label)).value_or("none"));
    };
    EXPECT_EQ(text("?NAME"), "first");
    EXPECT_EQ(text("?OK"), "&OK");
    EXPECT_EQ(text("?PROMPT"), "&Name:");
    EXPECT_EQ(text("?NOTES"), "one\ntwo");
    EXPECT_EQ(screen::shownText(screen::findControl(first, "?LIST")), std::nullopt);
}

TEST_F(ScreenTest, AMessageBoxTakesKeysButTheWindowUnderItStaysActive) {
    // The box is on the stack although the frame is its parent. It goes at the end of the test
    // body, before TearDown deletes the frame, and so is not deleted twice.
    QMessageBox box(QMessageBox::Question, "Sure?", "Delete it?", QMessageBox::Yes | QMessageBox::No, frame.get());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_EQ(screen::messageBoxes(), QList<QMessageBox*>{&box});
    EXPECT_EQ(screen::currentMessageBox(), &box);
    EXPECT_EQ(screen::activeWindow(), second);
    // The frame and its two children; the box is not counted.
    EXPECT_EQ(screen::windows().size(), 3);
    EXPECT_EQ(screen::describeBox(&box), "\"Sure?\" \"Delete it?\" [Yes No]");
    box.hide();
    EXPECT_EQ(screen::currentMessageBox(), nullptr);
}

} // namespace
} // namespace kelvo::scenario
