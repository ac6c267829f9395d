// Dialog units: window definitions give positions and sizes in units of the window's font, a quarter of
// its average character width across and an eighth of its character cell's height (ascent plus descent)
// down. The font's pixel size is taken from its point size at a fixed 96 dpi, so that a window lays out
// alike on every screen (headless or not):
// "Arial" 8 (Liberation Sans, 11 px) has base units 6 x 12 pixels, so one dialog unit is 1.5 px each way.
// Pure computation on the GUI thread.
#pragma once

#include <QFont>
#include <QRect>

#include "windows/WindowDefinition.h"

namespace kelvo::rt {

/// Converts dialog units of one font to pixels and back.
class DialogUnits {
public:
    DialogUnits() = default;
    /// The units of `font`, whose pixel size is already set.
    explicit DialogUnits(const QFont& font);

    /// The font a definition names, with its pixel size pinned at 96 dpi, drawn without shaping.
    [[nodiscard]] static QFont fontFor(const FontDefinition& definition);

    [[nodiscard]] int baseWidth() const { return baseWidth_; }
    [[nodiscard]] int baseHeight() const { return baseHeight_; }
    [[nodiscard]] int toPixelsX(int dlu) const;
    [[nodiscard]] int toPixelsY(int dlu) const;
    [[nodiscard]] int fromPixelsX(int px) const;
    [[nodiscard]] int fromPixelsY(int px) const;
    [[nodiscard]] QRect toPixels(int x, int y, int width, int height) const;

private:
    int baseWidth_ = 6;
    int baseHeight_ = 12;
};

} // namespace kelvo::rt
