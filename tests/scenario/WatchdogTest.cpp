// The last guard against a hung scenario: a process still running past the watchdog's limit is ended with
// exit code 1 after saying why, and its working folder is removed.
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace kelvo::scenario {
namespace {

TEST(WatchdogDeathTest, EndsAProcessThatOutlivesItsLimitAndRemovesItsFolder) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kelvo-watchdog-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "inside");
    EXPECT_EXIT(
        {
            const Watchdog watchdog(std::chrono::seconds(1), "the scenario hung", folder);
            std::this_thread::sleep_for(std::chrono::seconds(30));
        },
        ::testing::ExitedWithCode(1), "the scenario hung");
    EXPECT_FALSE(std::filesystem::exists(folder));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace kelvo::scenario
