// Drawing line-edit panels and focus outlines from a pixmap cache (see CachedPanelStyle.h).
#include "controls/CachedPanelStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

#include <initializer_list>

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

/// A cache key made of `parts`, each as four 16-bit characters after the tag `kind`: built with no
/// formatting, since it is made for every entry and current row painted.
QString keyOf(QChar kind, std::initializer_list<qint64> parts) {
    QString key(QStringLiteral("kelvo-style-"));
    key.reserve(key.size() + 1 + 4 * static_cast<qsizetype>(parts.size()));
    key.append(kind);
    for (const qint64 part : parts) {
        for (int shift = 0; shift < 64; shift += 16)
            key.append(QChar(static_cast<char16_t>(static_cast<quint64>(part) >> shift)));
    }
    return key;
}

/// Everything the drawing of a panel depends on.
QString keyOf(const QStyleOptionFrame& frame) {
    return keyOf(u'p', {frame.rect.width(), frame.rect.height(), static_cast<qint64>(frame.state),
                        frame.palette.cacheKey(), frame.lineWidth, frame.midLineWidth,
                        static_cast<qint64>(frame.features), static_cast<qint64>(frame.direction)});
}

/// Everything the drawing of a focus outline depends on.
QString keyOf(const QStyleOptionFocusRect& focus) {
    return keyOf(u'f',
                 {focus.rect.width(), focus.rect.height(), static_cast<qint64>(focus.state), focus.palette.cacheKey(),
                  static_cast<qint64>(focus.backgroundColor.rgba()), static_cast<qint64>(focus.direction)});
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
    const QString sized = key + QString::number(ratio);
    // A style may draw a pixel beyond the rectangle it is given (a focus outline half a pixel out).
    const QRect drawn = option->rect.adjusted(-Margin, -Margin, Margin, Margin);
    QPixmap pixmap;
    if (!QPixmapCache::find(sized, &pixmap)) {
        pixmap = QPixmap(drawn.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter onPixmap(&pixmap);
        // The option is copied as its own type: the base type has no virtual destructor to delete it by.
        const auto drawAtOrigin = [&](auto atOrigin) {
            atOrigin.rect.moveTo(Margin, Margin);
            QProxyStyle::drawPrimitive(element, &atOrigin, &onPixmap, widget);
        };
        if (element == PE_FrameFocusRect)
            drawAtOrigin(*qstyleoption_cast<const QStyleOptionFocusRect*>(option));
        else
            drawAtOrigin(*qstyleoption_cast<const QStyleOptionFrame*>(option));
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
