// Drawing line-edit panels, focus outlines and scroll bars from a pixmap cache (see CachedPanelStyle.h).
#include "controls/CachedPanelStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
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

/// Appends `part` to `key` as four 16-bit characters: built with no formatting, since a key is made for every
/// entry, current row and scroll bar painted.
void append(QString& key, qint64 part) {
    for (int shift = 0; shift < 64; shift += 16)
        key.append(QChar(static_cast<char16_t>(static_cast<quint64>(part) >> shift)));
}

/// What `palette` draws with as key text: every colour of every group. Equal palettes of two widgets then
/// share their pixmaps (each widget's palette has a cache key of its own, so a window opened later would
/// draw everything afresh); a palette with a brush other than a plain colour is told by its cache key alone.
QString coloursOf(const QPalette& palette) {
    QString colours;
    colours.reserve(4 * 3 * QPalette::NColorRoles);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& brush = palette.brush(group, static_cast<QPalette::ColorRole>(role));
            if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) {
                colours = QStringLiteral("k");
                append(colours, palette.cacheKey());
                return colours;
            }
            append(colours, static_cast<qint64>(brush.color().rgba64()));
        }
    }
    return colours;
}

/// Appends `palette`'s current group and colours, the colours remembered by the palette's cache key (which
/// changes whenever the palette does): working them out costs as much as copying a small panel.
void append(QString& key, const QPalette& palette) {
    static QHash<qint64, QString> known;
    if (known.size() > 256)
        known.clear();
    auto found = known.constFind(palette.cacheKey());
    if (found == known.constEnd())
        found = known.insert(palette.cacheKey(), coloursOf(palette));
    append(key, static_cast<qint64>(palette.currentColorGroup()));
    key.append(*found);
}

/// A cache key made of `parts` and `palette` after the tag `kind`.
QString keyOf(QChar kind, const QPalette& palette, std::initializer_list<qint64> parts) {
    QString key(QStringLiteral("kelvo-style-"));
    key.reserve(key.size() + 1 + 4 * (static_cast<qsizetype>(parts.size()) + 1 + 3 * QPalette::NColorRoles));
    key.append(kind);
    for (const qint64 part : parts)
        append(key, part);
    append(key, palette);
    return key;
}

/// Everything the drawing of a panel depends on.
QString keyOf(const QStyleOptionFrame& frame) {
    return keyOf(u'p', frame.palette,
                 {frame.rect.width(), frame.rect.height(), static_cast<qint64>(frame.state), frame.lineWidth,
                  frame.midLineWidth, static_cast<qint64>(frame.features), static_cast<qint64>(frame.direction)});
}

/// Everything the drawing of a focus outline depends on.
QString keyOf(const QStyleOptionFocusRect& focus) {
    return keyOf(u'f', focus.palette,
                 {focus.rect.width(), focus.rect.height(), static_cast<qint64>(focus.state),
                  static_cast<qint64>(focus.backgroundColor.rgba()), static_cast<qint64>(focus.direction)});
}

/// Everything the drawing of a scroll bar depends on: the option's range, place and steps, and which of its
/// parts are drawn and which is pressed or under the mouse.
QString keyOf(const QStyleOptionSlider& bar) {
    return keyOf(u's', bar.palette,
                 {bar.rect.width(), bar.rect.height(), static_cast<qint64>(bar.state),
                  static_cast<qint64>(bar.direction), static_cast<qint64>(bar.orientation), bar.minimum, bar.maximum,
                  bar.sliderPosition, bar.sliderValue, bar.singleStep, bar.pageStep,
                  static_cast<qint64>(bar.upsideDown), static_cast<qint64>(bar.subControls),
                  static_cast<qint64>(bar.activeSubControls)});
}

/// Pixels drawn around a panel's or an outline's rectangle as well: a style may draw a pixel beyond the
/// rectangle it is given (a focus outline half a pixel out).
constexpr int PanelMargin = 1;

/// Whether every pixel of `image` (premultiplied ARGB) is opaque.
bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

/// A copy of `option` as its own type (the base type has no virtual destructor to delete it by) moved to `at`.
template <typename Option> Option movedTo(const QStyleOption& option, QPoint at) {
    Option moved(*qstyleoption_cast<const Option*>(&option));
    moved.rect.moveTo(at);
    return moved;
}

} // namespace

void CachedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == PE_PanelLineEdit && frame != nullptr && plainLineEdit(widget) && !frame->rect.isEmpty()) {
        drawCached(keyOf(*frame), *option, PanelMargin, painter, [&](QPainter& onPixmap, QPoint at) {
            const auto moved = movedTo<QStyleOptionFrame>(*option, at);
            QProxyStyle::drawPrimitive(element, &moved, &onPixmap, widget);
        });
        return;
    }
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
    if (element == PE_FrameFocusRect && focus != nullptr && !focus->rect.isEmpty()) {
        drawCached(keyOf(*focus), *option, PanelMargin, painter, [&](QPainter& onPixmap, QPoint at) {
            const auto moved = movedTo<QStyleOptionFocusRect>(*option, at);
            QProxyStyle::drawPrimitive(element, &moved, &onPixmap, widget);
        });
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CachedPanelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // A transient bar fades in and out, drawn from its animation's state rather than from the option.
    if (control == CC_ScrollBar && bar != nullptr && !bar->rect.isEmpty() &&
        proxy()->styleHint(SH_ScrollBar_Transient, option, widget) == 0) {
        drawCached(keyOf(*bar), *option, 0, painter, [&](QPainter& onPixmap, QPoint at) {
            const auto moved = movedTo<QStyleOptionSlider>(*option, at);
            QProxyStyle::drawComplexControl(control, &moved, &onPixmap, widget);
        });
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void CachedPanelStyle::drawCached(const QString& key, const QStyleOption& option, int margin, QPainter* painter,
                                  const std::function<void(QPainter&, QPoint)>& drawAt) const {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    QString sized = key;
    append(sized, std::llround(ratio * 1000));
    const QRect drawn = option.rect.adjusted(-margin, -margin, margin, margin);
    QPixmap pixmap;
    if (!QPixmapCache::find(sized, &pixmap)) {
        QImage image(drawn.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        drawAt(onImage, QPoint(margin, margin));
        onImage.end();
        // A drawing that covers every pixel (a scroll bar) is kept without its alpha channel: it is then
        // copied onto the window, where one with an alpha channel is blended, on other threads when it is tall.
        if (opaque(image))
            image.convertTo(QImage::Format_RGB32);
        pixmap = QPixmap::fromImage(std::move(image));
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
