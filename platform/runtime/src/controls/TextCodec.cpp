// Variables to widget text and back (see TextCodec.h), through the project's one Windows-1252 table.
#include "controls/TextCodec.h"

#include "kelvo/text/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace kelvo::rt {

// Converts between variable bytes and widget text, with UTF-8 as the step between QString and the
// code table. Showing drops trailing blanks and NULs while storing pads with blanks, so trailing
// NULs come back as blanks.
QString fromWindows1252(std::string_view bytes) {
    return QString::fromStdString(kelvo::text::windows1252ToUtf8(bytes));
}

std::optional<std::string> toWindows1252(const QString& text) {
    return kelvo::text::utf8ToWindows1252(text.toStdString());
}

QString showVariable(const char* variable, std::size_t size, std::size_t maxChars, bool lines) {
    if (variable == nullptr)
        return {};
    // The cut comes before the trimming, so blanks that end up last after the cut are dropped too.
    std::string_view bytes(variable, std::min(size, maxChars));
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0'))
        bytes.remove_suffix(1);
    QString text = fromWindows1252(bytes);
    if (lines)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::optional<std::string> variableBytes(const QString& text, bool lines) {
    QString converted = text;
    if (lines) {
        // Pairs are folded first; otherwise the next replacement would turn "\r\n" into "\r\r\n".
        converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        converted.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    }
    return toWindows1252(converted);
}

bool fitsVariable(const QString& text, bool lines, std::size_t capacity) {
    // The limit is in converted bytes: with lines set, "a\nb" needs 4.
    const auto bytes = variableBytes(text, lines);
    return bytes && bytes->size() <= capacity;
}

void storeVariable(char* variable, std::size_t size, std::string_view bytes) {
    if (variable == nullptr)
        return;
    // n never exceeds size, so size - n below cannot wrap.
    const std::size_t n = std::min(size, bytes.size());
    std::memcpy(variable, bytes.data(), n);
    std::memset(variable + n, ' ', size - n);
}

} // namespace kelvo::rt
