// The list control's view (see ListView.h).
#include "list/ListView.h"

#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "list/ListHeader.h"
#include "list/ListWheel.h"
#include "windows/KeyCode.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace kelvo::rt {
// Replaces QTreeView's own handling of keys, mouse and wheel with calls to the functions in
// reports_. The event handlers do not call the base class, so input by itself neither selects a
// row nor scrolls. A report that has not been set is skipped, while the event is still consumed.
// Parts of a wheel notch are kept in wheel_ from one event to the next.
ListView::ListView(QWidget* parent) : QTreeView(parent) {
    setHeader(new ListHeader(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The tree view then measures one row and uses its height for the rest, which holds only while
    // the delegate gives every row the same height.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoScroll(false);
    setDragEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

int ListView::scrollEventForKey(int keyCode) {
    if ((keyCode & KEY_ALT) != 0)
        return 0;
    // Shift and Ctrl do not change the request, so Ctrl+PgUp pages up like PgUp alone; the report
    // still carries the full code with its modifiers.
    switch (keyCode & ~(KEY_SHIFT | KEY_CTRL)) {
    case KEY_UP:
        return EVENT_SCROLL_UP;
    case KEY_DOWN:
        return EVENT_SCROLL_DOWN;
    case KEY_PGUP:
        return EVENT_PAGE_UP;
    case KEY_PGDN:
        return EVENT_PAGE_DOWN;
    case KEY_HOME:
        return EVENT_SCROLL_TOP;
    case KEY_END:
        return EVENT_SCROLL_BOTTOM;
    default:
        return 0;
    }
}

void ListView::scrollTo(const QModelIndex&, ScrollHint) {}

void ListView::keyboardSearch(const QString&) {}

QModelIndex ListView::moveCursor(CursorAction, Qt::KeyboardModifiers) {
    // Staying on the current index keeps any cursor movement started by the base class from going
    // anywhere.
    return currentIndex();
}

void ListView::keyPressEvent(QKeyEvent* event) {
    const int code = keyCodeOf(*event);
    const int scroll = scrollEventForKey(code);
    if (scroll == 0) {
        // Not the list's key: let the window see it.
        event->ignore();
        return;
    }
    event->accept();
    if (reports_.scroll)
        reports_.scroll(scroll, code);
}

void ListView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const int keyCode = event->button() == Qt::LeftButton    ? MOUSE_LEFT
                        : event->button() == Qt::RightButton ? MOUSE_RIGHT
                                                             : 0;
    // Other buttons end here, consumed but not reported.
    if (keyCode == 0)
        return;
    const QModelIndex at = indexAt(event->position().toPoint());
    // The model's row 0 is reported as 1, which leaves 0 free for a press that hits no row.
    if (reports_.click)
        reports_.click(at.isValid() ? at.row() + 1 : 0, keyCode);
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second press of a double click here and not to mousePressEvent, so the pair
    // gives one click report followed by one double click.
    event->accept();
    if (event->button() == Qt::LeftButton && reports_.doubleClick)
        reports_.doubleClick();
}

void ListView::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Two movements of 60 give 0 lines and then 1; a single one of -240 gives -2, reported as two
    // separate requests to scroll down.
    const int lines = wheel_.lines(event->angleDelta().y());
    for (int i = 0; i < (lines < 0 ? -lines : lines); ++i) {
        const bool up = lines > 0;
        if (reports_.scroll)
            reports_.scroll(up ? EVENT_SCROLL_UP : EVENT_SCROLL_DOWN, 0);
    }
}

} // namespace kelvo::rt
