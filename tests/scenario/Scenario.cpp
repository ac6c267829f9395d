// Reading a scenario file into steps (see Scenario.h).
#include "Scenario.h"

#include "ArgReader.h"

#include <fstream>
#include <sstream>

namespace kelvo::scenario {
namespace {

/// The line without a trailing comment and outer blanks, as the report shows it.
std::string shownSource(std::string_view line) {
    std::size_t end = line.size();
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A backslash hides the next character only inside a quoted text, as in splitLine. Without
        // the skip, the `\"` in `type "a \" # b"` would seem to close the text and the line would
        // be cut at the `#`.
        if (quoted && c == '\\') {
            ++i;
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            end = i;
            break;
        }
    }
    std::string_view kept = line.substr(0, end);
    // Lines are split at `\n` alone, so a file with CRLF ends leaves a `\r` here; it has to go or
    // it would end up in the reports.
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t' || kept.back() == '\r'))
        kept.remove_suffix(1);
    while (!kept.empty() && (kept.front() == ' ' || kept.front() == '\t'))
        kept.remove_prefix(1);
    return std::string(kept);
}

// An empty detail adds nothing, and a newline at the end of the detail gives no extra indented
// line, because getline stops there.
std::string withDetail(std::string report, const std::string& detail) {
    std::istringstream lines(detail);
    for (std::string l; std::getline(lines, l);)
        report += "\n  " + l;
    return report;
}

} // namespace

std::string reportAt(const std::string& file, int line, const std::string& source, const std::string& detail) {
    return withDetail(file + ":" + std::to_string(line) + ": " + source, detail);
}

std::string reportAfterEnd(const std::string& file, const std::string& detail) {
    return withDetail(file + ": after the last line", detail);
}

Scenario parseScenario(std::string_view text, std::string file, const CommandTable& table) {
    Scenario scenario;
    scenario.file = std::move(file);
    int number = 0;
    std::size_t at = 0;
    // The `<=` lets a last line without a newline, or an empty one, through once. For "a\n" the
    // size is 2: `at` goes 0, 2, then 3, which ends the loop after one blank line that gives no
    // step.
    while (at <= text.size()) {
        const std::size_t newline = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, newline - at);
        at = newline + 1;
        ++number;
        SplitLine split = splitLine(line);
        const std::string source = shownSource(line);
        auto fail = [&](const std::string& why) {
            scenario.errors.push_back(reportAt(scenario.file, number, source, "error: " + why));
        };
        if (!split.error.empty()) {
            fail(split.error);
            continue;
        }
        if (split.words.empty())
            continue;
        std::size_t nameWords = 0;
        const CommandRow* command = table.find(split.words, nameWords);
        if (command == nullptr) {
            const std::vector<Word>& w = split.words;
            // The second word is shown only if the first one changes the list of names offered. So
            // `clik ?OK` is reported as `clik`, without the label.
            const bool twoWords = w.size() > 1 && !w[1].quoted && table.namesLike(w) != table.namesLike({});
            fail("unknown command " + w[0].text + (twoWords ? " " + w[1].text : "") +
                 " (commands: " + table.namesLike(w) + ")");
            continue;
        }
        // `find` has set nameWords to the length of the command's name, so the parser sees just
        // the arguments: for `expect text ?NAME` that is `?NAME`.
        ArgReader args(
            std::vector<Word>(split.words.begin() + static_cast<std::ptrdiff_t>(nameWords), split.words.end()));
        // The parser leaves its complaint in `args` and still returns an action, which is dropped
        // on error. `end` must follow it, since it is what refuses words the parser left over, as
        // in `click ?OK ?CANCEL`.
        Action action = command->parse(args);
        args.end();
        if (!args.error().empty()) {
            fail(command->name + ": " + args.error());
            continue;
        }
        scenario.steps.push_back(Step{number, source, command->name, command->phases, std::move(action)});
    }
    return scenario;
}

Scenario loadScenario(const std::filesystem::path& path, const CommandTable& table) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Scenario scenario;
        scenario.file = path.string();
        scenario.errors.push_back(path.string() + ": cannot read the scenario file");
        return scenario;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScenario(text.str(), path.string(), table);
}

} // namespace kelvo::scenario
