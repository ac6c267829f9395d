// The application's style with the panel of a line edit (its base and frame, which some styles draw as an
// antialiased rounded outline, the dearest part of painting an entry) and the focus outline (drawn over the
// list's current row each time the row is painted) drawn once per size, state and palette and then copied
// from a pixmap. A redisplay that changes an entry's text repaints the whole entry, and one that changes the
// list's rows repaints its current row: only their texts then cost anything. Everything else is the style's
// own.
// GUI thread.
#pragma once

#include <QProxyStyle>

namespace kelvo::rt {

class CachedPanelStyle : public QProxyStyle {
    Q_OBJECT

public:
    /// Wraps `base` (owned; the application's style when null).
    explicit CachedPanelStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    /// Pixels drawn around the option's rectangle as well.
    static constexpr int Margin = 1;

    /// Draws `element` from the pixmap cached under `key`, drawing it there first when it is not.
    void drawCached(const QString& key, PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                    const QWidget* widget) const;
};

/// Makes the application's style a CachedPanelStyle over it, once.
void useCachedPanelStyle();

} // namespace kelvo::rt
