// The table of scenario commands (see CommandTable.h).
#include "CommandTable.h"

namespace kelvo::scenario {

namespace {

/// How many words of `words` the name `name` takes: all of its words, or 0 when the line does not begin so.
std::size_t nameLength(std::string_view name, const std::vector<Word>& words) {
    std::size_t matched = 0;
    // Each turn cuts one word off the name: "expect no message" matches "expect" and leaves "no
    // message". A quoted word never matches, so a text can't be taken for part of a name.
    while (!name.empty()) {
        if (matched == words.size() || words[matched].quoted)
            return 0;
        // The last word has no space after it, so find gives npos; the two min calls keep the cut
        // within the name and let it end empty.
        const std::size_t space = std::min(name.find(' '), name.size());
        if (name.substr(0, space) != words[matched].text)
            return 0;
        ++matched;
        name.remove_prefix(std::min(space + 1, name.size()));
    }
    return matched;
}

} // namespace

std::function<bool(const std::vector<Word>&)> wordAt(std::size_t index, std::string word) {
    return [index, word = std::move(word)](const std::vector<Word>& args) {
        return index < args.size() && !args[index].quoted && args[index].text == word;
    };
}

void CommandTable::add(CommandRow command) {
    // Rows with a condition go to the front, so find meets them before the plain row of their
    // name.
    if (command.when) {
        rows_.insert(rows_.begin(), std::move(command));
        return;
    }
    for (const CommandRow& row : rows_)
        if (row.name == command.name && !row.when)
            return;
    rows_.push_back(std::move(command));
}

const CommandRow* CommandTable::find(const std::vector<Word>& words, std::size_t& nameWords) const {
    const CommandRow* best = nullptr;
    for (const CommandRow& row : rows_) {
        const std::size_t length = nameLength(row.name, words);
        // Only a longer name replaces the best so far; among equal lengths the earlier row wins.
        // nameWords is compared only once a row is found, so its value on entry doesn't matter.
        if (length == 0 || (best != nullptr && length <= nameWords))
            continue;
        if (row.when && !row.when(std::vector<Word>(words.begin() + static_cast<std::ptrdiff_t>(length), words.end())))
            continue;
        best = &row;
        nameWords = length;
    }
    return best;
}

std::string CommandTable::namesLike(const std::vector<Word>& words) const {
    // The added space makes the first word match whole: "expect" brings up "expect text", while
    // "exp" finds nothing and gets the full list.
    const std::string first = words.empty() ? std::string() : words[0].text + " ";
    std::string like;
    std::string all;
    for (const CommandRow& row : rows_) {
        if (row.when)
            continue;
        all += (all.empty() ? "" : ", ") + row.name;
        if (row.name.starts_with(first))
            like += (like.empty() ? "" : ", ") + row.name;
    }
    return like.empty() ? all : like;
}

} // namespace kelvo::scenario
