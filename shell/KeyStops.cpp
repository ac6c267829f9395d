// The key-stop computation: the allowed characters, the prefix and the two number windows of
// PrepareKeyStops, and the stops NextKeyStop writes back from them. Texts are Windows-1252 bytes; positions
// in the comments count from 1 as the stored texts are laid out, indexes in the code from 0.
#include "shell/KeyStops.h"

#include "shell/FixedText.h"

#include "kelvo/text/Ascii.h"

#include <algorithm>
#include <array>

namespace kelvo::app {
namespace {

/// The 30 punctuation characters of class 2 (163 is the pound sign of Windows-1252; the blank is last).
constexpr std::array<unsigned char, 30> StopPunctuation = {96,  33, 34, 163, 36, 37, 94, 38, 42,  40,
                                                           41,  39, 45, 61,  95, 43, 93, 91, 35,  59,
                                                           126, 64, 58, 47,  46, 44, 63, 92, 124, 32};
constexpr std::string_view StopDigits = "0123456789";

constexpr int STOP_COUNT = 100;
constexpr int STOP_INTERVALS = STOP_COUNT - 1;

KeyStopState state;

[[nodiscard]] bool isPunctuation(unsigned char c) {
    return std::find(StopPunctuation.begin(), StopPunctuation.end(), c) != StopPunctuation.end();
}

// Only A to Z and a to z have case partners in the character tables the program carries.
[[nodiscard]] bool isUpper(unsigned char c) {
    return c >= 'A' && c <= 'Z';
}
[[nodiscard]] bool isLower(unsigned char c) {
    return c >= 'a' && c <= 'z';
}

[[nodiscard]] bool isAllowed(unsigned char c, std::int32_t classes) {
    if (StopDigits.find(static_cast<char>(c)) != std::string_view::npos) {
        return (classes & STOP_CLASS_DIGITS) != 0;
    }
    if (isPunctuation(c)) {
        return (classes & STOP_CLASS_PUNCTUATION) != 0;
    }
    if ((classes & STOP_CLASS_UPPER) == 0) {
        return false;
    }
    return isUpper(c) || (isLower(c) && (classes & STOP_CLASS_LOWER) != 0);
}

void AddStopChar(unsigned char c) {
    state.StopChars[static_cast<std::size_t>(state.StopCharCount)] = static_cast<char>(c);
    ++state.StopCharCount;
}

void buildAllowedChars(std::int32_t classes) {
    state.StopChars.assign(STOP_TEXT_SIZE, ' ');
    state.StopCharCount = 0;
    for (int code = 1; code <= 255; ++code) {
        if (isAllowed(static_cast<unsigned char>(code), classes)) {
            AddStopChar(static_cast<unsigned char>(code));
        }
    }
}

/// `text` in a fixed text of 255 characters: cut or blank-padded.
[[nodiscard]] std::string fixedText(std::string_view text) {
    return padded(text, STOP_TEXT_SIZE);
}

/// A high value shorter than the key is completed with the last allowed character to key size + 1
/// characters, so that it reads above every key value that starts with it.
void completeHigh(std::string& high, std::size_t keySize) {
    const std::size_t length = trimmed(high).size();
    if (length >= keySize) {
        return;
    }
    const char last =
        state.StopCharCount > 0 ? state.StopChars[static_cast<std::size_t>(state.StopCharCount) - 1] : ' ';
    const std::size_t target = std::min<std::size_t>(keySize + 1, STOP_TEXT_SIZE);
    std::fill(high.begin() + static_cast<std::ptrdiff_t>(length), high.begin() + static_cast<std::ptrdiff_t>(target),
              last);
}

[[nodiscard]] std::size_t firstDifference(const std::string& low, const std::string& high, std::size_t keySize) {
    for (std::size_t i = 0; i < keySize; ++i) {
        if (low[i] != high[i]) {
            return i;
        }
    }
    return keySize;
}

/// The four characters from index `from`, blanks where they run past the fixed text.
[[nodiscard]] std::string windowAt(const std::string& text, std::size_t from) {
    std::string window(STOP_WINDOW_SIZE, ' ');
    for (std::size_t k = 0; k < STOP_WINDOW_SIZE && from + k < text.size(); ++k) {
        window[k] = text[from + k];
    }
    return window;
}

/// The place of `c` among all 255 characters of StopChars, trailing blanks included; 0 when absent. A blank
/// that is not allowed thus counts the base, the place of the first trailing blank.
[[nodiscard]] std::int32_t digitOf(char c) {
    const auto place = state.StopChars.find(c);
    return place == std::string::npos ? 0 : static_cast<std::int32_t>(place) + 1;
}

[[nodiscard]] std::int32_t valueOf(const std::string& window) {
    const std::int32_t base = state.StopCharCount + 1;
    const std::size_t length = trimmed(window).size();
    std::int32_t value = 0;
    for (std::size_t k = 0; k < STOP_WINDOW_SIZE; ++k) {
        value = value * base + (k < length ? digitOf(window[k]) : 0);
    }
    return value;
}

/// `value` written back as four digits, most significant first; digits beyond four are dropped.
[[nodiscard]] std::string windowOf(std::int32_t value) {
    const std::int32_t base = state.StopCharCount + 1;
    std::string window(STOP_WINDOW_SIZE, ' ');
    for (int k = STOP_WINDOW_SIZE - 1; k >= 0; --k) {
        const std::int32_t digit = ((value % base) + base) % base;
        value = (value - digit) / base;
        // Digit 0 has no character of its own and is written as the first allowed one.
        window[static_cast<std::size_t>(k)] = state.StopChars[static_cast<std::size_t>(digit > 0 ? digit - 1 : 0)];
    }
    return window;
}

} // namespace

void PrepareKeyStops(std::string_view low, std::string_view high, std::int32_t keySize, std::int32_t classes) {
    // The windows must fit behind the prefix inside the fixed texts.
    const auto size = static_cast<std::size_t>(std::clamp(keySize, 0, STOP_TEXT_SIZE - STOP_WINDOW_SIZE));
    state.KeyStopClasses = classes;
    buildAllowedChars(classes);

    std::string lowText = fixedText(low.substr(0, size));
    std::string highText = fixedText(high.substr(0, size));
    completeHigh(highText, size);

    const std::size_t differ = firstDifference(lowText, highText, size);
    state.StopPrefixLength = static_cast<std::int32_t>(differ);
    state.StopPrefix = fixedText(std::string_view(lowText).substr(0, differ));
    state.StopLowWindow = windowAt(lowText, differ);
    state.StopHighWindow = windowAt(highText, differ);
    if ((classes & STOP_CLASS_UPPER) != 0 && (classes & STOP_CLASS_LOWER) == 0) {
        state.StopLowWindow = text::upperAscii(state.StopLowWindow);
        state.StopHighWindow = text::upperAscii(state.StopHighWindow);
    }

    state.StopLowValue = valueOf(state.StopLowWindow);
    state.StopHighValue = valueOf(state.StopHighWindow);
    state.StopStep = (state.StopHighValue - state.StopLowValue) / STOP_INTERVALS;
    state.StopNumber = 0;
}

std::string NextKeyStop() {
    const std::int32_t n = ++state.StopNumber;
    std::string window;
    if (n == 1) {
        window = state.StopLowWindow;
    } else if (n == STOP_COUNT) {
        window = state.StopHighWindow;
    } else {
        window = windowOf(state.StopLowValue + (n - 1) * state.StopStep);
    }
    return state.StopPrefix.substr(0, static_cast<std::size_t>(state.StopPrefixLength)) + window;
}

const KeyStopState& keyStopState() {
    return state;
}

} // namespace kelvo::app
