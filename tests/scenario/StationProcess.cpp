// Running kelvo-admin and kelvo-station beside the program under test (see StationProcess.h).
#include "StationProcess.h"

#include <QProcess>

namespace kelvo::scenario {
namespace {

/// How long a lock holder may take to say that it holds its lock.
constexpr int LOCK_START_LIMIT_MS = 30'000;

// Serves only for reading in a report: the arguments are joined by single blanks without quotes,
// whereas QProcess receives them as a list.
std::string commandLine(const QString& program, const QStringList& arguments) {
    return (QStringList{program} + arguments).join(' ').toStdString();
}

// The order of the checks matters: a program that never started is also not running, and its exit
// status and code mean nothing. Call this before killing the process, as it reads the live state.
std::string failureReport(QProcess& process, const QString& program, const QStringList& arguments) {
    std::string report = commandLine(program, arguments);
    if (process.error() == QProcess::FailedToStart) {
        return report + ": could not be started";
    }
    if (process.state() != QProcess::NotRunning) {
        return report + ": did not finish in time";
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        report += ": crashed";
    } else {
        report += ": ended with exit code " + std::to_string(process.exitCode());
    }
    const std::string error = process.readAllStandardError().trimmed().toStdString();
    return error.empty() ? report : report + "\n" + error;
}

} // namespace

QString adminProgram() {
    return QStringLiteral(KELVO_ADMIN_PROGRAM);
}

QString stationProgram() {
    return QStringLiteral(KELVO_STATION_PROGRAM);
}

HelperResult runHelper(const QString& program, const QStringList& arguments, std::chrono::milliseconds limit) {
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(static_cast<int>(limit.count()));
    HelperResult result;
    result.output = process.readAllStandardOutput().toStdString();
    // `finished` is needed as well, because a process that never ran still shows a normal exit
    // with code 0.
    result.ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!result.ok) {
        // Made before the kill below; afterwards the process would no longer be running and a
        // timeout would be reported as a crash.
        result.report = failureReport(process, program, arguments);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    return result;
}

LockingHelper::LockingHelper() : process_(std::make_unique<QProcess>()) {}

LockingHelper::~LockingHelper() {
    stop();
}

// May be called repeatedly, as the scenario's end and the destructor both do: once the process has
// ended, a further call does nothing.
void LockingHelper::stop() {
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished();
    }
}

bool LockingHelper::running() {
    // Waiting no time takes in an end that the event loop has not reported yet.
    return process_->state() != QProcess::NotRunning && !process_->waitForFinished(0);
}

std::string LockingHelper::start(const QStringList& arguments) {
    process_->start(stationProgram(), arguments);
    // The line may come in pieces; it is complete when it ends in a newline.
    QByteArray said;
    // The wait also returns false when the helper ends or stays silent too long, which leaves the
    // loop with whatever was said so far.
    while (!said.endsWith('\n') && process_->waitForReadyRead(LOCK_START_LIMIT_MS)) {
        said += process_->readAllStandardOutput();
    }
    if (said.trimmed() == "locked") {
        return {};
    }
    // Gives a helper that is just ending a second to do so, so that the report can name its exit
    // code instead of saying that it did not finish.
    process_->waitForFinished(1000);
    return failureReport(*process_, stationProgram(), arguments);
}

} // namespace kelvo::scenario
