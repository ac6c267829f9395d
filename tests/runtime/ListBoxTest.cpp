// The list widget in immediate mode, on its own (no window, no threads): columns and headers from the column
// format, rows that follow the queue, every scroll request reported while nothing moves, the thumb released
// with its position readable, the mouse reported with its key codes, and the visible-row count that follows
// the list's height.
#include "list/ListBox.h"
#include "RuntimeHarness.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "kelvo/runtime/Queue.h"
#include "list/ListScrollBar.h"
#include "list/ListView.h"
#include "windows/DialogUnits.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvo::rt {
namespace {

// One report from the list as a test recorded it. The fixture's report callbacks append these to
// `events` and `clicks`, and the tests compare whole vectors, so a missing, extra or reordered
// report fails as surely as a wrong one. For entries in `clicks` the `event` field holds the row
// instead, counted from 1, with 0 for a click below the rows.
struct Reported {
    int event;
    int keyCode;
    friend bool operator==(const Reported&, const Reported&) = default;
};

// Lets a failed comparison print its values. The key code is in hexadecimal, and the stream is set
// back to decimal afterwards so that the next element's event number is not printed in hexadecimal
// too.
std::ostream& operator<<(std::ostream& out, const Reported& r) {
    return out << "{" << r.event << ", 0x" << std::hex << r.keyCode << std::dec << "}";
}

/// A list of `rows` rows ("001", "NAME 1" ...) in a browse-by-code format, `visible` whole rows high.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fonts and widgets need a running application object, so this comes before everything
        // else. After it the order follows the dependencies: the units come from the font, and the
        // list takes the format, the units and the font.
        harness::ensureApplication();
        font = DialogUnits::fontFor(FontDefinition{});
        units = DialogUnits(font);
        format = parseColumnFormat(u"23L(2)|F~ID~@s3@224L(2)F~GRANTEE~@s56@");
        // A failure here is fatal, so the test body does not run on a list built from a
        // half-parsed format.
        ASSERT_TRUE(format.ok());
        // The list has no Qt parent, which leaves the unique pointer as its one owner.
        box = std::make_unique<ListBox>(format, units, font, nullptr);
        box->setReports({.event =
                             [this](int e, int k) {
                                 events.push_back({e, k});
                             },
                         .click =
                             [this](int row, int k) {
                                 clicks.push_back({row, k});
                             },
                         .doubleClick = [this] { ++doubleClicks; },
                         .focus = {}});
    }

    /// `rows` rows from row `first` of the whole set, row `renamed` (if any) named "RENAMED".
    void fill(int rows, int renamed = 0, int first = 1) {
        // Rows are replaced, not added to. The list is not told here: what it shows stays as it
        // was until a refresh or a pass of the event loop. `renamed` is compared with the row's
        // number in the whole set, not with its place in the queue, and its default of 0 matches
        // no row because numbering starts at 1.
        FREEqueue(queue);
        for (int i = first; i < first + rows; ++i) {
            // The buffer keeps the previous row's bytes, so it is blanked first; otherwise "NAME
            // 2" written after "RENAMED" would keep a stray last letter.
            std::memset(queue.buffer().data(), ' ', queue.rowWidth());
            // Row 2 gets the code "102" and row 30 gets "130". The code is three characters as
            // long as the row number stays below 900.
            const std::string code = std::to_string(100 + i).substr(0, 3);
            const std::string name = i == renamed ? "RENAMED" : "NAME " + std::to_string(i);
            std::memcpy(queue.buffer().data(), code.data(), 3);
            std::memcpy(queue.buffer().data() + 3, name.data(), name.size());
            ADDqueue(queue);
        }
    }

    /// Sizes the list to show exactly `visible` whole rows and shows it.
    void showWithRows(int visible) {
        // The extra half row keeps rounding away from the edge: with rows 16 pixels high, 10
        // visible rows give a viewport of 168 pixels, and 168 / 16 is still 10. Frame and header
        // are added because the resize applies to the whole list, not to its viewport.
        const int header = box->view()->header()->sizeHint().height();
        box->resize(300, 2 * box->view()->frameWidth() + header + visible * box->rowHeight() + box->rowHeight() / 2);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    }

    // The row at the top of the viewport, counted from 1. Where there is no row the index is
    // invalid with row -1, so the result is 0.
    [[nodiscard]] int topRow() const { return box->view()->indexAt(QPoint(5, 2)).row() + 1; }

    QFont font;
    DialogUnits units;
    ColumnFormat format;
    // 59 bytes a row: 3 for the code and 56 for the name, as in the format's two pictures. `fill`
    // writes the name at offset 3 for the same reason.
    Queue queue{59};
    std::unique_ptr<ListBox> box;
    std::vector<Reported> events;
    std::vector<Reported> clicks;
    int doubleClicks = 0;
};

// Binding alone is enough to show the rows: no event loop runs between `bind` and the row count.
// The widths in the format are dialog units, so they are converted before being compared with the
// header's pixels. Row texts come without the blanks that pad the queue's fields, and a row past
// the end gives an empty list.
TEST_F(ListBoxTest, ShowsColumnsHeadersAndTheQueuesRows) {
    fill(3);
    box->bind(&queue);
    QHeaderView* header = box->view()->header();
    ASSERT_EQ(header->count(), 2);
    EXPECT_EQ(header->sectionSize(0), units.toPixelsX(23));
    EXPECT_EQ(header->sectionSize(1), units.toPixelsX(224));
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(box->view()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
    EXPECT_EQ(box->view()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("GRANTEE"));
    ASSERT_EQ(box->rowsShown(), 3);
    EXPECT_EQ(box->rowTexts(2), (QStringList{QStringLiteral("102"), QStringLiteral("NAME 2")}));
    EXPECT_TRUE(box->rowTexts(4).isEmpty());
}

/// The first pixel column, from `left` up to `right`, where `image` has a dark pixel in the rows `top` up to
/// `bottom`; -1 for none.
int firstDarkColumn(const QImage& image, int left, int right, int top, int bottom) {
    // Columns are the outer loop, so the first hit is the leftmost dark pixel, whatever row it is
    // in. The bounds are clamped to the image because a column can reach past the visible edge, as
    // a wide last column does. Pixels with a grey level of 100 or more, such as the pale edge of a
    // smoothed letter, do not count.
    for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x)
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
            if (qGray(image.pixel(x, y)) < 100)
                return x;
    return -1;
}

TEST_F(ListBoxTest, EachHeaderTextStartsWhereItsColumnsTextsStart) {
    // A row that repeats the headers: each header's text and the row's text below it begin at the same pixel.
    std::memset(queue.buffer().data(), ' ', queue.rowWidth());
    std::memcpy(queue.buffer().data(), "ID", 2);
    std::memcpy(queue.buffer().data() + 3, "GRANTEE", 7);
    ADDqueue(queue);
    box->bind(&queue);
    showWithRows(3);
    QHeaderView* header = box->view()->header();
    const QImage headerImage = header->grab().toImage();
    const QImage rowsImage = box->view()->viewport()->grab().toImage();
    for (int column = 0; column < header->count(); ++column) {
        const int left = header->sectionViewportPosition(column);
        const int right = left + header->sectionSize(column);
        const int inHeader = firstDarkColumn(headerImage, left, right, 0, headerImage.height());
        // Without this check two blank images would both give -1 and pass as aligned.
        ASSERT_GE(inHeader, 0) << "column " << column;
        EXPECT_EQ(inHeader, firstDarkColumn(rowsImage, left, right, 0, box->rowHeight())) << "column " << column;
    }
}

// The queue is refilled with five rows and the first is deleted, yet the list still has its two
// old rows. One pass of the event loop brings it to the four that remain, starting with "102".
TEST_F(ListBoxTest, FollowsTheQueueOnceControlReturnsToTheLoop) {
    fill(2);
    box->bind(&queue);
    fill(5);
    (void)GETqueuepos(queue, 1);
    (void)DELETEqueue(queue);
    EXPECT_EQ(box->rowsShown(), 2) << "a procedure's changes show when it waits, all at once";
    QCoreApplication::processEvents();
    ASSERT_EQ(box->rowsShown(), 4);
    EXPECT_EQ(box->rowTexts(1).first(), QStringLiteral("102"));
}

TEST_F(ListBoxTest, OutlivesItsQueue) {
    {
        Queue gone(59);
        // One row is added before the binding and one after it, so the queue is destroyed while
        // the list still has a change to pick up. Both the pass of the event loop and the explicit
        // refresh must then find no queue and show no rows.
        ADDqueue(gone);
        box->bind(&gone);
        ADDqueue(gone);
    }
    QCoreApplication::processEvents();
    box->refresh();
    EXPECT_EQ(box->rowsShown(), 0);
    EXPECT_EQ(box->selectedRow(), 0);
}

TEST_F(ListBoxTest, EveryScrollKeyIsReportedAndNothingMoves) {
    fill(30);
    box->bind(&queue);
    showWithRows(10);
    // Row 4 and a thumb at 40 are away from the ends, so a step in either direction would be
    // noticed. The view's own index counts from 0, which is why it is compared with 3 below.
    box->setSelectedRow(4);
    box->setThumb(40);
    box->view()->setFocus();
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Reported expected;
    };
    // Ctrl changes the key code but not the event: Home and Ctrl+Home both ask for the top, and
    // the key code tells them apart.
    const std::vector<Key> keys = {
        {Qt::Key_Up, Qt::NoModifier, {EVENT_SCROLL_UP, KEY_UP}},
        {Qt::Key_Down, Qt::NoModifier, {EVENT_SCROLL_DOWN, KEY_DOWN}},
        {Qt::Key_PageUp, Qt::NoModifier, {EVENT_PAGE_UP, KEY_PGUP}},
        {Qt::Key_PageDown, Qt::NoModifier, {EVENT_PAGE_DOWN, KEY_PGDN}},
        {Qt::Key_Home, Qt::NoModifier, {EVENT_SCROLL_TOP, KEY_HOME}},
        {Qt::Key_End, Qt::NoModifier, {EVENT_SCROLL_BOTTOM, KEY_END}},
        {Qt::Key_Home, Qt::ControlModifier, {EVENT_SCROLL_TOP, KEY_HOME | KEY_CTRL}},
        {Qt::Key_End, Qt::ControlModifier, {EVENT_SCROLL_BOTTOM, KEY_END | KEY_CTRL}},
    };
    for (const Key& k : keys) {
        events.clear();
        // Several presses, so that a view that moved by itself would have left the first row.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(box->view(), k.key, k.modifiers);
        // Three presses must give exactly three equal reports, so a key reported twice or
        // swallowed at the first row fails as well.
        EXPECT_EQ(events, std::vector<Reported>(3, k.expected)) << QTest::toString(k.key);
        EXPECT_EQ(box->selectedRow(), 4);
        EXPECT_EQ(box->view()->currentIndex().row(), 3);
        EXPECT_EQ(topRow(), 1);
        EXPECT_EQ(box->thumb(), 40);
    }
    events.clear();
    // An item view normally jumps to the row that starts with a typed letter; here the key must
    // neither move the current row nor be reported.
    QTest::keyClick(box->view(), Qt::Key_A);
    EXPECT_TRUE(events.empty()) << "typing does not search the rows";
    EXPECT_EQ(box->view()->currentIndex().row(), 3);
    box->setSelectedRow(25);
    EXPECT_EQ(topRow(), 1) << "highlighting a row out of sight does not scroll to it";
}

TEST_F(ListBoxTest, TheWheelAsksForLinesOnTheRowsAndOnTheBar) {
    fill(30);
    box->bind(&queue);
    showWithRows(10);
    box->setThumb(50);
    const auto wheel = [](QWidget* target, int delta) {
        // The event is built by hand to choose its angle delta, where 120 is one notch of an
        // ordinary wheel. So 120 is one line up, -240 is two reports of a line down, and 60 twice
        // on the bar adds up to a single line up. Wheel reports carry key code 0.
        QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    wheel(box->view()->viewport(), 120);
    wheel(box->view()->viewport(), -240);
    // Two half notches make one line.
    wheel(box->scrollBar(), 60);
    wheel(box->scrollBar(), 60);
    EXPECT_EQ(events, (std::vector<Reported>{
                          {EVENT_SCROLL_UP, 0}, {EVENT_SCROLL_DOWN, 0}, {EVENT_SCROLL_DOWN, 0}, {EVENT_SCROLL_UP, 0}}));
    EXPECT_EQ(topRow(), 1);
    EXPECT_EQ(box->thumb(), 50);
}

TEST_F(ListBoxTest, EveryScrollBarActionIsReportedAndUndone) {
    fill(30);
    box->bind(&queue);
    showWithRows(10);
    // The thumb starts in the middle so that each action, including the jumps to the minimum and
    // the maximum, would visibly move it if it were not undone.
    box->setThumb(50);
    using A = QAbstractSlider::SliderAction;
    const std::vector<std::pair<A, int>> actions = {
        {A::SliderSingleStepSub, EVENT_SCROLL_UP}, {A::SliderSingleStepAdd, EVENT_SCROLL_DOWN},
        {A::SliderPageStepSub, EVENT_PAGE_UP},     {A::SliderPageStepAdd, EVENT_PAGE_DOWN},
        {A::SliderToMinimum, EVENT_SCROLL_TOP},    {A::SliderToMaximum, EVENT_SCROLL_BOTTOM},
    };
    for (const auto& [action, event] : actions) {
        events.clear();
        box->scrollBar()->triggerAction(action);
        EXPECT_EQ(events, (std::vector<Reported>{{event, 0}})) << action;
        EXPECT_EQ(box->thumb(), 50) << action;
        // A slider keeps its position apart from its value, and an action moves the position
        // first. Checking the value alone would miss a position left behind.
        EXPECT_EQ(box->scrollBar()->sliderPosition(), 50) << action;
    }
}

TEST_F(ListBoxTest, ClicksOnTheBarAreReportedAndTheThumbStays) {
    fill(30);
    box->bind(&queue);
    showWithRows(10);
    box->setThumb(50);
    ListScrollBar* bar = box->scrollBar();
    // The places to click are asked of the bar itself, since the size of its arrows depends on the
    // style. The page area above the thumb exists only because the thumb is not at the top.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->partRect(QStyle::SC_ScrollBarAddLine).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->partRect(QStyle::SC_ScrollBarSubPage).center());
    EXPECT_EQ(events, (std::vector<Reported>{{EVENT_SCROLL_DOWN, 0}, {EVENT_PAGE_UP, 0}}));
    EXPECT_EQ(box->thumb(), 50);
}

TEST_F(ListBoxTest, ReleasingTheDraggedThumbReportsItWithThePositionInPlace) {
    fill(30);
    box->bind(&queue);
    showWithRows(10);
    box->setThumb(0);
    ListScrollBar* bar = box->scrollBar();
    const QPoint grab = bar->partRect(QStyle::SC_ScrollBarSlider).center();
    const QRect groove = bar->partRect(QStyle::SC_ScrollBarGroove);
    int thumbAtRelease = -1;
    // These reports replace the fixture's. The thumb is read inside the callback because that is
    // when a program handling the event reads it: the new position must already be in place, not
    // set afterwards.
    box->setReports({.event =
                         [&](int e, int k) {
                             events.push_back({e, k});
                             thumbAtRelease = box->thumb();
                         },
                     .click = {},
                     .doubleClick = {},
                     .focus = {}});
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    // The move names no button as its cause but has the left one held, since a scroll bar follows
    // the pointer only while the button is down. The move itself is not reported; the one report
    // comes with the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(grab.x(), groove.center().y()),
                     bar->mapToGlobal(QPointF(grab.x(), groove.center().y())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(grab.x(), groove.center().y()));
    ASSERT_EQ(events, (std::vector<Reported>{{EVENT_THUMB_RELEASED, 0}}));
    // The range is wide on purpose. The thumb is dragged from the top to the middle of the groove,
    // and its exact value depends on its length and on the style.
    EXPECT_GT(thumbAtRelease, 30);
    EXPECT_LT(thumbAtRelease, 70);
    EXPECT_EQ(box->thumb(), thumbAtRelease);
}

TEST_F(ListBoxTest, MouseButtonsAreReportedWithTheirRowsAndKeyCodes) {
    fill(5);
    box->bind(&queue);
    showWithRows(10);
    box->setSelectedRow(1);
    const QPoint row3 = box->view()->visualRect(box->view()->model()->index(2, 0)).center();
    // The list has room for ten rows but holds five, so a point 3 pixels above the viewport's
    // bottom lies on no row.
    const QPoint below = QPoint(5, box->view()->viewport()->height() - 3);
    QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, row3);
    QTest::mouseClick(box->view()->viewport(), Qt::RightButton, {}, row3);
    QTest::mouseClick(box->view()->viewport(), Qt::RightButton, {}, below);
    EXPECT_EQ(clicks, (std::vector<Reported>{{3, MOUSE_LEFT}, {3, MOUSE_RIGHT}, {0, MOUSE_RIGHT}}));
    EXPECT_EQ(box->selectedRow(), 1) << "the widget leaves the highlight to its control";
    // Double clicks come after `clicks` has been checked because they contain ordinary presses
    // too. A double click counts on a row and below the rows alike.
    QTest::mouseDClick(box->view()->viewport(), Qt::LeftButton, {}, row3);
    QTest::mouseDClick(box->view()->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(doubleClicks, 2);
    EXPECT_TRUE(events.empty());
}

TEST_F(ListBoxTest, VisibleRowsFollowTheHeightAndMatchTheViewport) {
    fill(30);
    box->bind(&queue);
    for (const int visible : {1, 4, 10, 17}) {
        showWithRows(visible);
        EXPECT_EQ(box->visibleRows(), visible);
        EXPECT_EQ(box->view()->viewport()->height() / box->rowHeight(), visible) << "the count the view paints";
        // The last whole row is the one the view shows right above the rest of the viewport.
        const QRect last = box->view()->visualRect(box->view()->model()->index(visible - 1, 0));
        EXPECT_LE(last.bottom(), box->view()->viewport()->height());
    }
    box->resize(300, 5);
    // A list too low for its own header shows no rows; the count must stop at 0 and not go
    // negative.
    EXPECT_EQ(box->visibleRows(), 0);
}

TEST_F(ListBoxTest, SelectedRowNamesARowOfTheQueueOrNone) {
    fill(5);
    box->bind(&queue);
    box->setSelectedRow(3);
    EXPECT_EQ(box->selectedRow(), 3);
    EXPECT_EQ(box->view()->selectionModel()->selectedRows().value(0).row(), 2);
    // A row past the end clears the highlight; it is not brought back to the last row, 5.
    box->setSelectedRow(9);
    EXPECT_EQ(box->selectedRow(), 0);
    EXPECT_TRUE(box->view()->selectionModel()->selectedRows().isEmpty());
    box->setSelectedRow(5);
    // No refresh and no pass of the event loop follows, so the answer must already take the
    // shorter queue into account, although the rows shown may lag behind it.
    fill(2);
    EXPECT_EQ(box->selectedRow(), 0) << "the highlighted row has left the queue";
}

/// The area a widget has been painted in since `painted` was last cleared.
class PaintWatch : public QObject {
public:
    // Kept in the watched widget's own coordinates, the same ones `rowArea` uses, so the two can
    // be subtracted. It only grows, so each case has to clear it first.
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // The base class lets the event through, so the widget still paints as usual while it is
        // watched.
        return QObject::eventFilter(watched, event);
    }
};

/// A shown list of five rows whose repaints are watched from the start of the test.
class ListBoxRepaintTest : public ListBoxTest {
protected:
    void showWatched(int selected) {
        fill(5);
        box->bind(&queue);
        box->setSelectedRow(selected);
        showWithRows(5);
        // The first painting of the whole list has to be over before the watch is installed, or it
        // would count as a repaint in the first case.
        QCoreApplication::processEvents();
        box->view()->viewport()->installEventFilter(&watch);
    }

    /// The whole width of `row` (from 1) in the list's viewport.
    QRect rowArea(int row) const {
        // The first column's cell gives the height and position of the row, and the viewport's
        // width replaces the cell's, because a repaint of the row covers its other column and the
        // space beside it too.
        const QRect cell = box->view()->visualRect(box->view()->model()->index(row - 1, 0));
        return QRect(0, cell.y(), box->view()->viewport()->width(), cell.height());
    }

    PaintWatch watch;
};

TEST_F(ListBoxRepaintTest, RepaintsTheRowsThatChangedAndNoOthers) {
    showWatched(2);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<int> repainted;
    };
    // The cases build on one another, so their order matters. For example, `fill(5, 1)` gives row
    // 4 its old name back and renames row 1; compared with the case before, both rows differ and
    // both are repainted. Moving the highlight from 2 to 3 repaints the row that loses it and the
    // row that gains it.
    const Case cases[] = {
        {"nothing changed", [&] { box->refresh(); }, {}},
        {"row 4 renamed", [&] { fill(5, 4), box->refresh(); }, {4}},
        {"row 4 named back, row 1 renamed", [&] { fill(5, 1), box->refresh(); }, {1, 4}},
        {"the highlight moved down", [&] { box->setSelectedRow(3); }, {2, 3}},
        {"the same highlight again", [&] { box->setSelectedRow(3); }, {}},
        {"a row fewer", [&] { fill(4, 1), box->refresh(); }, {5}},
    };
    for (const Case& c : cases) {
        watch.painted = QRegion();
        c.change();
        QCoreApplication::processEvents();
        QRegion expected;
        for (int row : c.repainted) {
            expected += rowArea(row);
            // Checked in both directions: each listed row must be covered completely, and the
            // check after the loop allows nothing outside the listed rows.
            EXPECT_TRUE((QRegion(rowArea(row)) - watch.painted).isEmpty()) << c.what << ": row " << row;
        }
        EXPECT_TRUE((watch.painted - expected).isEmpty()) << c.what << ": more was repainted";
    }
    EXPECT_EQ(box->rowTexts(1).value(1), QStringLiteral("RENAMED"));
    EXPECT_EQ(box->selectedRow(), 3);
}

TEST_F(ListBoxRepaintTest, ALineScrolledInMovesTheRowsAndPaintsOnlyWhatChanged) {
    showWatched(5);
    struct Case {
        const char* what;
        int first;
        int selected;
        std::vector<int> repainted;
    };
    // The highlight stays on the last row, then on the first, as the browse keeps it at the page's edge.
    const Case cases[] = {
        {"a line scrolled in at the bottom", 2, 5, {4, 5}},
        {"two more", 4, 5, {3, 4, 5}},
        {"a line scrolled in at the top", 3, 1, {1, 2, 5}},
    };
    for (const Case& c : cases) {
        watch.painted = QRegion();
        fill(5, 0, c.first);
        // The highlight is set while the view still has the old rows, and the refresh then moves
        // them, so both changes reach the screen in the same pass of the event loop.
        box->setSelectedRow(c.selected);
        box->refresh();
        QCoreApplication::processEvents();
        QRegion allowed;
        for (int row : c.repainted)
            allowed += rowArea(row);
        // Here the listed rows are only an upper limit: painting less is fine as long as the
        // picture below is right.
        EXPECT_TRUE((watch.painted - allowed).isEmpty()) << c.what << ": more was repainted";
        // What the screen shows is what painting the list afresh shows.
        const QImage shown = box->screen()->grabWindow(box->winId()).toImage();
        // Moving pixels can leave stale ones behind that no paint event reveals, hence the
        // comparison of the real screen with a fresh painting. Both images are converted to one
        // format because images in different formats do not compare as equal.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                  box->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << c.what;
        // The two pictures would also agree if the list had not changed at all, so the first row's
        // text is checked too.
        EXPECT_EQ(box->rowTexts(1).value(1), QString("NAME %1").arg(c.first)) << c.what;
    }
}

TEST_F(ListBoxTest, ThumbStaysInItsRangeAndTheBarHides) {
    box->setThumb(150);
    EXPECT_EQ(box->thumb(), 100);
    box->setThumb(-4);
    EXPECT_EQ(box->thumb(), 0);
    // A widget counts as visible only once its window is shown, so the checks on the bar need the
    // list on screen. The width the bar gives up when hidden must go to the view.
    showWithRows(5);
    const int withBar = box->view()->width();
    box->setScrollBarShown(false);
    EXPECT_FALSE(box->scrollBar()->isVisible());
    EXPECT_GT(box->view()->width(), withBar);
    box->setScrollBarShown(true);
    EXPECT_TRUE(box->scrollBar()->isVisible());
}

} // namespace
} // namespace kelvo::rt
