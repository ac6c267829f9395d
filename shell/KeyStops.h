// Key stops for a browse's scroll thumb (shared procedures, module kelvo_sf).
//
// A browse maps the 100 positions of its thumb to key values spread evenly between the lowest and the highest
// key value of its sort key. PrepareKeyStops analyses the two key values once: the leading characters they
// share form a prefix, and the next four characters of each are read as a four-digit number whose digits are
// places in a set of allowed characters. NextKeyStop then hands out the 100 stops in ascending order, each the
// prefix followed by its number written back as four characters.
//
// The state is one program-wide copy, unprotected: a browse prepares and takes its 100 stops in one stretch
// without waiting for events, so no other cooperative thread can prepare in between. Cooperative threads or
// the main stack alike; no locks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::app {

/// Character classes of the allowed characters (`KeyStopClasses`), a bit set.
inline constexpr std::int32_t STOP_CLASS_UPPER = 1;
inline constexpr std::int32_t STOP_CLASS_PUNCTUATION = 2;
inline constexpr std::int32_t STOP_CLASS_DIGITS = 4;
/// Lower-case letters as well; only together with STOP_CLASS_UPPER.
inline constexpr std::int32_t STOP_CLASS_LOWER = 8;

/// The width of the fixed texts of the key-stop state.
inline constexpr int STOP_TEXT_SIZE = 255;
/// The width of a number window.
inline constexpr int STOP_WINDOW_SIZE = 4;

/// The program-wide key-stop state, as the last PrepareKeyStops left it.
struct KeyStopState {
    /// The allowed characters in ascending character code, then blanks (255 characters).
    std::string StopChars = std::string(STOP_TEXT_SIZE, ' ');
    /// The number of allowed characters; the number base of the windows is this + 1.
    std::int32_t StopCharCount = 0;
    /// The prefix the two key values share (255 characters, blank-padded) and its length.
    std::string StopPrefix = std::string(STOP_TEXT_SIZE, ' ');
    std::int32_t StopPrefixLength = 0;
    /// The four characters after the prefix in the low and the high key value.
    std::string StopLowWindow = std::string(STOP_WINDOW_SIZE, ' ');
    std::string StopHighWindow = std::string(STOP_WINDOW_SIZE, ' ');
    /// The two windows read as numbers.
    std::int32_t StopLowValue = 0;
    std::int32_t StopHighValue = 0;
    /// The distance between neighbouring stops (negative when the high window reads lower).
    std::int32_t StopStep = 0;
    /// The number of stops handed out since the last PrepareKeyStops.
    std::int32_t StopNumber = 0;
    std::int32_t KeyStopClasses = STOP_CLASS_UPPER;
};

/// Analyses the lowest and highest key value (`keySize` characters of each are used) under the character
/// classes `classes`, and resets the stop count.
void PrepareKeyStops(std::string_view low, std::string_view high, std::int32_t keySize,
                     std::int32_t classes = STOP_CLASS_UPPER);

/// The next stop, StopPrefixLength + 4 characters; the caller stores it in a text of the key size. Called
/// 100 times after each PrepareKeyStops, giving stops 1 to 100.
[[nodiscard]] std::string NextKeyStop();

/// The state as the last PrepareKeyStops and NextKeyStop calls left it, for inspection.
[[nodiscard]] const KeyStopState& keyStopState();

} // namespace kelvo::app
