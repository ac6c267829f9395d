// Splitting a scenario line into words (see ScenarioLine.h).
#include "ScenarioLine.h"

namespace kelvo::scenario {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

/// Reads the quoted text starting at `line[at]` (the opening quote); moves `at` past the closing quote.
bool readQuoted(std::string_view line, std::size_t& at, std::string& text, std::string& error) {
    // The first `++at` steps over the opening quote. On success `at` must stand behind the closing
    // quote, where splitLine checks what follows.
    for (++at; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') {
            ++at;
            return true;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the last character leaves the loop, not just the switch below, and so
        // ends in the "not closed" error.
        if (++at == line.size())
            break;
        switch (line[at]) {
        case '"':
            text += '"';
            break;
        case '\\':
            text += '\\';
            break;
        case 'n':
            text += '\n';
            break;
        default:
            error = std::string("unknown escape \\") + line[at] + " in a text (use \\\" \\\\ or \\n)";
            return false;
        }
    }
    error = "a text is not closed by a double quote";
    return false;
}

} // namespace

SplitLine splitLine(std::string_view line) {
    SplitLine result;
    std::size_t at = 0;
    while (at < line.size()) {
        if (isBlank(line[at])) {
            ++at;
            continue;
        }
        if (line[at] == '#')
            break;
        Word word;
        if (line[at] == '"') {
            word.quoted = true;
            if (!readQuoted(line, at, word.text, result.error))
                return result;
        } else {
            // A bare word stops at a quote too, so that `a"b"` reaches the check below instead of
            // swallowing the quote. A `#` does not stop it, which keeps `Ctrl+#` whole.
            while (at < line.size() && !isBlank(line[at]) && line[at] != '"')
                word.text += line[at++];
        }
        // Both mixed forms arrive here: `"a"b` stands at the `b`, `a"b"` at its first quote. On
        // any error the words read so far stay in the result, so callers look at `error` first.
        if (at < line.size() && !isBlank(line[at])) {
            result.error = "a text in double quotes must stand apart from the words beside it";
            return result;
        }
        result.words.push_back(std::move(word));
    }
    return result;
}

} // namespace kelvo::scenario
