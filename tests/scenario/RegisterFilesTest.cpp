// Which names in a working folder `expect register none` counts as a register's files: the register, its
// journals, and a copy kelvo-admin was building aside when it stopped.
#include "RegisterCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kelvo::scenario {
namespace {

TEST(RegisterFileNameTest, SeesEveryFileOfTheRegisterAndNothingElse) {
    const std::pair<std::string, bool> cases[] = {
        {"GRANTEE.RFD", true},
        {"GRANTEE.RFD-journal", true},
        {".GRANTEE.RFD.building-4242", true},
        {".GRANTEE.RFD.building-4242-journal", true},
        {"grants.csv", false},
        {".hidden", false},
        {"OLD.GRANTEE.RFD", false},
        {"GRANTEE.TPS", false},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(isRegisterFileName(name), expected) << name;
    }
}

} // namespace
} // namespace kelvo::scenario
