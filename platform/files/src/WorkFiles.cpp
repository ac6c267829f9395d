// The hidden work files of a create.
#include "WorkFiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace kelvo::files::detail {

namespace {
std::string workPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".building-";
}

/// Whether process `pid` is gone. One that exists under another user (EPERM) is not.
bool processGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

/// The process that left work file `name` (with `prefix`), or 0 when `name` is no work file of it.
pid_t workFileProcess(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) {
        return 0;
    }
    name.remove_prefix(prefix.size());
    if (name.ends_with("-journal")) {
        name.remove_suffix(std::string_view("-journal").size());
    }
    pid_t pid = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return error == std::errc{} && end == name.data() + name.size() && pid > 0 ? pid : 0;
}
} // namespace

std::string workFile(const std::string& path) {
    std::filesystem::path target(path);
    return (target.parent_path() / (workPrefix(target) + std::to_string(::getpid()))).string();
}

std::vector<std::filesystem::path> abandonedWorkFiles(const std::string& path) {
    std::filesystem::path target(path);
    auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    auto prefix = workPrefix(target);
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        auto pid = workFileProcess(entry->path().filename().string(), prefix);
        if (pid != 0 && processGone(pid)) {
            found.push_back(target.parent_path() / entry->path().filename());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace kelvo::files::detail
