// Tests of what the browse and the update form look like on screen: the three-character code entries (the
// locator of the browse by code, the form's code entry) show a code of the widest capitals whole, with the
// caret after it, and the display-only comments keep the scroll bar's own colours, not their blue text.
// Each runs the real program through BrowseHarness.h.
#include "BrowseHarness.h"

#include "browse/Browse.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <string>

namespace kelvo::app {
namespace {

using namespace kelvo::app::testing::browse;

/// Types `text` into the entry `label` of the window `caption` and tells whether all of it shows with the
/// caret after it: moving the caret from the start to the end moves it by the whole width of the text (no
/// part scrolled out of sight), and the caret stays inside the entry's frame.
bool showsWholeAfterTyping(const char* caption, const char* label, const std::string& text) {
    auto* entry = qobject_cast<QLineEdit*>(editOf(caption, label));
    if (entry == nullptr) {
        ADD_FAILURE() << "no entry " << label << " in " << caption;
        return false;
    }
    retype(caption, label, text);
    entry->home(false);
    const int start = entry->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    entry->end(false);
    const int end = entry->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const int frame = entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, entry);
    EXPECT_EQ(entry->text().toStdString(), text);
    return end - start == entry->fontMetrics().horizontalAdvance(entry->text()) && end < entry->width() - frame;
}

TEST_F(BrowseTest, ThreeCharacterCodeEntriesShowAWholeCodeOfWideCapitals) {
    makeRegister(grantees(5));
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          EXPECT_TRUE(showsWholeAfterTyping(BY_ID, "?GID:GRANTEE_ID", "WWW"));
                          EXPECT_TRUE(showsWholeAfterTyping(BY_ID, "?GID:GRANTEE_ID", "XHK"));
                          clickButton(BY_ID, "?INSERT");
                      }),
                      waitFor(ADD_CAPTION), once([] {
                          EXPECT_TRUE(showsWholeAfterTyping(ADD_CAPTION, "?GID:GRANTEE_ID", "WWW"));
                          EXPECT_TRUE(showsWholeAfterTyping(ADD_CAPTION, "?GID:GRANTEE_ID", "MWM"));
                          clickButton(ADD_CAPTION, "?CANCEL");
                      }),
                      answerBox("Update Cancelled", QMessageBox::No), waitFor(BY_ID)});
}

TEST_F(BrowseTest, TheDisplayOnlyCommentsKeepTheScrollBarsOwnColours) {
    makeRegister(grantees(5));
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          auto* comments = qobject_cast<QPlainTextEdit*>(control(BY_ID, "?GID:COMMENTS"));
                          ASSERT_NE(comments, nullptr);
                          const QColor blue(0, 0, 255);
                          EXPECT_EQ(comments->palette().color(QPalette::Text), blue);
                          const QPalette bar = comments->verticalScrollBar()->palette();
                          for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText}) {
                              EXPECT_NE(bar.color(QPalette::Active, role), blue) << role;
                              EXPECT_NE(bar.color(QPalette::Disabled, role), blue) << role;
                          }
                      })});
}

} // namespace
} // namespace kelvo::app
