// The list control's widget: a view of the rows of its queue in the columns of its column format, a header,
// the highlighted row, and its own vertical scroll bar of range 0 to 100, in immediate mode: it never
// scrolls or moves the highlight by itself. Scroll requests from keys, the wheel and the scroll bar, clicks,
// double clicks and the release of the thumb are reported; the highlight, the thumb and whether the bar is
// shown change only when told. The first row of the queue is always the top row shown.
//
// The rows shown follow the queue: every change is taken up once the running cooperative thread has given
// control back to the event loop (or at once by refresh()). Only the rows that changed are painted again;
// rows that moved up or down, as when a line is scrolled in, are moved on the screen instead.
//
// For scripted runs, which read the screen through Qt alone: the widget (objectName: the control's label)
// holds one QTreeView showing the rows (the model's display texts, one column per format column, without
// trailing blanks; the header's texts) and one QScrollBar; its Qt properties visibleRows, selectedRow, thumb
// and scrollBarShown read what the procedure reads.
// GUI thread.
#pragma once

#include "kelvo/runtime/Queue.h"
#include "list/ColumnFormat.h"
#include "list/ListScrollBar.h"
#include "list/ListView.h"
#include "windows/DialogUnits.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kelvo::rt {

class ListModel;
class ListRowDelegate;

/// A list in immediate mode over one queue.
class ListBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int visibleRows READ visibleRows)
    Q_PROPERTY(int selectedRow READ selectedRow)
    Q_PROPERTY(int thumb READ thumb)
    Q_PROPERTY(bool scrollBarShown READ scrollBarShown)

public:
    /// What the list reports.
    struct Reports {
        /// A scroll request (events 3 to 8) or the thumb's release (0x14), with the key code behind it.
        std::function<void(int event, int keyCode)> event;
        /// A mouse button on row `row` (from 1; 0 below the rows); key code 1 left, 2 right.
        std::function<void(int row, int keyCode)> click;
        /// A left double click in the rows' area.
        std::function<void()> doubleClick;
        /// The list gained (true) or lost the focus.
        std::function<void(bool)> focus;
    };

    /// A list with the columns of `format` (which must be valid), sized in `units`, in `font`.
    ListBox(const ColumnFormat& format, const DialogUnits& units, const QFont& font, QWidget* parent);
    ~ListBox() override;

    void setReports(Reports reports) { reports_ = std::move(reports); }

    /// Shows the rows of `queue` (nullptr: none) from now on.
    void bind(Queue* queue);
    /// Takes the queue's rows afresh now.
    void refresh();

    /// How many whole rows fit in the list as it is now sized.
    [[nodiscard]] int visibleRows() const;
    /// The height of one row in pixels.
    [[nodiscard]] int rowHeight() const;

    /// The highlighted row, from 1; 0 when none, or when the one set names no row of the queue.
    [[nodiscard]] int selectedRow() const;
    /// Highlights row `row` (0 or a row beyond the queue: none).
    void setSelectedRow(int row);

    /// The thumb position, 0 (top) to 100 (bottom).
    [[nodiscard]] int thumb() const;
    /// Places the thumb; values outside 0..100 are taken as the nearer end.
    void setThumb(int position);

    [[nodiscard]] bool scrollBarShown() const { return scrollBarShown_; }
    void setScrollBarShown(bool shown);

    /// The texts shown in row `row` (from 1), one per column; empty beyond the rows shown.
    [[nodiscard]] QStringList rowTexts(int row) const;
    /// The number of rows shown.
    [[nodiscard]] int rowsShown() const;

    [[nodiscard]] ListView* view() const { return view_; }
    [[nodiscard]] ListScrollBar* scrollBar() const { return scrollBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader(const ColumnFormat& format, const DialogUnits& units);
    /// Hands what the view and the scroll bar report on to this list's reports.
    void passReportsOn();
    /// The height of everything but the rows: the frame and the header. Worked out once for the list's font
    /// and style, since the procedures ask for the visible rows on every page moved and the header's own
    /// size hint is worked out afresh from its texts each time its sections are laid out.
    [[nodiscard]] int fixedHeight() const;
    void placeChildren();
    void scheduleRefresh();
    /// Moves the rows the view shows up by `shift` rows (down when negative), as a line scrolled in.
    void moveShownRows(int shift);
    void showSelection();
    [[nodiscard]] const Queue* liveQueue() const;

    Reports reports_;
    mutable int fixedHeight_ = -1;
    QPointer<ListView> view_;
    QPointer<ListScrollBar> scrollBar_;
    ListModel* model_ = nullptr;
    ListRowDelegate* delegate_ = nullptr;
    Queue* queue_ = nullptr;
    Queue::Watch watch_;
    bool refreshPending_ = false;
    int selected_ = 0;
    bool scrollBarShown_ = true;
};

} // namespace kelvo::rt
