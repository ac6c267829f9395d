// The scenario commands by name: the runner's core only walks this table, so a later command is one more
// row (see StandardCommands.h for where the rows come from).
//
// Any thread; built once before a run.
#pragma once

#include "Command.h"
#include "ScenarioLine.h"

#include <vector>

namespace kelvo::scenario {

/// The command rows, looked up by the first one or two words of a line.
class CommandTable {
public:
    /// Adds a row. Rows of one name are told apart by their `when`; a row without one is tried last, and a
    /// second such row of the same name is ignored.
    void add(CommandRow command);
    /// The row with the longest name the line begins with whose `when` takes the rest of the line, or
    /// nullptr; `nameWords` tells how many words the name took.
    [[nodiscard]] const CommandRow* find(const std::vector<Word>& words, std::size_t& nameWords) const;
    /// The names a line beginning with `words` may have meant: those sharing its first word, else all.
    [[nodiscard]] std::string namesLike(const std::vector<Word>& words) const;

private:
    std::vector<CommandRow> rows_;
};

} // namespace kelvo::scenario
