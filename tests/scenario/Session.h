// The state of one scenario run that its commands share: the folders, the program to start and how it
// ended, the target window, and work to undo when the scenario ends. Actions read and change it; the
// runner's core (ScenarioRunner) owns it.
//
// Main stack only.
#pragma once

#include "Programs.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo::scenario {

/// What the commands of one scenario run share.
class Session {
public:
    Session(std::filesystem::path scenarioFolder, std::filesystem::path workFolder)
        : scenarioFolder_(std::move(scenarioFolder)), workFolder_(std::move(workFolder)) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    /// A file a scenario names, found beside the scenario file.
    [[nodiscard]] std::filesystem::path besideScenario(const std::string& name) const;
    /// The scenario's fresh working folder, the current directory while it runs.
    [[nodiscard]] const std::filesystem::path& workFolder() const { return workFolder_; }

    /// Asks the runner to start `program` once the current command is done.
    void requestStart(const ProgramEntry& program) { toStart_ = &program; }
    /// The program asked for and not started yet (the runner takes it), or nullptr.
    [[nodiscard]] const ProgramEntry* takeStartRequest() { return std::exchange(toStart_, nullptr); }

    /// Records the exit code of the program that has just ended.
    void programEnded(int code) { exitCode_ = code; }
    /// The exit code of the program that ended last, if one has.
    [[nodiscard]] std::optional<int> exitCode() const { return exitCode_; }

    /// The caption that `window` chose, or nothing for the active window.
    [[nodiscard]] const std::optional<QString>& targetCaption() const { return target_; }
    void setTargetCaption(std::optional<QString> caption) { target_ = std::move(caption); }

    /// Work to do when the scenario ends, pass or fail (stopping a helper process, say); run last first.
    void atEnd(std::function<void()> undo) { atEnd_.push_back(std::move(undo)); }

private:
    std::filesystem::path scenarioFolder_;
    std::filesystem::path workFolder_;
    const ProgramEntry* toStart_ = nullptr;
    std::optional<int> exitCode_;
    std::optional<QString> target_;
    std::vector<std::function<void()>> atEnd_;
};

} // namespace kelvo::scenario
