// A scenario's fresh working folder: created empty under the system's temporary folder, made the current
// directory (the program keeps its register there), and removed with everything in it afterwards, the
// previous current directory restored.
//
// Main stack only: the current directory belongs to the whole process.
#pragma once

#include <filesystem>
#include <string>

namespace kelvo::scenario {

/// The current directory for the length of one scenario.
class WorkFolder {
public:
    WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder();

    /// True when the folder exists and is the current directory.
    [[nodiscard]] bool ready() const { return error_.empty(); }
    /// Why it is not ready.
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
    std::string error_;
};

} // namespace kelvo::scenario
