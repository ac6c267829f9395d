// The list control's widget (see ListBox.h). The view and the scroll bar are placed by hand rather than by a
// layout, so that the count of visible rows follows from the list's own height at once, also before the
// list has been shown.
#include "list/ListBox.h"

#include "kelvo/runtime/Events.h"
#include "list/ListModel.h"
#include "list/ListRowDelegate.h"
#include "list/ListScrollBar.h"
#include "list/ListView.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QThread>

#include <algorithm>
#include <cassert>

namespace kelvo::rt {
namespace {

/// Space above and below a row's text, in pixels.
constexpr int RowPadding = 2;

std::vector<PaintedColumn> paintedColumns(const ColumnFormat& format, const DialogUnits& units) {
    std::vector<PaintedColumn> painted;
    for (const ListColumn& column : format.columns)
        painted.push_back({units.toPixelsX(column.width), units.toPixelsX(column.indent), column.rightBorder});
    return painted;
}

} // namespace

ListBox::ListBox(const ColumnFormat& format, const DialogUnits& units, const QFont& font, QWidget* parent)
    : QWidget(parent) {
    assert(QThread::currentThread() == QCoreApplication::instance()->thread() && "widgets live on the GUI thread");
    setFont(font);
    view_ = new ListView(this);
    view_->setFont(font);
    model_ = new ListModel(format.columns, this);
    delegate_ = new ListRowDelegate(paintedColumns(format, units), QFontMetrics(font).height() + RowPadding, this);
    view_->setModel(model_);
    // The header shows no selection: on a selection model of its own, it is not repainted whenever the
    // highlight moves (a row selected covers every column, and with them every header section).
    view_->header()->setSelectionModel(new QItemSelectionModel(model_, view_->header()));
    view_->setItemDelegate(delegate_);
    // The highlighted row stays plain to see when another control has the focus.
    QPalette palette = view_->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    view_->setPalette(palette);
    buildHeader(format, units);
    scrollBar_ = new ListScrollBar(this);
    passReportsOn();
    view_->installEventFilter(this);
    setFocusProxy(view_);
    placeChildren();
}

void ListBox::passReportsOn() {
    scrollBar_->setReports({.scroll =
                                [this](int event) {
                                    if (reports_.event)
                                        reports_.event(event, 0);
                                },
                            .thumbReleased =
                                [this] {
                                    if (reports_.event)
                                        reports_.event(EVENT_THUMB_RELEASED, 0);
                                }});
    view_->setReports({.scroll =
                           [this](int event, int keyCode) {
                               if (reports_.event)
                                   reports_.event(event, keyCode);
                           },
                       .click =
                           [this](int row, int keyCode) {
                               if (reports_.click)
                                   reports_.click(row, keyCode);
                           },
                       .doubleClick =
                           [this] {
                               if (reports_.doubleClick)
                                   reports_.doubleClick();
                           }});
}

ListBox::~ListBox() = default;

void ListBox::buildHeader(const ColumnFormat& format, const DialogUnits& units) {
    QHeaderView* header = view_->header();
    header->setFont(font());
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    for (int i = 0; i < static_cast<int>(format.columns.size()); ++i) {
        const ListColumn& column = format.columns[static_cast<std::size_t>(i)];
        header->setSectionResizeMode(i, column.fixedWidth ? QHeaderView::Fixed : QHeaderView::Interactive);
        header->resizeSection(i, units.toPixelsX(column.width));
    }
}

void ListBox::bind(Queue* queue) {
    queue_ = queue;
    watch_ = queue != nullptr ? queue->watch([this] { scheduleRefresh(); }) : Queue::Watch();
    refresh();
}

const Queue* ListBox::liveQueue() const {
    return queue_ != nullptr && watch_.queueExists() ? queue_ : nullptr;
}

void ListBox::scheduleRefresh() {
    if (refreshPending_)
        return;
    refreshPending_ = true;
    // Many changes in one turn of a procedure (a page being filled) bring one refresh once it waits.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (refreshPending_)
                refresh();
        },
        Qt::QueuedConnection);
}

void ListBox::refresh() {
    refreshPending_ = false;
    std::vector<ListModel::Row> rows = model_->snapshot(liveQueue());
    const int shift = view_->isVisible() ? model_->shiftTo(rows) : 0;
    if (shift != 0)
        moveShownRows(shift);
    model_->take(std::move(rows), shift);
    showSelection();
}

void ListBox::moveShownRows(int shift) {
    QWidget* rows = view_->viewport();
    const QRect first = view_->visualRect(model_->index(0, 0));
    const auto rowArea = [&](int row) {
        return QRect(0, first.top() + row * first.height(), rows->width(), first.height());
    };
    const int count = model_->rowCount();
    // The pixels move as the rows do; the rows moved in are exposed and painted. Qt moves what is still to
    // be painted with them.
    rows->scroll(0, -shift * first.height(), rowArea(0).united(rowArea(count - 1)));
    // The highlight moved with its row's pixels: where it went and where it belongs are painted again.
    const int highlighted = view_->selectionModel()->currentIndex().row();
    for (const int row : {highlighted, highlighted - shift, selected_ - 1, selected_ - 1 - shift}) {
        if (row >= 0 && row < count)
            rows->update(rowArea(row));
    }
}

int ListBox::rowHeight() const {
    return delegate_->rowHeight();
}

int ListBox::fixedHeight() const {
    if (fixedHeight_ < 0) {
        const QHeaderView* header = view_->header();
        fixedHeight_ = 2 * view_->frameWidth() + (header->isHidden() ? 0 : header->sizeHint().height());
    }
    return fixedHeight_;
}

int ListBox::visibleRows() const {
    return std::max(0, (height() - fixedHeight()) / rowHeight());
}

int ListBox::selectedRow() const {
    const Queue* queue = liveQueue();
    const int rows = queue != nullptr ? static_cast<int>(queue->size()) : 0;
    return selected_ >= 1 && selected_ <= rows ? selected_ : 0;
}

void ListBox::setSelectedRow(int row) {
    selected_ = std::max(0, row);
    showSelection();
}

void ListBox::showSelection() {
    QItemSelectionModel* selection = view_->selectionModel();
    if (selected_ < 1 || selected_ > model_->rowCount()) {
        selection->clear();
        return;
    }
    const QModelIndex index = model_->index(selected_ - 1, 0);
    // Selecting the row that is already highlighted would only repaint it.
    if (selection->currentIndex() == index && selection->isRowSelected(selected_ - 1, {}) &&
        selection->selectedIndexes().size() == model_->columnCount())
        return;
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ListBox::thumb() const {
    return scrollBar_->value();
}

void ListBox::setThumb(int position) {
    const int clamped = std::clamp(position, 0, int{ListScrollBar::MaxPosition});
    scrollBar_->setValue(clamped);
    scrollBar_->setSliderPosition(clamped);
}

void ListBox::setScrollBarShown(bool shown) {
    scrollBarShown_ = shown;
    placeChildren();
}

QStringList ListBox::rowTexts(int row) const {
    QStringList texts;
    if (row < 1 || row > model_->rowCount())
        return texts;
    for (int column = 0; column < model_->columnCount(); ++column)
        texts.push_back(model_->cell(row - 1, column));
    return texts;
}

int ListBox::rowsShown() const {
    return model_->rowCount();
}

void ListBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

void ListBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The constructor sets the font before the view and the scroll bar exist.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && scrollBar_ != nullptr) {
        fixedHeight_ = -1;
        placeChildren();
    }
}

void ListBox::placeChildren() {
    const int barWidth = scrollBarShown_ ? scrollBar_->sizeHint().width() : 0;
    // Like a list box of integral height: no part of a row shows below the last whole one.
    const int rows = visibleRows();
    const int wholeRowsHeight = height() - (rows == 0 ? 0 : (height() - fixedHeight()) % rowHeight());
    view_->setGeometry(0, 0, std::max(0, width() - barWidth), wholeRowsHeight);
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, wholeRowsHeight);
    scrollBar_->setVisible(scrollBarShown_);
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && reports_.focus)
        reports_.focus(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvo::rt
