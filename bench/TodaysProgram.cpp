// Running a browse benchmark program for one round (see TodaysProgram.h).
#include "TodaysProgram.h"

#include "BrowseReport.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

extern char** environ;

namespace kelvo::bench {

// Blocks until the child has ended, so rounds started one after another from the same thread never
// overlap.
std::string runRound(const std::string& program, const std::string& tag, int round, std::string& failure) {
    // Named by this process's own id, not the child's: all rounds of one run share the folder, and
    // runs going on at the same time keep apart.
    const auto folder = std::filesystem::temp_directory_path() / ("kelvo-today-" + std::to_string(::getpid()));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Tag "a" and round 3 give a-round-3.json, with a-round-3.log beside it.
    const std::string output = (folder / (tag + "-round-" + std::to_string(round) + ".json")).string();
    const std::string log = (folder / (tag + "-round-" + std::to_string(round) + ".log")).string();
    // Every browse run of the round at the larger size: both keys, every operation (the name goes on with the
    // iterations).
    std::vector<std::string> arguments = {program,
                                          "--benchmark_filter=^[A-Za-z]+/Browse/By[A-Za-z]+/" +
                                              std::to_string(Sizes[1]) + "/round:" + std::to_string(round) + "/",
                                          "--benchmark_out=" + output, "--benchmark_out_format=json"};
    // These pointers lead into the strings of arguments, which must stay unchanged until
    // posix_spawn has returned.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the open above: actions run in the order added, and stderr copies whatever
    // stdout is by then, here the log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    // Returns the error number itself, and takes program as a path without searching PATH.
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        failure = "cannot start " + program;
        return {};
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal fails the first test, as it has no exit status to read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failure = program + " failed; see " + log;
        return {};
    }
    return output;
}

} // namespace kelvo::bench
