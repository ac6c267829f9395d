// The program-wide saved file error and the saving of the current error into it.
#include "shell/SavedFileError.h"

#include <algorithm>
#include <limits>

namespace kelvo::app {
namespace {

[[nodiscard]] std::string keptText(std::string_view text) {
    // The stored text ends at its terminator, so nothing after a zero byte survives either.
    text = text.substr(0, text.find('\0'));
    return std::string(text.substr(0, SAVED_ERROR_TEXT_SIZE));
}

} // namespace

SavedFileError& savedFileError() {
    static SavedFileError saved;
    return saved;
}

SavedFileError saveFileError(const CurrentFileError& current) {
    return SavedFileError{current.code, keptText(current.text), numberInText(current.driverCode),
                          keptText(current.driverText)};
}

std::int32_t numberInText(std::string_view text) {
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) {
        return 0;
    }
    bool negative = false;
    if (text[at] == '-' || text[at] == '+') {
        negative = text[at] == '-';
        ++at;
    }
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min(value * 10 + (text[at] - '0'), limit);
    }
    if (negative) {
        return static_cast<std::int32_t>(-value);
    }
    return static_cast<std::int32_t>(std::min(value, limit - 1));
}

} // namespace kelvo::app
