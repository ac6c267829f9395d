// The application's style with the panel of a line edit (its base and frame, which some styles draw as an
// antialiased rounded outline, the dearest part of painting an entry), the focus outline (drawn over the
// list's current row each time the row is painted) and scroll bars (whose grooves some styles draw a line
// at a time; the comments' bar is repainted whenever a record with another length of comments is shown)
// drawn once per size, state and palette (and for a scroll bar its range and place) and then copied from a
// pixmap. A redisplay that changes an entry's text repaints the whole entry, and one that changes the list's
// rows repaints its current row: only their texts then cost anything. Everything else is the style's own.
// GUI thread.
#pragma once

#include <QProxyStyle>

#include <functional>

namespace kelvo::rt {

class CachedPanelStyle : public QProxyStyle {
    Q_OBJECT

public:
    /// Wraps `base` (owned; the application's style when null).
    explicit CachedPanelStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    /// Draws what `drawAt` draws for `option` from the pixmap cached under `key`, first calling it to draw at
    /// the given place on a pixmap when it is not cached; `margin` pixels around the option's rectangle are
    /// kept as well.
    void drawCached(const QString& key, const QStyleOption& option, int margin, QPainter* painter,
                    const std::function<void(QPainter&, QPoint)>& drawAt) const;
};

/// Makes the application's style a CachedPanelStyle over it, once.
void useCachedPanelStyle();

} // namespace kelvo::rt
