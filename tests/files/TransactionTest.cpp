// Transactions: commit and rollback, and the lock that another station holds, in a process of its own.
#include "TestRegister.h"

#include <algorithm>
#include <chrono>

namespace kelvo::files::testing {
namespace {

// Runs the transaction calls against a register file and reads back what they left there.
// LOGOUTfiles begins a transaction with a time-out in seconds and the files to lock, COMMIT or
// ROLLBACK ends it, and ERRCODE() after a call tells how that call went. The other station is
// played either by a second FileInstance on the same declaration or by a LockHolder that keeps a
// lock for a number of milliseconds. The lock tests rest on real time, so their hold times and
// time-outs have to be changed together.
TEST_F(RegisterTest, RollbackUndoesAndCommitKeeps) {
    auto a = add("A", "Alpha");
    LOGOUTfiles(2, *file_);
    ASSERT_EQ(ERRCODE(), 0);
    // DELETEfile works on the instance's current record, so A is fetched first. The transaction
    // then holds a removal and an addition, and the rollback has to undo both.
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
    // A freshly opened instance reads the result, so the check does not depend on anything file_
    // itself remembers. B must still be missing: the later commit keeps only its own transaction's
    // work.
    FileInstance other(declaration_);
    OPENfile(other);
    EXPECT_EQ(readAll(other, ByCode), (std::vector<std::string>{"A/Alpha", "C/Gamma"}));
}

// A rolled-back write or removal leaves the instance as it was before: its own write is no change by another
// station, and the removed record is its current record again, while a real change elsewhere is still caught.
TEST_F(RegisterTest, ARolledBackWriteOrRemovalLeavesTheInstanceAsBefore) {
    auto a = add("A", "Alpha");
    WATCHfile(*file_);
    GETfileptr(*file_, a);
    LOGOUTfiles(2, *file_);
    // The second write meets a record that the first has already changed, and must not take that
    // for another station's change. The rollback then goes back past both writes.
    for (const char* name : {"First try", "Second try"}) {
        file_->setField(Name, name);
        PUTfile(*file_);
        ASSERT_EQ(ERRCODE(), 0);
    }
    ROLLBACK();
    LOGOUTfiles(2, *file_);
    file_->setField(Name, "Kept");
    PUTfile(*file_);
    EXPECT_EQ(ERRCODE(), 0) << ERROR();
    DELETEfile(*file_);
    ASSERT_EQ(ERRCODE(), 0);
    ROLLBACK();
    FileInstance other(declaration_);
    OPENfile(other);
    EXPECT_EQ(readAll(other, ByCode), (std::vector<std::string>{"A/Alpha"}));

    // A is not fetched again after its removal was rolled back: PUTfile and then DELETEfile have
    // to find it as the current record.
    LOGOUTfiles(2, *file_);
    PUTfile(*file_);
    EXPECT_EQ(ERRCODE(), 0) << ERROR();
    DELETEfile(*file_);
    EXPECT_EQ(ERRCODE(), 0) << ERROR();
    ROLLBACK();
    // This write through the second instance is a real change, made after file_ last read the
    // record. The write of "Mine" must therefore be refused and "Other" must stay.
    GETfileptr(other, a);
    other.setField(Name, "Other");
    PUTfile(other);
    file_->setField(Name, "Mine");
    PUTfile(*file_);
    EXPECT_EQ(ERRCODE(), RecordChangedByAnotherStation);
    EXPECT_EQ(readAll(other, ByCode), (std::vector<std::string>{"A/Other"}));
}

TEST_F(RegisterTest, TransactionCallsOutOfTurn) {
    ROLLBACK();
    EXPECT_EQ(ERRCODE(), 0) << "a rollback with no transaction is harmless";
    COMMIT();
    EXPECT_EQ(ERRCODE(), NoTransactionActive);
    LOGOUTfiles(1, *file_);
    // The refused second call leaves the first transaction active, and the rollback below ends it.
    LOGOUTfiles(1, *file_);
    EXPECT_EQ(ERRCODE(), TransactionAlreadyActive);
    ROLLBACK();
    FileInstance closed(declaration_);
    // One closed file among those named fails the whole call. Had file_ been locked all the same,
    // the next LOGOUTfiles could not succeed.
    LOGOUTfiles(1, *file_, closed);
    EXPECT_EQ(ERRCODE(), FileNotOpen);
    LOGOUTfiles(1, *file_);
    EXPECT_EQ(ERRCODE(), 0) << "the failed call left nothing locked";
    ROLLBACK();
}

TEST_F(RegisterTest, ASecondInstanceCompetesForTheLockLikeAnotherStation) {
    FileInstance other(declaration_);
    OPENfile(other);
    // A time-out of 0 is enough here, as nobody else holds the file yet.
    LOGOUTfiles(0, *file_);
    ASSERT_EQ(ERRCODE(), 0);
    other.setField(Code, "X");
    auto started = std::chrono::steady_clock::now();
    ADDfile(other);
    EXPECT_EQ(ERRCODE(), FileIsAlreadyLocked);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    COMMIT();
    // The values set before the refused attempt are still in the instance, so the same record is
    // added without setting Code again.
    ADDfile(other);
    EXPECT_EQ(ERRCODE(), 0);
}

TEST_F(RegisterTest, LockHeldElsewhereLongerThanTheTimeOutGives32) {
    // The lock lasts 3 seconds. A time-out of 1 runs out first; the later one of 5 outlasts the 2
    // seconds or so that are left.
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

TEST_F(RegisterTest, CommitWaitsOutAReaderElsewhereForABoundedTime) {
    struct Case {
        const char* code;
        int readerHoldsMs;
        bool kept;
    };
    // COMMIT waits the layer's two-second write wait, then retries for as long again: a reader that outlasts
    // the first wait still lets the save through.
    for (auto [code, readerHoldsMs, kept] : {Case{"S", 3000, true}, Case{"L", 5500, false}}) {
        SCOPED_TRACE(code);
        LOGOUTfiles(2, *file_);
        ASSERT_EQ(ERRCODE(), 0);
        add(code, "Written");
        {
            // The reader starts after the record is written and before the commit, so it is COMMIT
            // that meets it. The inner block ends the holder before the file is read back below.
            LockHolder reader(declaration_.path, "read", readerHoldsMs);
            ASSERT_TRUE(reader.holding());
            auto started = std::chrono::steady_clock::now();
            COMMIT();
            auto waited = std::chrono::steady_clock::now() - started;
            if (kept) {
                EXPECT_EQ(ERRCODE(), 0) << FILEERROR();
            } else {
                EXPECT_EQ(ERRCODE(), FileIsAlreadyLocked) << "a save that was not kept is never reported as done";
                // Two waits of 2000 ms make 4000, less 100 for timer tolerance. The upper limit
                // lies below the reader's 5500 ms, which shows that COMMIT gave up by itself and
                // not because the reader went away.
                EXPECT_GE(waited, std::chrono::milliseconds(3900));
                EXPECT_LT(waited, std::chrono::milliseconds(5400));
            }
            COMMIT();
            EXPECT_EQ(ERRCODE(), NoTransactionActive) << "the transaction ended either way";
        }
        FileInstance other(declaration_);
        OPENfile(other);
        auto seen = readAll(other, ByCode);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), std::string(code) + "/Written") != seen.end(), kept);
        // With a time-out of 0 a lock left by the commit would show at once as an error.
        LOGOUTfiles(0, other);
        EXPECT_EQ(ERRCODE(), 0) << "the failed commit left no lock behind";
        ROLLBACK();
    }
}

TEST_F(RegisterTest, CommitAfterAFileClosedMidTransactionFailsAndKeepsNothing) {
    auto a = add("A", "Alpha");
    auto secondDeclaration = granteeDeclaration(folder_.path() / "SECOND.RFD");
    FileInstance second(secondDeclaration);
    CREATEfile(second);
    OPENfile(second);
    second.setField(Code, "S");
    ADDfile(second);
    ASSERT_EQ(ERRCODE(), 0);

    // Both files belong to one transaction and both get a write, so closing one of them puts the
    // other's write at stake too.
    LOGOUTfiles(2, second, *file_);
    ASSERT_EQ(ERRCODE(), 0);
    second.setField(Name, "Changed");
    PUTfile(second);
    GETfileptr(*file_, a);
    file_->setField(Name, "Changed");
    PUTfile(*file_);
    ASSERT_EQ(ERRCODE(), 0);
    CLOSEfile(second);
    COMMIT();
    EXPECT_EQ(ERRCODE(), FileNotOpen);
    EXPECT_EQ(readAll(*file_, ByCode), (std::vector<std::string>{"A/Alpha"})) << "the other file's write was undone";
    COMMIT();
    EXPECT_EQ(ERRCODE(), NoTransactionActive);
    LOGOUTfiles(0, *file_);
    EXPECT_EQ(ERRCODE(), 0) << "no lock is left behind";
    ROLLBACK();
}

TEST_F(RegisterTest, OpenWaitsForALockOnlyAsLongAsRecoverAllows) {
    // The fixture's file is already open; it is closed so that the open itself meets the lock.
    CLOSEfile(*file_);
    {
        LockHolder station(declaration_.path, "exclusive", 2500);
        ASSERT_TRUE(station.holding());
        OPENfile(*file_);
        EXPECT_EQ(ERRCODE(), FileIsAlreadyLocked);
        // SENDfile answers with the value now in force. The first open gave up within the 2.5
        // seconds of the lock; ten seconds are more than the rest of it.
        EXPECT_EQ(SENDfile(*file_, "Recover=10"), "10");
        OPENfile(*file_);
        EXPECT_EQ(ERRCODE(), 0) << "with Recover=10 the open outlasts the lock";
    }
}

} // namespace
} // namespace kelvo::files::testing
