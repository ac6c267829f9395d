// A test helper: a fresh working folder for a test that needs a register, with the owner-password setting
// the file layer reads; the test creates the register itself. The folder and everything in it are removed
// and the previous working folder is restored afterwards.
//
// Main stack only.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace kelvo::app::testing {

class RegisterFolder {
public:
    RegisterFolder() : previous_(std::filesystem::current_path()) {
        folder_ = std::filesystem::temp_directory_path() / ("kelvo-app-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        ::setenv("KELVO_OWNER", "test", 1);
    }
    ~RegisterFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    RegisterFolder(const RegisterFolder&) = delete;
    RegisterFolder& operator=(const RegisterFolder&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

} // namespace kelvo::app::testing
