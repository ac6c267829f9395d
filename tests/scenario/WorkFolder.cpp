// The scenario's temporary working folder (see WorkFolder.h).
#include "WorkFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kelvo::scenario {

// An error in any step below is kept in error_ for ready() to report.
WorkFolder::WorkFolder() {
    std::error_code ec;
    previous_ = std::filesystem::current_path(ec);
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "kelvo-scenario-XXXXXX").string();
    // mkdtemp fills in the trailing X characters in place, so pattern must be writable.
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot create a working folder: " + std::string(std::strerror(errno));
        return;
    }
    // Set before entering, so the destructor removes the folder even when entering it fails.
    path_ = pattern;
    std::filesystem::current_path(path_, ec);
    if (ec)
        error_ = "cannot enter the working folder " + path_.string() + ": " + ec.message();
}

WorkFolder::~WorkFolder() {
    std::error_code ec;
    // Leaves the folder before removing it.
    if (!previous_.empty())
        std::filesystem::current_path(previous_, ec);
    if (!path_.empty())
        std::filesystem::remove_all(path_, ec);
}

} // namespace kelvo::scenario
