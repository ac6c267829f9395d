// The owner key derived once per process and register: later opens use it without deriving again, and
// neither another password, a recreated register nor a stale remembered key ever opens wrongly or answers
// a misleading error.
#include "TestRegister.h"

#include "OwnerKeyCache.h"

#include <cstdlib>

namespace kelvo::files::testing {
namespace {

class OwnerKeyTest : public RegisterTest {
protected:
    /// Opens a fresh instance of the register; its error number, with the keys derived meanwhile.
    int openAnother(std::size_t& derived) {
        auto before = detail::ownerKeyDerivations();
        FileInstance another(declaration_);
        OPENfile(another);
        derived = detail::ownerKeyDerivations() - before;
        int error = ERRCODE();
        if (error == 0) {
            EXPECT_EQ(readAll(another, ByCode), std::vector<std::string>{"A/Alpha"});
        }
        return error;
    }
};

TEST_F(OwnerKeyTest, LaterOpensUseTheKeyDerivedAtTheFirst) {
    add("A", "Alpha");
    std::size_t derived = 99;
    ASSERT_EQ(openAnother(derived), 0) << FILEERROR();
    EXPECT_EQ(derived, 0u);
    ASSERT_EQ(openAnother(derived), 0) << FILEERROR();
    EXPECT_EQ(derived, 0u);
}

TEST_F(OwnerKeyTest, AnotherPasswordIsRefusedAndLeavesTheKeyInPlace) {
    add("A", "Alpha");
    ::setenv("KELVO_OWNER", "nope", 1);
    std::size_t derived = 0;
    EXPECT_EQ(openAnother(derived), FileSystemError);
    EXPECT_EQ(FILEERRORCODE(), "26");
    EXPECT_EQ(FILEERROR(), "file is encrypted or is not a database");
    ::setenv("KELVO_OWNER", TestOwner, 1);
    ASSERT_EQ(openAnother(derived), 0) << FILEERROR();
    EXPECT_EQ(derived, 0u);
}

TEST_F(OwnerKeyTest, ARecreatedRegisterOpensWithAKeyOfItsOwn) {
    CLOSEfile(*file_);
    ASSERT_TRUE(std::filesystem::remove(declaration_.path));
    CREATEfile(*file_);
    auto before = detail::ownerKeyDerivations();
    OPENfile(*file_);
    ASSERT_EQ(ERRCODE(), 0) << FILEERROR();
    EXPECT_EQ(detail::ownerKeyDerivations() - before, 1u);
    add("A", "Alpha");
    std::size_t derived = 0;
    ASSERT_EQ(openAnother(derived), 0) << FILEERROR();
    EXPECT_EQ(derived, 0u);
}

TEST_F(OwnerKeyTest, AStaleRememberedKeyFallsBackToThePassword) {
    add("A", "Alpha");
    auto salt = detail::readSalt(declaration_.path);
    ASSERT_TRUE(salt);
    const detail::OwnerKey stale{detail::SecretBytes("x'" + std::string(96, '0') + "'"), false};
    detail::rememberOwnerKey(declaration_.path, TestOwner, *salt, stale);
    std::size_t derived = 99;
    ASSERT_EQ(openAnother(derived), 0) << FILEERROR();
    // The stale key was dropped: the next open derives the right one and keeps it.
    ASSERT_EQ(openAnother(derived), 0) << FILEERROR();
    EXPECT_EQ(derived, 1u);
    ASSERT_EQ(openAnother(derived), 0) << FILEERROR();
    EXPECT_EQ(derived, 0u);
}

} // namespace
} // namespace kelvo::files::testing
