// Dialog units of a window's font (see DialogUnits.h).
#include "windows/DialogUnits.h"

#include <QFontMetrics>

#include <cmath>

namespace kelvo::rt {
namespace {
constexpr int kPinnedDpi = 96;
}

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 letters, rounded the way the old platform rounds it.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseWidth_ = std::max(1, (letters / 26 + 1) / 2);
    // The height of the character cell: ascent plus descent, without the leading between lines.
    baseHeight_ = std::max(1, metrics.ascent() + metrics.descent());
}

QFont DialogUnits::fontFor(const FontDefinition& definition) {
    QFont font(definition.name);
    font.setPixelSize(static_cast<int>(std::lround(definition.points * kPinnedDpi / 72.0)));
    // Text in the scripts Windows-1252 holds needs no shaping; without it (no kerning, no ligatures) laying
    // out an entry's or a list cell's text costs a fraction, and every redisplay lays out some.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

int DialogUnits::toPixelsX(int dlu) const {
    return static_cast<int>(std::lround(dlu * baseWidth_ / 4.0));
}

int DialogUnits::toPixelsY(int dlu) const {
    return static_cast<int>(std::lround(dlu * baseHeight_ / 8.0));
}

int DialogUnits::fromPixelsX(int px) const {
    return static_cast<int>(std::lround(px * 4.0 / baseWidth_));
}

int DialogUnits::fromPixelsY(int px) const {
    return static_cast<int>(std::lround(px * 8.0 / baseHeight_));
}

QRect DialogUnits::toPixels(int x, int y, int width, int height) const {
    return {toPixelsX(x), toPixelsY(y), toPixelsX(width), toPixelsY(height)};
}

} // namespace kelvo::rt
