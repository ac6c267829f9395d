// What a scenario command is: its name, when it may run, and how it reads its arguments into the action it
// performs. Commands are rows of a table (CommandTable), so that new ones are added as rows.
//
// Main stack only: actions drive Qt widgets.
#pragma once

#include "ScenarioLine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::scenario {

class ArgReader;
class Session;

/// When a command may run: before the program starts, while it runs, after it has ended (a bit set).
enum Phase : unsigned {
    BEFORE_START = 1,
    RUNNING = 2,
    ENDED = 4,
};

/// How an action went.
struct Outcome {
    enum class Kind { Done, Failed, Again };
    Kind kind = Kind::Done;
    /// What the runner saw instead of what the command expected (Failed only).
    std::string seen;

    [[nodiscard]] static Outcome done() { return {}; }
    [[nodiscard]] static Outcome failed(std::string seen) { return {Kind::Failed, std::move(seen)}; }
    /// Not finished yet: call the action again at the program's next idle point.
    [[nodiscard]] static Outcome again() { return {Kind::Again, {}}; }
};

/// A command with its arguments bound: performed at an idle point of the program (or before or after it).
using Action = std::function<Outcome(Session&)>;

/// One row of the command table.
struct CommandRow {
    /// One or more words, e.g. "click" or "expect no message".
    std::string name;
    /// The phases it may run in (Phase bits).
    unsigned phases = RUNNING;
    /// Reads the arguments after the name (errors go to the reader) and returns the bound action.
    std::function<Action(ArgReader&)> parse;
    /// For a form of a command that shares its name with another (`click LABEL row N` beside
    /// `click LABEL`): true when the arguments after the name are of this form. Empty: any arguments.
    std::function<bool(const std::vector<Word>& args)> when = {};
};

/// A `when` for CommandRow: the argument at `index` (from 0, after the name) is the bare word `word`.
[[nodiscard]] std::function<bool(const std::vector<Word>&)> wordAt(std::size_t index, std::string word);

} // namespace kelvo::scenario
