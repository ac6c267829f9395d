// The register commands (see RegisterCommands.h), on kelvo-admin and kelvo-station.
#include "RegisterCommands.h"

#include "ArgReader.h"
#include "Session.h"
#include "StationProcess.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kelvo::scenario {
namespace {

/// Every phase: a register is looked at before, during and after the run alike.
constexpr unsigned ANY_PHASE = BEFORE_START | RUNNING | ENDED;

// The helper's report is used only on failure; a success carries no text on.
Outcome fromHelper(const HelperResult& result) {
    return result.ok ? Outcome::done() : Outcome::failed(result.report);
}

// Looks for the register itself only; journals and copies being built are the concern of
// registerFiles.
bool registerExists(const Session& session) {
    return std::filesystem::exists(session.workFolder() / REGISTER_FILE_NAME);
}

/// The files in the working folder that are, or are left of, a register.
std::vector<std::string> registerFiles(const Session& session) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(session.workFolder())) {
        std::string name = entry.path().filename().string();
        if (isRegisterFileName(name)) {
            found.push_back(std::move(name));
        }
    }
    return found;
}

/// An empty register unless one is there already.
HelperResult ensureRegister(const Session& session) {
    // A register made by an earlier command keeps its records, so "register demo 5" followed by
    // "register locked" locks the one with the demo records.
    if (registerExists(session)) {
        return {true, {}, {}};
    }
    return runHelper(adminProgram(), {"create"});
}

/// `text` with CR LF line ends made LF and one final line end. Line breaks inside a quoted field are part
/// of the field's text and stay exactly as they are.
std::string normalisedLines(std::string text) {
    std::string lines;
    bool quoted = false;
    for (char c : text) {
        // A doubled quote inside a quoted field toggles twice, which leaves the state as it was.
        quoted ^= c == '"';
        if (c != '\r' || quoted) {
            lines += c;
        }
    }
    if (!lines.empty() && lines.back() != '\n') {
        lines += '\n';
    }
    return lines;
}

// Puts the create verb before the arguments, so {"--demo", "5"} runs as create --demo 5 and an
// empty list as plain create.
Action create(QStringList arguments) {
    return [arguments](Session&) { return fromHelper(runHelper(adminProgram(), QStringList{"create"} + arguments)); };
}

// Arguments are read at once, while files and helper processes are touched only when the returned
// action runs. The last kind, locked, has no test of its own and is what remains after the others.
Action parseRegister(ArgReader& in) {
    const std::string kind = in.oneOf({"empty", "csv", "demo", "none", "damaged-keys", "garbage", "locked"});
    if (kind == "empty") {
        return create({});
    }
    if (kind == "csv") {
        const std::string file = in.word("a CSV file");
        return [file](Session& session) {
            const QString path = QString::fromStdString(session.besideScenario(file).string());
            return fromHelper(runHelper(adminProgram(), {"create", "--csv", path}));
        };
    }
    if (kind == "demo") {
        const int count = in.integer("a number of grantees");
        return create({"--demo", QString::number(count)});
    }
    if (kind == "none") {
        return [](Session& session) {
            std::error_code error;
            // The error code form does not throw, and a file that was never there is no error.
            // Success is judged by whether the register still exists afterwards.
            std::filesystem::remove(session.workFolder() / REGISTER_FILE_NAME, error);
            return registerExists(session) ? Outcome::failed("the register could not be removed") : Outcome::done();
        };
    }
    if (kind == "damaged-keys") {
        return [](Session& session) {
            if (const HelperResult made = ensureRegister(session); !made.ok) {
                return fromHelper(made);
            }
            return fromHelper(runHelper(stationProgram(), {"damage-keys"}));
        };
    }
    if (kind == "garbage") {
        return [](Session& session) {
            // Truncation replaces a register already there. The loop writes 256 lines of 48 bytes,
            // 12288 bytes in all; binary mode keeps each line end a single byte.
            std::ofstream out(session.workFolder() / REGISTER_FILE_NAME, std::ios::binary | std::ios::trunc);
            for (int i = 0; i < 256; ++i) {
                out << "This is not a register, only text in its place.\n";
            }
            // A failed open leaves the stream in a failed state that the writes do not clear, so
            // this one check covers both.
            return out ? Outcome::done() : Outcome::failed("could not write " + std::string(REGISTER_FILE_NAME));
        };
    }
    return [](Session& session) {
        if (const HelperResult made = ensureRegister(session); !made.ok) {
            return fromHelper(made);
        }
        // Held for longer than any scenario runs; ended with the scenario.
        auto holder = std::make_shared<LockingHelper>();
        // start hands back a problem text, and an empty one means the lock holder is running.
        if (std::string problem = holder->start({"lock-all", "86400"}); !problem.empty()) {
            return Outcome::failed(problem);
        }
        // The captured shared pointer keeps the helper alive after this action returns; without it
        // the last owner would go here, long before the program meets the lock.
        session.atEnd([holder] { holder->stop(); });
        return Outcome::done();
    };
}

Action parseExpectRegister(ArgReader& in) {
    if (in.nextIs("none")) {
        // nextIs only looks ahead, so the word still has to be consumed; its value is already
        // known.
        static_cast<void>(in.word("none"));
        return [](Session& session) {
            const std::vector<std::string> found = registerFiles(session);
            if (found.empty()) {
                return Outcome::done();
            }
            std::string seen = "the working folder holds";
            for (const std::string& name : found) {
                seen += " " + name;
            }
            return Outcome::failed(seen);
        };
    }
    const std::string file = in.word("a CSV file");
    return [file](Session& session) {
        std::ifstream in(session.besideScenario(file), std::ios::binary);
        if (!in) {
            return Outcome::failed("cannot read " + session.besideScenario(file).string());
        }
        std::ostringstream expected;
        expected << in.rdbuf();
        const HelperResult dump = runHelper(adminProgram(), {"dump"});
        if (!dump.ok) {
            return fromHelper(dump);
        }
        // The comparison is on whole texts, so the order of the lines and each character but the
        // line ends must agree with the CSV file.
        if (normalisedLines(dump.output) == normalisedLines(expected.str())) {
            return Outcome::done();
        }
        return Outcome::failed("the register holds:\n" + normalisedLines(dump.output));
    };
}

} // namespace

bool isRegisterFileName(std::string_view name) {
    // kelvo-admin builds a register aside as .GRANTEE.RFD.building-PID and links it into place when done, so
    // one left behind by a failed build starts with the hidden form.
    const std::string_view registerName = REGISTER_FILE_NAME;
    // Matches by prefix, so GRANTEE.RFD-journal and .GRANTEE.RFD.building-123 both count. The test
    // for the dot must come first: substr(1) throws on an empty name.
    return name.starts_with(registerName) || (name.starts_with('.') && name.substr(1).starts_with(registerName));
}

void addRegisterCommands(CommandTable& table) {
    // Setting up is allowed only before the start, whereas the check, which changes nothing
    // itself, may stand in any phase.
    table.add({"register", BEFORE_START, parseRegister});
    table.add({"expect register", ANY_PHASE, parseExpectRegister});
}

} // namespace kelvo::scenario
