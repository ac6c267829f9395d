// Drawing line-edit panels from a pixmap cache (see CachedPanelStyle.h).
#include "CachedPanelStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

#include <memory>

namespace kelvo::rt {
namespace {

/// Whether the panel of `widget` is drawn the same wherever it stands: a plain line edit, not the editor of
/// a combo box or a spin box, whose styles draw it as part of their own frame.
bool plainLineEdit(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) == nullptr)
        return false;
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QComboBox*>(parent) == nullptr &&
           qobject_cast<const QAbstractSpinBox*>(parent) == nullptr;
}

/// Everything the drawing of a panel depends on.
QString keyOf(const QStyleOptionFrame& frame) {
    return QStringLiteral("kelvo-panel-%1x%2-%3-%4-%5-%6-%7-%8")
        .arg(frame.rect.width())
        .arg(frame.rect.height())
        .arg(static_cast<unsigned>(frame.state))
        .arg(frame.palette.cacheKey())
        .arg(frame.lineWidth)
        .arg(frame.midLineWidth)
        .arg(static_cast<unsigned>(frame.features))
        .arg(static_cast<int>(frame.direction));
}

/// Everything the drawing of a focus outline depends on.
QString keyOf(const QStyleOptionFocusRect& focus) {
    return QStringLiteral("kelvo-focus-%1x%2-%3-%4-%5-%6")
        .arg(focus.rect.width())
        .arg(focus.rect.height())
        .arg(static_cast<unsigned>(focus.state))
        .arg(focus.palette.cacheKey())
        .arg(focus.backgroundColor.rgba())
        .arg(static_cast<int>(focus.direction));
}

/// A copy of `option`, of its own type.
QStyleOption* cloned(QStyle::PrimitiveElement element, const QStyleOption* option) {
    if (element == QStyle::PE_FrameFocusRect)
        return new QStyleOptionFocusRect(*qstyleoption_cast<const QStyleOptionFocusRect*>(option));
    return new QStyleOptionFrame(*qstyleoption_cast<const QStyleOptionFrame*>(option));
}

} // namespace

void CachedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == PE_PanelLineEdit && frame != nullptr && plainLineEdit(widget) && !frame->rect.isEmpty()) {
        drawCached(keyOf(*frame), element, option, painter, widget);
        return;
    }
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
    if (element == PE_FrameFocusRect && focus != nullptr && !focus->rect.isEmpty()) {
        drawCached(keyOf(*focus), element, option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CachedPanelStyle::drawCached(const QString& key, PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    const QString sized = key + QStringLiteral("-%1").arg(ratio);
    // A style may draw a pixel beyond the rectangle it is given (a focus outline half a pixel out).
    const QRect drawn = option->rect.adjusted(-Margin, -Margin, Margin, Margin);
    QPixmap pixmap;
    if (!QPixmapCache::find(sized, &pixmap)) {
        pixmap = QPixmap(drawn.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        std::unique_ptr<QStyleOption> atOrigin(cloned(element, option));
        atOrigin->rect.moveTo(Margin, Margin);
        QPainter onPixmap(&pixmap);
        QProxyStyle::drawPrimitive(element, atOrigin.get(), &onPixmap, widget);
        onPixmap.end();
        QPixmapCache::insert(sized, pixmap);
    }
    painter->drawPixmap(drawn.topLeft(), pixmap);
}

void useCachedPanelStyle() {
    if (qobject_cast<CachedPanelStyle*>(QApplication::style()) != nullptr)
        return;
    QApplication::setStyle(new CachedPanelStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace kelvo::rt
