// Reads a command's arguments in order, keeping the first error, so that a command's parser states what it
// takes and nothing else: `auto label = in.label(); auto text = in.text();`.
//
// Any thread; no Qt.
#pragma once

#include "ScenarioLine.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::scenario {

/// The arguments of one command line, read from the front.
class ArgReader {
public:
    explicit ArgReader(std::vector<Word> words) : words_(std::move(words)) {}

    /// A control label: a bare word beginning with '?', e.g. ?GID:GRANTEE_ID.
    [[nodiscard]] std::string label();
    /// A text in double quotes.
    [[nodiscard]] std::string text();
    /// A bare word (`what` names it in the error).
    [[nodiscard]] std::string word(std::string_view what);
    /// One of the bare words `choices`, exactly as written there.
    [[nodiscard]] std::string oneOf(std::initializer_list<std::string_view> choices);
    /// A whole number written in decimal.
    [[nodiscard]] int integer(std::string_view what);
    /// True when no argument is left.
    [[nodiscard]] bool atEnd() const { return next_ >= words_.size(); }
    /// True when the next argument is the bare word `word` (it is not taken).
    [[nodiscard]] bool nextIs(std::string_view word) const;
    /// True when the next argument is a quoted text (it is not taken).
    [[nodiscard]] bool nextIsText() const;
    /// Records an error unless the arguments are all read.
    void end();
    /// Records `message` unless an error is recorded already.
    void fail(std::string message);

    /// The first error, or empty.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    /// The next word when there is one and no error yet; records `missing` otherwise.
    const Word* take(std::string_view missing);

    std::vector<Word> words_;
    std::size_t next_ = 0;
    std::string error_;
};

} // namespace kelvo::scenario
