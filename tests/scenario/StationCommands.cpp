// The station commands (see StationCommands.h), on kelvo-station.
#include "StationCommands.h"

#include "ArgReader.h"
#include "Session.h"
#include "StationProcess.h"

#include <memory>
#include <vector>

namespace kelvo::scenario {
namespace {

/// Every phase: another station may work before, during and after the program's run.
constexpr unsigned ANY_PHASE = BEFORE_START | RUNNING | ENDED;

Action runStation(QStringList arguments) {
    return [arguments](Session&) {
        const HelperResult result = runHelper(stationProgram(), arguments);
        return result.ok ? Outcome::done() : Outcome::failed(result.report);
    };
}

/// The lock holders that this scenario's station commands started; each is also stopped when the scenario ends.
std::vector<std::weak_ptr<LockingHelper>>& lockHolders() {
    static std::vector<std::weak_ptr<LockingHelper>> holders;
    return holders;
}

Action holdLock(const char* kind, int seconds) {
    return [kind, seconds](Session& session) {
        auto holder = std::make_shared<LockingHelper>();
        if (std::string problem = holder->start({kind, QString::number(seconds)}); !problem.empty()) {
            return Outcome::failed(problem);
        }
        // The lock ends by itself after its time; a scenario that ends first ends the holder with it.
        session.atEnd([holder] { holder->stop(); });
        lockHolders().push_back(holder);
        return Outcome::done();
    };
}

/// Done once every lock holder has ended by itself; the scenario's time limit bounds the wait.
Outcome waitForLocks(Session&) {
    std::erase_if(lockHolders(), [](const std::weak_ptr<LockingHelper>& held) {
        const auto holder = held.lock();
        return !holder || !holder->running();
    });
    return lockHolders().empty() ? Outcome::done() : Outcome::again();
}

Action parseStation(ArgReader& in) {
    const std::string what = in.oneOf({"change", "delete", "add", "lock", "read-lock", "wait"});
    if (what == "change") {
        const QString code = QString::fromStdString(in.word("a grantee code"));
        const QString field = QString::fromStdString(in.word("a field name"));
        const QString value = QString::fromStdString(in.text());
        return runStation({"change", code, field, value});
    }
    if (what == "delete") {
        return runStation({"delete", QString::fromStdString(in.word("a grantee code"))});
    }
    if (what == "add") {
        const QString code = QString::fromStdString(in.word("a grantee code"));
        const QString name = QString::fromStdString(in.text());
        return runStation({"add", code, name});
    }
    if (what == "wait") {
        return waitForLocks;
    }
    return holdLock(what == "lock" ? "lock" : "read-lock", in.integer("a number of seconds"));
}

} // namespace

void addStationCommands(CommandTable& table) {
    table.add({"station", ANY_PHASE, parseStation});
}

} // namespace kelvo::scenario
