// The list control's header (see ListHeader.h).
#include "list/ListHeader.h"

#include "list/ListRowDelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionHeader>

namespace kelvo::rt {

// Has the style draw a section's frame without its label, then draws the text itself in the
// rectangle that the row delegate's textArea gives for the cells of that column. Without a
// ListRowDelegate on the parent view, or without a model, the section is painted by QHeaderView.
ListHeader::ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void ListHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget());
    const auto* delegate = view != nullptr ? qobject_cast<const ListRowDelegate*>(view->itemDelegate()) : nullptr;
    if (delegate == nullptr || model() == nullptr) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QStyleOptionHeader section;
    initStyleOption(&section);
    section.rect = rect;
    section.section = logicalIndex;
    const int visual = visualIndex(logicalIndex);
    // The position follows the visual order, so a moved section still gets the right edges; a lone
    // section has to be tested first, since its visual index 0 would also match Beginning.
    section.position = count() == 1            ? QStyleOptionHeader::OnlyOneSection
                       : visual == 0           ? QStyleOptionHeader::Beginning
                       : visual == count() - 1 ? QStyleOptionHeader::End
                                               : QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_HeaderSection, &section, painter, this);

    const QVariant aligned = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    const Qt::Alignment alignment = aligned.isValid() ? aligned.value<Qt::Alignment>() : Qt::AlignLeft;
    painter->save();
    // A text wider than its section is cut here and does not run into the next one.
    painter->setClipRect(rect);
    painter->setFont(font());
    painter->setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter->drawText(delegate->textArea(rect, logicalIndex, alignment),
                      static_cast<int>((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                      model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace kelvo::rt
