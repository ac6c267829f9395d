// The header of a list control's view: each column's header text starts where the column's cell texts
// start (the cell's margin and the column's indent from its aligned side), so that a header stands over its
// column's texts; the style draws the sections themselves.
// GUI thread.
#pragma once

#include <QHeaderView>

namespace kelvo::rt {

/// A horizontal header whose texts line up with the cells of a ListRowDelegate.
class ListHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit ListHeader(QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

} // namespace kelvo::rt
