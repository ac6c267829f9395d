// Reading scenarios: how a line splits into words and texts, how lines become steps, and that every
// mistake is reported at its line before anything runs.
#include "ArgReader.h"
#include "KeyNames.h"
#include "Scenario.h"
#include "ScenarioLine.h"
#include "Session.h"
#include "StandardCommands.h"

#include <gtest/gtest.h>

namespace kelvo::scenario {
namespace {

// Word's equality compares the quoted flag as well, so `bare("a")` and `quoted("a")` differ and
// the tables below check how a word was written, not just its text.
Word bare(std::string text) {
    return {std::move(text), false};
}
Word quoted(std::string text) {
    return {std::move(text), true};
}

struct SplitCase {
    std::string line;
    std::vector<Word> words;
};

// The cases cover the edges of the rules: a `#` inside a text or in the middle of a word is kept,
// `""` is a word of its own with empty text, a tab separates like a space, and a `\r` at the end
// vanishes.
TEST(ScenarioLine, SplitsWordsTextsEscapesAndComments) {
    const std::vector<SplitCase> cases{
        {"", {}},
        {"   # only a comment", {}},
        {"click ?GID:GRANTEE_ID", {bare("click"), bare("?GID:GRANTEE_ID")}},
        {"  menu \"&Browse\"\t\"Sort by &ID\"  ", {bare("menu"), quoted("&Browse"), quoted("Sort by &ID")}},
        {R"(type "say \"hi\" \\ now\nnext")", {bare("type"), quoted("say \"hi\" \\ now\nnext")}},
        {R"(type "" # empty text)", {bare("type"), quoted("")}},
        {R"(type "a # is text here")", {bare("type"), quoted("a # is text here")}},
        {"key Ctrl+# inside a word is no comment",
         {bare("key"), bare("Ctrl+#"), bare("inside"), bare("a"), bare("word"), bare("is"), bare("no"),
          bare("comment")}},
        {"key Ctrl+'", {bare("key"), bare("Ctrl+'")}},
        {"expect exit 0\r", {bare("expect"), bare("exit"), bare("0")}},
    };
    for (const SplitCase& c : cases) {
        const SplitLine split = splitLine(c.line);
        EXPECT_EQ(split.error, "") << c.line;
        EXPECT_EQ(split.words, c.words) << c.line;
    }
}

// The second text ends in a backslash with nothing behind it, so it counts as unclosed rather than
// as a bad escape. The last two cases reach the same error from both sides, with the text before
// the bare word and after it.
TEST(ScenarioLine, RefusesBadTexts) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"(type "never closed)", "not closed"},
        {R"(type "ends in a backslash\)", "not closed"},
        {R"(type "tab \t")", "unknown escape \\t"},
        {R"(type "a"b)", "stand apart"},
        {R"(type a"b")", "stand apart"},
    };
    // Just a fragment of each message is compared, so the wording around it can change without
    // touching this table.
    for (const auto& [line, error] : cases)
        EXPECT_NE(splitLine(line).error.find(error), std::string::npos) << line << " gave: " << splitLine(line).error;
}

TEST(ScenarioFile, KeepsLineNumbersAndTheLinesAsWritten) {
    const Scenario s = parseScenario("# demo\n"
                                     "start runtime-demo\n"
                                     "\n"
                                     "  expect text ?ANSWER \"Hello\"   # greeting\n"
                                     "expect no message\n"
                                     "expect exit 0",
                                     "demo.scn", standardCommands());
    ASSERT_TRUE(s.errors.empty()) << s.errors.front();
    ASSERT_EQ(s.steps.size(), 4U);
    EXPECT_EQ(s.steps[0].line, 2);
    EXPECT_EQ(s.steps[0].command, "start");
    EXPECT_EQ(s.steps[1].line, 4);
    EXPECT_EQ(s.steps[1].source, "expect text ?ANSWER \"Hello\"");
    EXPECT_EQ(s.steps[1].command, "expect text");
    EXPECT_EQ(s.steps[2].command, "expect no message");
    EXPECT_EQ(s.steps[3].command, "expect exit");
    // The exact value matters to the runner: a step with ENDED and without RUNNING makes it wait
    // for the program to end by itself instead of running the step at once.
    EXPECT_EQ(s.steps[3].phases, unsigned{ENDED});
}

TEST(ScenarioFile, ReportsEveryBadLineWithItsNumberAndText) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"clik ?OK", "unknown command clik"},
        {"\"start\"", "unknown command"},
        {"click OK", "expected a control label such as ?NAME, not OK"},
        {"click", "missing a control label"},
        {"click ?OK ?CANCEL", "unexpected ?CANCEL at the end of the line"},
        {"type Ann", "expected a text in double quotes, not Ann"},
        {"expect text ?NAME", "missing a text in double quotes"},
        {"expect windows two \"Demo Child\"", "a number of windows as a whole number, not two"},
        {"expect exit 1x", "as a whole number, not 1x"},
        {"answer Maybe", "expected OK|Yes|No|Cancel, not Maybe"},
        {"key Hyper+Q", "unknown key Hyper+Q"},
        {"start notepad", "unknown program notepad (programs: kelvo, runtime-demo, list-demo)"},
        {"menu", "missing a text in double quotes"},
        {"menu \"&Windows\" New", "expected a text in double quotes, not New"},
        {"expect message \"Halt\"", "missing a text in double quotes"},
        {"expect no message now", "unexpected now"},
        {"type \"open", "not closed"},
    };
    for (const auto& [line, error] : cases) {
        const Scenario s = parseScenario("start\n" + line + "\n", "bad.scn", standardCommands());
        ASSERT_EQ(s.errors.size(), 1U) << line;
        // `rfind` with position 0 looks at the start of the string alone, so a result of 0 means
        // "begins with". The trimming of blanks at the end mirrors what the reader does to the
        // line it shows.
        EXPECT_EQ(s.errors[0].rfind("bad.scn:2: " + line.substr(0, line.find_last_not_of(' ') + 1) + "\n  error: ", 0),
                  0U)
            << s.errors[0];
        EXPECT_NE(s.errors[0].find(error), std::string::npos) << s.errors[0];
    }
}

TEST(ScenarioFile, ReportsAllErrorsAtOnce) {
    const Scenario s = parseScenario("start\nclik ?A\nexpect caption\nexpect exit 0\n", "two.scn", standardCommands());
    ASSERT_EQ(s.errors.size(), 2U);
    EXPECT_EQ(s.errors[0].rfind("two.scn:2: clik ?A", 0), 0U);
    EXPECT_EQ(s.errors[1].rfind("two.scn:3: expect caption", 0), 0U);
}

TEST(ScenarioFile, AFormOfACommandIsChosenByItsArgumentsWhateverOrderItWasAddedIn) {
    CommandTable table;
    // Makes a parser marked with a name. Its action fails on purpose with that name as the text
    // seen, so running a step tells which row of the table was chosen.
    auto row = [](std::string form) {
        return [form](ArgReader& in) -> Action {
            static_cast<void>(in.label());
            // Every form reads `row` and its number when they are there. A wrong choice of row
            // therefore shows up as a wrong name below and not as an error about left-over words.
            if (in.nextIs("row")) {
                static_cast<void>(in.word("row"));
                static_cast<void>(in.integer("a row"));
            }
            return [form](Session&) { return Outcome::failed(form); };
        };
    };
    // The row with a condition stands between two without one. `click ?LIST row 3` must pick it
    // although "plain" was added before, and `click ?OK` must pick "plain", the earlier of the two
    // rows that have no condition.
    table.add({"click", RUNNING, row("plain"), {}});
    table.add({"click", RUNNING, row("row"), wordAt(1, "row")});
    table.add({"click", RUNNING, row("ignored"), {}});
    const Scenario s = parseScenario("click ?OK\nclick ?LIST row 3\nclick ?LIST \"row\"\n", "forms.scn", table);
    ASSERT_EQ(s.errors.size(), 1U) << s.errors.front();
    EXPECT_NE(s.errors[0].find("forms.scn:3:"), std::string::npos);
    ASSERT_EQ(s.steps.size(), 2U);
    // The actions take a session but these ones ignore it, so it needs no program and no files.
    Session session(".", ".");
    std::vector<std::string> forms;
    for (const Step& step : s.steps)
        forms.push_back(step.action(session).seen);
    EXPECT_EQ(forms, (std::vector<std::string>{"plain", "row"}));
}

// With no text there is no line to name, so this error carries just the path and the reason, and
// the scenario has no steps.
TEST(ScenarioFile, AMissingFileIsAnError) {
    const Scenario s = loadScenario("/nonexistent/none.scn", standardCommands());
    ASSERT_EQ(s.errors.size(), 1U);
    EXPECT_NE(s.errors[0].find("cannot read"), std::string::npos);
}

// `Enter` stands for Key_Return, and `Return` is not a name at all. Shift+Tab expects Key_Backtab
// because that is the key Qt reports for it. In `Ctrl++` the second plus is the key, while `Ctrl+`
// has none. F0 and F25 lie just outside the range accepted, and `Alt+x` gives Key_X without Shift.
TEST(KeyNames, NamesTheirKeysWithModifiers) {
    const std::vector<std::pair<std::string, std::optional<KeyStroke>>> cases{
        {"Enter", KeyStroke{Qt::Key_Return, Qt::NoModifier}},
        {"Tab", KeyStroke{Qt::Key_Tab, Qt::NoModifier}},
        {"Shift+Tab", KeyStroke{Qt::Key_Backtab, Qt::ShiftModifier}},
        {"PgDn", KeyStroke{Qt::Key_PageDown, Qt::NoModifier}},
        {"Ctrl+Home", KeyStroke{Qt::Key_Home, Qt::ControlModifier}},
        {"Ctrl+Enter", KeyStroke{Qt::Key_Return, Qt::ControlModifier}},
        {"Ctrl+'", KeyStroke{Qt::Key_Apostrophe, Qt::ControlModifier}},
        {"Alt+x", KeyStroke{Qt::Key_X, Qt::AltModifier}},
        {"Ctrl+Shift+F12", KeyStroke{Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier}},
        {"F5", KeyStroke{Qt::Key_F5, Qt::NoModifier}},
        {"Ctrl++", KeyStroke{Qt::Key_Plus, Qt::ControlModifier}},
        {"F0", std::nullopt},
        {"F25", std::nullopt},
        {"Ctrl+", std::nullopt},
        {"Return", std::nullopt},
        {"Alt+Hyper", std::nullopt},
    };
    for (const auto& [name, stroke] : cases)
        EXPECT_EQ(parseKeyName(name), stroke) << name;
}

} // namespace
} // namespace kelvo::scenario
