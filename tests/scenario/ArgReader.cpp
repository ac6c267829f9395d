// Reading a command's arguments (see ArgReader.h).
#include "ArgReader.h"

#include <charconv>

namespace kelvo::scenario {

// Every read of a word ends up here. A null result means that an error is recorded, either now or
// by an earlier read, so callers give back an empty value at once. The pointer leads into words_
// and stays good while the reader lives.
const Word* ArgReader::take(std::string_view missing) {
    if (!error_.empty())
        return nullptr;
    if (atEnd()) {
        fail("missing " + std::string(missing));
        return nullptr;
    }
    return &words_[next_++];
}

std::string ArgReader::label() {
    const Word* w = take("a control label (?LABEL)");
    if (w == nullptr)
        return {};
    // A lone "?" is refused by the size check, and a quoted "?GID" because it is a text. The word
    // is returned even so, which is why callers go by error().
    if (w->quoted || w->text.size() < 2 || w->text.front() != '?')
        fail("expected a control label such as ?NAME, not " + std::string(w->quoted ? "a text" : w->text));
    return w->text;
}

std::string ArgReader::text() {
    const Word* w = take("a text in double quotes");
    if (w == nullptr)
        return {};
    if (!w->quoted)
        fail("expected a text in double quotes, not " + w->text);
    return w->text;
}

std::string ArgReader::word(std::string_view what) {
    const Word* w = take(what);
    if (w == nullptr)
        return {};
    if (w->quoted)
        fail("expected " + std::string(what) + ", not a text in double quotes");
    return w->text;
}

std::string ArgReader::oneOf(std::initializer_list<std::string_view> choices) {
    std::string list;
    for (std::string_view c : choices)
        list += (list.empty() ? "" : "|") + std::string(c);
    std::string w = word(list);
    // word() hands back a quoted argument while recording its error, so without this check a
    // quoted "up" would still match the choice up.
    if (!error_.empty())
        return {};
    for (std::string_view c : choices)
        if (w == c)
            return w;
    fail("expected " + list + ", not " + w);
    return {};
}

int ArgReader::integer(std::string_view what) {
    const std::string w = word(what);
    if (!error_.empty())
        return 0;
    int value = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    // from_chars stops at the first character it can't use: "12x" yields 12 with `end` at the x,
    // so only a number that fills the whole word passes.
    if (ec != std::errc() || end != w.data() + w.size())
        fail("expected " + std::string(what) + " as a whole number, not " + w);
    return value;
}

bool ArgReader::nextIs(std::string_view word) const {
    return !atEnd() && !words_[next_].quoted && words_[next_].text == word;
}

bool ArgReader::nextIsText() const {
    return !atEnd() && words_[next_].quoted;
}

void ArgReader::end() {
    // After a failed read, words left over are no news, and the first error stays.
    if (!atEnd() && error_.empty()) {
        const Word& w = words_[next_];
        fail("unexpected " + (w.quoted ? "\"" + w.text + "\"" : w.text) + " at the end of the line");
    }
}

void ArgReader::fail(std::string message) {
    if (error_.empty())
        error_ = std::move(message);
}

} // namespace kelvo::scenario
