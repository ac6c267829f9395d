// Both programs turn core dumps off for themselves as they start. Each is started as a user would start it,
// with core files allowed as far as the system's hard limit lets, and then looked at from outside: its core
// file limit is zero, its /proc files belong to root (as the kernel shows a process that is not dumpable),
// and a crash writes no core. `sleep`, started the same way, shows that the checks can see the opposite.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

/// Whom the processes run as: the tests' own user, or nobody when the tests run as root, whose own
/// processes' files belong to root either way.
uid_t startedUser() {
    return ::geteuid() == 0 ? 65534 : ::geteuid();
}

/// Waits until `done` holds, for at most ten seconds.
template <class Condition> bool eventually(Condition done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

/// A program started in `folder` with core files allowed, ended (killed) when the object goes.
class StartedProcess {
public:
    StartedProcess(const std::filesystem::path& folder, const std::vector<std::string>& command) {
        std::vector<char*> argv;
        for (const std::string& word : command) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            rlimit core{};
            ::getrlimit(RLIMIT_CORE, &core);
            core.rlim_cur = core.rlim_max;
            const int nowhere = ::open("/dev/null", O_RDWR);
            const bool ready =
                ::chdir(folder.c_str()) == 0 && ::setrlimit(RLIMIT_CORE, &core) == 0 &&
                (::geteuid() != 0 ||
                 (::setgroups(0, nullptr) == 0 && ::setgid(startedUser()) == 0 && ::setuid(startedUser()) == 0)) &&
                nowhere >= 0 && ::dup2(nowhere, 0) == 0 && ::dup2(nowhere, 1) == 1 && ::dup2(nowhere, 2) == 2;
            if (ready) {
                ::execve(argv[0], argv.data(), environ);
            }
            ::_exit(127);
        }
        program_ = command.front();
    }
    ~StartedProcess() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    /// True once the process runs its program (its exec is done). The command line, unlike the executable's
    /// link, can be read in a process that is not dumpable.
    [[nodiscard]] bool running() const {
        std::ifstream cmdline(proc("cmdline"), std::ios::binary);
        std::string first;
        std::getline(cmdline, first, '\0');
        return first == program_;
    }
    /// The owner of its /proc files.
    [[nodiscard]] uid_t procOwner() const {
        struct stat status {};
        return ::stat(proc("status").c_str(), &status) == 0 ? status.st_uid : uid_t(-1);
    }
    /// Its soft and hard core file limits as /proc shows them ("0 0", "unlimited unlimited").
    [[nodiscard]] std::string coreLimits() const {
        std::ifstream limits(proc("limits"));
        for (std::string line; std::getline(limits, line);) {
            if (line.starts_with("Max core file size")) {
                std::istringstream words(line.substr(std::string("Max core file size").size()));
                std::string soft;
                std::string hard;
                words >> soft >> hard;
                return soft + " " + hard;
            }
        }
        return "not found";
    }
    /// Ends it as a crash would (SIGABRT); true when the system says that it dumped a core.
    [[nodiscard]] bool crashDumpsCore() {
        int status = 0;
        ::kill(pid_, SIGABRT);
        ended_ = ::waitpid(pid_, &status, 0) == pid_;
        return ended_ && WIFSIGNALED(status) && WCOREDUMP(status);
    }

private:
    [[nodiscard]] std::string proc(const char* file) const { return "/proc/" + std::to_string(pid_) + "/" + file; }

    pid_t pid_ = -1;
    bool ended_ = false;
    std::string program_;
};

TEST(CoreDumps, BothProgramsTurnThemOffAsTheyStart) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-core-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    // kelvo-admin waits in the open of its CSV file until something writes to the pipe, which nothing does.
    ASSERT_EQ(::mkfifo((folder / "in.csv").c_str(), 0666), 0);
    std::filesystem::permissions(folder / "in.csv", std::filesystem::perms(0666));

    bool crashesDump = false;
    {
        StartedProcess sleeper(folder, {"/bin/sleep", "60"});
        ASSERT_TRUE(eventually([&] { return sleeper.running(); }));
        EXPECT_EQ(sleeper.procOwner(), startedUser()) << "a dumpable process's files are its user's";
        crashesDump = sleeper.crashDumpsCore();
    }
    // Copies in the test's own folder: the build may stand in a folder that the started user cannot enter.
    const auto copied = [&folder](const char* program) {
        const std::filesystem::path copy = folder / std::filesystem::path(program).filename();
        std::filesystem::copy_file(program, copy);
        std::filesystem::permissions(copy, std::filesystem::perms(0755));
        return copy.string();
    };
    const std::vector<std::vector<std::string>> programs = {{copied(KELVO_PROGRAM)},
                                                            {copied(KELVO_ADMIN_PROGRAM), "create", "--csv", "in.csv"}};
    for (const auto& command : programs) {
        SCOPED_TRACE(command.front());
        StartedProcess started(folder, command);
        ASSERT_TRUE(eventually([&] { return started.running(); }));
        EXPECT_TRUE(eventually([&] { return started.procOwner() == 0 && started.coreLimits() == "0 0"; }))
            << "owner " << started.procOwner() << ", core limits " << started.coreLimits();
        if (crashesDump) {
            EXPECT_FALSE(started.crashDumpsCore());
        }
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

} // namespace
