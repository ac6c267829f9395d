// The commands that start the program and check how it ended.
#include "ArgReader.h"
#include "Programs.h"
#include "Session.h"
#include "StandardCommands.h"

namespace kelvo::scenario {
namespace {

// The name is resolved while the scenario is read, so an unknown program is reported before any
// step runs. The action keeps a bare pointer, which stays valid because it points into the static
// table of programs().
Action parseStart(ArgReader& in) {
    std::string name = programs().front().name;
    if (!in.atEnd())
        name = in.word("a program name");
    const ProgramEntry* program = findProgram(name);
    // An error already set by word() is kept rather than replaced by this one.
    if (program == nullptr && in.error().empty()) {
        std::string names;
        // Builds "kelvo, runtime-demo, list-demo".
        for (const ProgramEntry& p : programs())
            names += (names.empty() ? "" : ", ") + p.name;
        in.fail("unknown program " + name + " (programs: " + names + ")");
    }
    return [program](Session& session) {
        session.requestStart(*program);
        return Outcome::done();
    };
}

Action parseExpectExit(ArgReader& in) {
    const int code = in.integer("an exit code");
    return [code](Session& session) {
        const std::optional<int> ended = session.exitCode();
        if (!ended)
            return Outcome::failed("the program has not run");
        if (*ended != code)
            return Outcome::failed("the program ended with exit code " + std::to_string(*ended));
        return Outcome::done();
    };
}

} // namespace

void addProgramCommands(CommandTable& table) {
    // ENDED lets a scenario start a program again after the previous one has ended.
    table.add({"start", BEFORE_START | ENDED, parseStart});
    table.add({"expect exit", ENDED, parseExpectExit});
}

} // namespace kelvo::scenario
