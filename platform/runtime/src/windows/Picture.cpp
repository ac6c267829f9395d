// String pictures and access letters (see Picture.h).
#include "windows/Picture.h"

namespace kelvo::rt {

std::optional<std::size_t> pictureWidth(const QString& picture) {
    // The length test comes first, so the two index reads are in range; the shortest picture is
    // "@s" and one digit.
    if (picture.size() < 3 || picture[0] != QLatin1Char('@') || picture[1].toLower() != QLatin1Char('s'))
        return std::nullopt;
    bool ok = false;
    const int width = picture.mid(2).toInt(&ok);
    // "@s20" gives 20; "@s", "@s0", "@s-5" and "@s10x" give nothing.
    if (!ok || width <= 0)
        return std::nullopt;
    return static_cast<std::size_t>(width);
}

QChar accessLetterOf(const QString& text) {
    // Stops before the last character, so a trailing '&' marks no letter.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            // Skips the second '&' too, or it would be taken as a marker: "Save && E&xit" gives
            // 'X'.
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

} // namespace kelvo::rt
