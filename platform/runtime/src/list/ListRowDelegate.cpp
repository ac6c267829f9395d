// Painting a list control's cells (see ListRowDelegate.h).
#include "list/ListRowDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace kelvo::rt {

ListRowDelegate::ListRowDelegate(std::vector<PaintedColumn> columns, int rowHeight, QObject* parent)
    : QStyledItemDelegate(parent), columns_(std::move(columns)), rowHeight_(rowHeight) {}

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto column = static_cast<std::size_t>(index.column());
    const PaintedColumn painted = column < columns_.size() ? columns_[column] : PaintedColumn{};

    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.textElideMode = Qt::ElideNone;
    // The highlight spans the whole cell; only the text moves in by the indent.
    const QRect whole = cell.rect;
    QStyle* style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);

    const QRect text = textArea(whole, index.column(), cell.displayAlignment);
    painter->save();
    painter->setClipRect(whole);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) != 0 ? QPalette::Active : QPalette::Disabled;
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    drawOneLine(*painter, text, cell.displayAlignment, index.data(Qt::DisplayRole).toString());
    if (painted.rightBorder) {
        painter->setClipRect(whole);
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(whole.topRight(), whole.bottomRight());
    }
    painter->restore();
}

void ListRowDelegate::drawOneLine(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                                  const QString& text) const {
    if ((alignment & (Qt::AlignRight | Qt::AlignHCenter)) != 0 || (alignment & Qt::AlignVCenter) == 0) {
        painter.drawText(area, static_cast<int>(alignment), text);
        return;
    }
    // As drawText puts one line centred in a rectangle: the leading above it on a whole pixel, the whole
    // line's height rounded up, the baseline its ascent below the leading; a text wider than the area is cut
    // at its edge.
    // Worked out once for the list's one font, not for every cell painted.
    if (!lineFont_ || *lineFont_ != painter.font()) {
        const QFontMetricsF metrics(painter.font());
        const qreal leading = std::ceil(metrics.leading());
        lineHeight_ = std::ceil(leading + metrics.ascent() + metrics.descent());
        lineBaseline_ = leading + metrics.ascent();
        lineFont_ = painter.font();
    }
    const qreal baseline = area.y() + (area.height() - lineHeight_) / 2 + lineBaseline_;
    painter.setClipRect(area, Qt::IntersectClip);
    painter.drawText(QPointF(area.x(), baseline), text);
}

QRect ListRowDelegate::textArea(const QRect& cell, int column, Qt::Alignment alignment) const {
    const auto at = static_cast<std::size_t>(column);
    const int indent = column >= 0 && at < columns_.size() ? columns_[at].indent : 0;
    QRect area = cell.adjusted(2, 0, -2, 0);
    if (alignment & Qt::AlignRight)
        area.adjust(0, 0, -indent, 0);
    else
        area.adjust(indent, 0, 0, 0);
    return area;
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const auto column = static_cast<std::size_t>(index.column());
    return {column < columns_.size() ? columns_[column].width : 0, rowHeight_};
}

} // namespace kelvo::rt
