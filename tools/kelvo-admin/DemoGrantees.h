// Made-up demo grantees: deterministic, realistic-looking organisations with addresses and, on some,
// comments. No real people's data.
//
// Codes are unique three-character codes (letters first, then letters with digits) as long as they last
// (46,656); the grantees after those have blank codes, which the code key leaves out. Pure functions.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kelvo::admin {

/// One grantee's fields (Windows-1252 bytes) and comments.
struct DemoGrantee {
    std::array<std::string, 6> fields;
    std::string comments;
};

/// Makes grantees one after another; the same sequence on every run.
class DemoGrantees {
public:
    DemoGrantees();

    /// The next grantee.
    [[nodiscard]] DemoGrantee next();

private:
    [[nodiscard]] std::uint64_t random();
    [[nodiscard]] std::size_t below(std::size_t bound) { return std::size_t(random() % bound); }
    [[nodiscard]] std::string name();
    [[nodiscard]] std::string comments();

    std::uint64_t state_;
    std::size_t made_ = 0;
    std::string codes_; ///< Every code, three bytes each, in the order they are handed out.
};

} // namespace kelvo::admin
