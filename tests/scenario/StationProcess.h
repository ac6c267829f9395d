// The helper programs that the register and station commands run beside the program under test: kelvo-admin,
// which makes and dumps registers, and kelvo-station, another station working on the register. Each runs in
// a process of its own in the scenario's working folder, so that it meets the register as another
// workstation would.
//
// Main stack only. The programs' paths are fixed when the runner is built (KELVO_ADMIN_PROGRAM,
// KELVO_STATION_PROGRAM).
#pragma once

#include <QStringList>

#include <chrono>
#include <memory>
#include <string>

class QProcess;

namespace kelvo::scenario {

/// The name of the register file in the working folder.
inline constexpr const char* REGISTER_FILE_NAME = "GRANTEE.RFD";

/// The path of kelvo-admin.
[[nodiscard]] QString adminProgram();
/// The path of kelvo-station.
[[nodiscard]] QString stationProgram();

/// How a helper program ended.
struct HelperResult {
    bool ok = false;    ///< It ran and ended with exit code 0.
    std::string output; ///< What it wrote to standard output.
    std::string report; ///< On failure: the command, its exit and what it wrote to standard error.
};

/// Runs `program` with `arguments` to its end (at most `limit`).
[[nodiscard]] HelperResult runHelper(const QString& program, const QStringList& arguments,
                                     std::chrono::milliseconds limit = std::chrono::seconds(60));

/// A helper that holds a lock while the scenario goes on: started, then waited for until it says "locked".
/// It is ended by stop(), or when the object goes, if it has not ended by itself.
class LockingHelper {
public:
    LockingHelper();
    ~LockingHelper();
    LockingHelper(const LockingHelper&) = delete;
    LockingHelper& operator=(const LockingHelper&) = delete;

    /// Starts kelvo-station with `arguments` and waits until it holds its lock; empty when it does, else what
    /// went wrong.
    [[nodiscard]] std::string start(const QStringList& arguments);
    /// Ends the helper if it still runs, letting go of its lock.
    void stop();
    /// True while the helper runs (and so holds its lock).
    [[nodiscard]] bool running();

private:
    std::unique_ptr<QProcess> process_;
};

} // namespace kelvo::scenario
