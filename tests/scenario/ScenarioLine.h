// The words of one scenario line: bare words and texts in double quotes, with `#` starting a comment.
//
// A scenario is a small text script, one command a line; this is the one place that knows how a line is
// written, so that every command reads its arguments the same way. Any thread; no Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvo::scenario {

/// One word of a line: a bare word as written, or a quoted text with its escapes resolved.
struct Word {
    std::string text;
    bool quoted = false;

    friend bool operator==(const Word&, const Word&) = default;
};

/// The words of a line, or the reason it cannot be read.
struct SplitLine {
    std::vector<Word> words;
    std::string error;
};

/// Splits `line` into words. Texts in double quotes take the escapes \" \\ and \n; a `#` at the start of a
/// word begins a comment that runs to the end of the line. A blank or comment-only line gives no words.
[[nodiscard]] SplitLine splitLine(std::string_view line);

} // namespace kelvo::scenario
