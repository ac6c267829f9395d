// Transactions: commit and rollback, and the lock that another station holds, in a process of its own.
#include "TestRegister.h"

#include <chrono>

namespace kelvo::files::testing {
namespace {

TEST_F(RegisterTest, RollbackUndoesAndCommitKeeps) {
    auto a = add("A", "Alpha");
    LOGOUTfiles(2, *file_);
    ASSERT_EQ(ERRCODE(), 0);
    GETfileptr(*file_, a);
    DELETEfile(*file_);
    add("B", "Beta");
    ROLLBACK();
    EXPECT_EQ(ERRCODE(), 0);
    EXPECT_EQ(readAll(*file_, ByCode), (std::vector<std::string>{"A/Alpha"}));

    LOGOUTfiles(2, *file_);
    add("C", "Gamma");
    COMMIT();
    EXPECT_EQ(ERRCODE(), 0);
    FileInstance other(declaration_);
    OPENfile(other);
    EXPECT_EQ(readAll(other, ByCode), (std::vector<std::string>{"A/Alpha", "C/Gamma"}));
}

TEST_F(RegisterTest, TransactionCallsOutOfTurn) {
    ROLLBACK();
    EXPECT_EQ(ERRCODE(), 0) << "a rollback with no transaction is harmless";
    COMMIT();
    EXPECT_EQ(ERRCODE(), NoTransactionActive);
    LOGOUTfiles(1, *file_);
    LOGOUTfiles(1, *file_);
    EXPECT_EQ(ERRCODE(), TransactionAlreadyActive);
    ROLLBACK();
    FileInstance closed(declaration_);
    LOGOUTfiles(1, *file_, closed);
    EXPECT_EQ(ERRCODE(), FileNotOpen);
    LOGOUTfiles(1, *file_);
    EXPECT_EQ(ERRCODE(), 0) << "the failed call left nothing locked";
    ROLLBACK();
}

TEST_F(RegisterTest, ASecondInstanceCompetesForTheLockLikeAnotherStation) {
    FileInstance other(declaration_);
    OPENfile(other);
    LOGOUTfiles(0, *file_);
    ASSERT_EQ(ERRCODE(), 0);
    other.setField(Code, "X");
    auto started = std::chrono::steady_clock::now();
    ADDfile(other);
    EXPECT_EQ(ERRCODE(), FileIsAlreadyLocked);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    COMMIT();
    ADDfile(other);
    EXPECT_EQ(ERRCODE(), 0);
}

TEST_F(RegisterTest, LockHeldElsewhereLongerThanTheTimeOutGives32) {
    LockHolder station(declaration_.path, "immediate", 3000);
    ASSERT_TRUE(station.holding());
    LOGOUTfiles(1, *file_);
    EXPECT_EQ(ERRCODE(), FileIsAlreadyLocked);
    EXPECT_EQ(ERROR(), "File Is Already Locked");
    ROLLBACK();
    LOGOUTfiles(5, *file_);
    EXPECT_EQ(ERRCODE(), 0) << "a time-out longer than the lock gets it";
    COMMIT();
}

TEST_F(RegisterTest, OpenWaitsForALockOnlyAsLongAsRecoverAllows) {
    CLOSEfile(*file_);
    {
        LockHolder station(declaration_.path, "exclusive", 2500);
        ASSERT_TRUE(station.holding());
        OPENfile(*file_);
        EXPECT_EQ(ERRCODE(), FileIsAlreadyLocked);
        EXPECT_EQ(SENDfile(*file_, "Recover=10"), "10");
        OPENfile(*file_);
        EXPECT_EQ(ERRCODE(), 0) << "with Recover=10 the open outlasts the lock";
    }
}

} // namespace
} // namespace kelvo::files::testing
