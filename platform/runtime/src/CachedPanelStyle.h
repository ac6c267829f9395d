// The application's style with the panel of a line edit (its base and frame, which some styles draw as an
// antialiased rounded outline, the dearest part of painting an entry) drawn once per size, state and
// palette and then copied from a pixmap. A redisplay that changes an entry's text repaints the whole entry;
// only the text then costs anything. Everything else is the style's own.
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
};

/// Makes the application's style a CachedPanelStyle over it, once.
void useCachedPanelStyle();

} // namespace kelvo::rt
