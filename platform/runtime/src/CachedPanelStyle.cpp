// Drawing line-edit panels from a pixmap cache (see CachedPanelStyle.h).
#include "CachedPanelStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionFrame>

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

/// Everything the drawing of the panel depends on.
QString keyOf(const QStyleOptionFrame& frame, qreal ratio) {
    return QStringLiteral("kelvo-panel-%1x%2-%3-%4-%5-%6-%7-%8-%9")
        .arg(frame.rect.width())
        .arg(frame.rect.height())
        .arg(static_cast<unsigned>(frame.state))
        .arg(frame.palette.cacheKey())
        .arg(frame.lineWidth)
        .arg(frame.midLineWidth)
        .arg(static_cast<unsigned>(frame.features))
        .arg(static_cast<int>(frame.direction))
        .arg(ratio);
}

} // namespace

void CachedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_PanelLineEdit || frame == nullptr || !plainLineEdit(widget) || frame->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    const QString key = keyOf(*frame, ratio);
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        panel = QPixmap(frame->rect.size() * ratio);
        panel.setDevicePixelRatio(ratio);
        panel.fill(Qt::transparent);
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTo(0, 0);
        QPainter onPanel(&panel);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPanel, widget);
        onPanel.end();
        QPixmapCache::insert(key, panel);
    }
    painter->drawPixmap(frame->rect.topLeft(), panel);
}

void useCachedPanelStyle() {
    if (qobject_cast<CachedPanelStyle*>(QApplication::style()) != nullptr)
        return;
    QApplication::setStyle(new CachedPanelStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace kelvo::rt
