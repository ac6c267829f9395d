// A write that the disk cannot hold fails with the driver's error and leaves the register as it was. The
// full disk is a file-size limit in a child process, so that the test needs no special file system.
#include "TestRegister.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvo::files::testing {
namespace {

/// In a child process whose files may not grow past their present size, runs `writes` on a fresh instance
/// of `declaration`; the child's exit code is the first error number met, 0 when none.
int errorOnAFullDisk(const FileDeclaration& declaration, void (*writes)(FileInstance&)) {
    auto size = std::filesystem::file_size(declaration.path);
    pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{rlim_t(size), rlim_t(size)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        FileInstance file(declaration);
        OPENfile(file);
        if (ERRCODE() == 0) {
            writes(file);
        }
        ::_exit(ERRCODE());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void addUntilFull(FileInstance& file) {
    for (int i = 0; i < 2000 && ERRCODE() == 0; ++i) {
        file.setField(Name, "Filler " + std::to_string(i));
        file.setMemo(std::string(5000, char('a' + i % 26)));
        ADDfile(file);
    }
}

void addUntilFullInATransaction(FileInstance& file) {
    LOGOUTfiles(2, file);
    addUntilFull(file);
    if (ERRCODE() == 0) {
        COMMIT();
    } else {
        auto failed = threadFileState().error;
        ROLLBACK();
        threadFileState().error = failed;
    }
}

TEST_F(RegisterTest, FullDiskFailsTheWriteAndKeepsTheFile) {
    for (auto writes : {&addUntilFull, &addUntilFullInATransaction}) {
        add("A", "Alpha", "kept");
        add("B", "Beta");
        auto before = readAll(*file_, ByName);
        CLOSEfile(*file_);

        EXPECT_EQ(errorOnAFullDisk(declaration_, writes), FileSystemError);

        OPENfile(*file_);
        ASSERT_EQ(ERRCODE(), 0) << FILEERROR();
        auto after = readAll(*file_, ByName);
        std::vector<std::string> problems;
        ASSERT_TRUE(defaultRecordFileDriver().check(declaration_, problems).ok());
        EXPECT_TRUE(problems.empty()) << problems.front();
        if (writes == &addUntilFull) {
            // Each add outside a transaction is its own: the ones before the full disk stay, whole.
            EXPECT_GE(after.size(), before.size());
            EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
        } else {
            EXPECT_EQ(after, before) << "the failed transaction left nothing behind";
        }
        CLOSEfile(*file_);
        std::filesystem::remove(declaration_.path);
        CREATEfile(*file_);
        OPENfile(*file_);
    }
}

} // namespace
} // namespace kelvo::files::testing
