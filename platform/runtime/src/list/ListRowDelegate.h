// How a list control paints its cells: the column's text kept the column's indent (in pixels) from its
// aligned side, cut at the cell's edge rather than shortened with an ellipsis, a line at the right edge of a
// column with a right border, and one fixed row height so that the count of whole visible rows follows from
// the view's height alone. A cell's size is its column's width and that height: nothing sizes a column to
// its contents, and the view asks for the size of the rows that change on every page moved, which would lay
// their texts out once more only to be thrown away.
// GUI thread.
#pragma once

#include <QStyledItemDelegate>

#include <optional>
#include <vector>

namespace kelvo::rt {

/// What the delegate needs of one column, in pixels.
struct PaintedColumn {
    int width = 0;
    int indent = 0;
    bool rightBorder = false;
};

/// The item delegate of a list control's view.
class ListRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ListRowDelegate(std::vector<PaintedColumn> columns, int rowHeight, QObject* parent);

    [[nodiscard]] int rowHeight() const { return rowHeight_; }
    /// Where the text of `column` stands in a cell (or its header section) `cell` with this alignment.
    [[nodiscard]] QRect textArea(const QRect& cell, int column, Qt::Alignment alignment) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    /// Draws `text` on one line in `area` with `alignment` exactly as QPainter::drawText(area, alignment, text)
    /// would, without laying it out for line breaks when it stands at the left (a cell holds one line, and a
    /// page of new rows lays out every cell).
    void drawOneLine(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& text) const;

private:
    std::vector<PaintedColumn> columns_;
    int rowHeight_;
    /// The font drawOneLine last measured, its line's height and its baseline below the line's top.
    mutable std::optional<QFont> lineFont_;
    mutable qreal lineHeight_ = 0;
    mutable qreal lineBaseline_ = 0;
};

} // namespace kelvo::rt
