// Tests of the transaction-framed change and removal of a grantee record against another station: the write
// that goes through, the lock held elsewhere longer than the transaction waits, the record changed or
// removed meanwhile (also when the user changed its code, and when the browse's re-read already found it
// gone), and the duplicate code. Each checks the box the user saw, the result, the record buffer, the file
// afterwards, and that no transaction is left running.
#include "EnsureFileOpenTestHarness.h"

#include "shell/DeleteGrantee.h"
#include "shell/UpdateGrantee.h"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::app;
using namespace kelvo::app::testing::registers;

namespace {

const Grantee ALDER = {"A01", "Alder Fund", "2 Alder Row", "founded 1901"};
const Grantee BROOK = {"B01", "Brook Lane Trust", "1 Brook Lane", ""};
const Grantee CEDAR = {"C01", "Cedar House", "3 Cedar Road", "three"};

const BoxSeen UPDATE_LOCKED = {"Transaction Framing Error",
                               "Error: (File Is Already Locked (32)) attempting to frame the update transaction on "
                               "GRANTEE.  Update transaction cancelled."};
const BoxSeen DELETE_LOCKED = {"Transaction Framing Error",
                               "Error: (File Is Already Locked (32)) attempting to frame the delete transaction on "
                               "GRANTEE.  Delete transaction cancelled."};
const BoxSeen NOT_UPDATED = {"Record Was Not Updated",
                             "This record was changed by another station. Those changes will now be displayed. Use "
                             "the Ditto Button or Ctrl+' to recall your changes."};

BoxSeen updateError(const std::string& error) {
    return {"Update Operation Error", "An error (" + error +
                                          ") was experienced when attempting to update a record from the file.  "
                                          "Probable Cause: GRANTEE."};
}

BoxSeen deleteError(const std::string& error) {
    return {"Delete Operation Error",
            "An error (" + error + ") was experienced when attempting to delete a record from the file GRANTEE."};
}

/// True when the running thread has no transaction left: none recorded, and the next one can start (unless
/// another station holds the lock, which `lockedElsewhere` says).
bool noTransactionLeft(bool lockedElsewhere = false) {
    if (!files::threadFileState().transaction.empty()) {
        return false;
    }
    if (lockedElsewhere) {
        return true;
    }
    files::LOGOUTfiles(0, GRANTEE());
    const bool started = files::ERRCODE() == 0;
    files::ROLLBACK();
    return started;
}

/// Another station on the same register, with its own connection: opened inside the run.
class Station {
public:
    Station() : file_(granteeDeclaration()) {
        files::OPENfile(file_);
        EXPECT_EQ(files::ERRCODE(), 0);
    }
    /// Writes `changed` over the record whose code is `code`.
    void change(std::string_view code, const Grantee& changed) {
        ASSERT_TRUE(rereadUnderWatch(file_, code));
        fillBuffers(file_, changed);
        files::PUTfile(file_);
        EXPECT_EQ(files::ERRCODE(), 0) << files::ERROR();
    }
    /// Removes the record whose code is `code`.
    void remove(std::string_view code) {
        ASSERT_TRUE(rereadUnderWatch(file_, code));
        files::DELETEfile(file_);
        EXPECT_EQ(files::ERRCODE(), 0) << files::ERROR();
    }

private:
    files::FileInstance file_;
};

class UpdateDeleteTest : public ::testing::Test {
protected:
    UpdateDeleteTest() { createRegister({ALDER, BROOK, CEDAR}); }

    /// Runs `body` on thread 1 with the thread's instance of GRANTEE open.
    int run(const std::function<void()>& body, std::vector<Answer> answers) {
        return run_.run(
            [&] {
                files::OPENfile(GRANTEE());
                ASSERT_EQ(files::ERRCODE(), 0);
                body();
            },
            std::move(answers));
    }

    WorkingFolder folder_;
    ScriptedRun run_;
};

TEST_F(UpdateDeleteTest, AChangeIsWrittenAndCommitted) {
    const Grantee changed = {"A01", "Alder Fund Ltd", "12 Alder Row", "renamed"};
    std::int32_t result = -1;
    bool clean = false;
    run(
        [&] {
            ASSERT_TRUE(rereadUnderWatch(GRANTEE(), "A01"));
            fillBuffers(GRANTEE(), changed);
            result = UpdateGrantee();
            clean = noTransactionLeft();
        },
        {});
    EXPECT_EQ(result, WRITE_DONE);
    EXPECT_TRUE(clean);
    EXPECT_TRUE(run_.boxes.empty()) << run_.boxes.front();
    EXPECT_EQ(registerContents(), (std::vector<Grantee>{changed, BROOK, CEDAR}));
}

TEST_F(UpdateDeleteTest, ADeleteRemovesTheRecordAndCommits) {
    std::int32_t result = -1;
    bool clean = false;
    run(
        [&] {
            ASSERT_TRUE(rereadUnderWatch(GRANTEE(), "B01"));
            result = DeleteGrantee();
            clean = noTransactionLeft();
        },
        {});
    EXPECT_EQ(result, WRITE_DONE);
    EXPECT_TRUE(clean);
    EXPECT_TRUE(run_.boxes.empty()) << run_.boxes.front();
    EXPECT_EQ(registerContents(), (std::vector<Grantee>{ALDER, CEDAR}));
}

TEST_F(UpdateDeleteTest, ALockHeldElsewhereLongerThanTheWaitCancelsBoth) {
    const Grantee changed = {"A01", "Alder Fund Ltd"};
    OtherStationLock lock("IMMEDIATE", std::chrono::seconds(6));
    ASSERT_TRUE(lock.holding());
    std::int32_t updated = -1;
    std::int32_t deleted = -1;
    Grantee bufferAfterUpdate;
    bool clean = false;
    run(
        [&] {
            ASSERT_TRUE(rereadUnderWatch(GRANTEE(), "A01"));
            fillBuffers(GRANTEE(), changed);
            updated = UpdateGrantee();
            bufferAfterUpdate = buffers(GRANTEE());
            ASSERT_TRUE(rereadUnderWatch(GRANTEE(), "B01"));
            deleted = DeleteGrantee();
            clean = noTransactionLeft(true);
        },
        {{"Transaction Framing Error"}, {"Transaction Framing Error"}});
    EXPECT_EQ(updated, WRITE_FAILED);
    EXPECT_EQ(bufferAfterUpdate, changed);
    EXPECT_EQ(deleted, WRITE_FAILED);
    EXPECT_TRUE(clean);
    EXPECT_EQ(run_.boxes, (std::vector<BoxSeen>{UPDATE_LOCKED, DELETE_LOCKED}));
    EXPECT_EQ(registerContents(), (std::vector<Grantee>{ALDER, BROOK, CEDAR}));
}

// The other station's version is shown, watched again, and written over only by a call after it; here the
// user has also changed the record's code, which must not lose track of the record.
TEST_F(UpdateDeleteTest, ARecordChangedElsewhereIsReadBackAndTheNextCallWrites) {
    const Grantee elsewhere = {"A01", "Alder Fund", "99 Other Street", "from the other station"};
    const Grantee elsewhereAgain = {"A01", "Alder Fund", "100 Other Street", "again"};
    const Grantee mine = {"Z01", "Alder Foundation", "2 Alder Row", "mine"};
    std::vector<std::int32_t> results;
    std::vector<Grantee> buffersAfter;
    bool clean = false;
    run(
        [&] {
            Station other;
            ASSERT_TRUE(rereadUnderWatch(GRANTEE(), "A01"));
            other.change("A01", elsewhere);
            fillBuffers(GRANTEE(), mine);
            results.push_back(UpdateGrantee());
            buffersAfter.push_back(buffers(GRANTEE()));
            // Changed once more before the user saves again: that is caught as well.
            other.change("A01", elsewhereAgain);
            results.push_back(UpdateGrantee());
            buffersAfter.push_back(buffers(GRANTEE()));
            fillBuffers(GRANTEE(), mine);
            results.push_back(UpdateGrantee());
            clean = noTransactionLeft();
        },
        {{"Record Was Not Updated"}, {"Record Was Not Updated"}});
    EXPECT_EQ(results, (std::vector<std::int32_t>{WRITE_CHANGED_ELSEWHERE, WRITE_CHANGED_ELSEWHERE, WRITE_DONE}));
    EXPECT_EQ(buffersAfter, (std::vector<Grantee>{elsewhere, elsewhereAgain}));
    EXPECT_TRUE(clean);
    EXPECT_EQ(run_.boxes, (std::vector<BoxSeen>{NOT_UPDATED, NOT_UPDATED}));
    EXPECT_EQ(registerContents(), (std::vector<Grantee>{BROOK, CEDAR, mine}));
}

TEST_F(UpdateDeleteTest, ADuplicateCodeFailsTheChange) {
    const Grantee duplicate = {"b01", "Alder Fund", "2 Alder Row", "founded 1901"};
    std::int32_t result = -1;
    Grantee bufferAfter;
    bool clean = false;
    run(
        [&] {
            ASSERT_TRUE(rereadUnderWatch(GRANTEE(), "A01"));
            fillBuffers(GRANTEE(), duplicate);
            result = UpdateGrantee();
            bufferAfter = buffers(GRANTEE());
            clean = noTransactionLeft();
        },
        {{"Update Operation Error"}});
    EXPECT_EQ(result, WRITE_FAILED);
    EXPECT_EQ(bufferAfter, duplicate);
    EXPECT_TRUE(clean);
    EXPECT_EQ(run_.boxes, (std::vector<BoxSeen>{updateError("Creates Duplicate Key (40)")}));
    EXPECT_EQ(registerContents(), (std::vector<Grantee>{ALDER, BROOK, CEDAR}));
}

// A record another station removed: after the browse re-read it, or before, so that the re-read found
// nothing. Neither the change nor the delete may land on any other record.
struct RemovedCase {
    const char* name;
    bool removedBeforeTheReread;
    bool deleting;
    BoxSeen box;
    friend void PrintTo(const RemovedCase& c, std::ostream* out) { *out << c.name; }
};

class RemovedElsewhere : public UpdateDeleteTest, public ::testing::WithParamInterface<RemovedCase> {};

TEST_P(RemovedElsewhere, FailsWithoutTouchingAnotherRecord) {
    const RemovedCase& c = GetParam();
    std::int32_t result = -1;
    bool clean = false;
    run(
        [&] {
            Station other;
            files::View view(GRANTEE());
            files::SETkey(GID_KEYGRANTEEID());
            files::OPENfile(view, files::ViewOpenMode);
            files::NEXTfile(view);
            files::NEXTfile(view);
            ASSERT_EQ(GRANTEE().fieldText(GID_GRANTEE_ID_FIELD), "B01");
            const files::RecordPosition position = files::POSITIONfile(view);
            if (!c.removedBeforeTheReread) {
                files::WATCHfile(view);
                files::REGETfile(view, position);
                ASSERT_EQ(files::ERRCODE(), 0);
                other.remove("B01");
            } else {
                other.remove("B01");
                files::WATCHfile(view);
                files::REGETfile(view, position);
            }
            fillBuffers(GRANTEE(), {"B01", "Brook Lane Trust", "5 Brook Lane"});
            result = c.deleting ? DeleteGrantee() : UpdateGrantee();
            clean = noTransactionLeft();
        },
        {{c.box.caption}});
    EXPECT_EQ(result, WRITE_FAILED);
    EXPECT_TRUE(clean);
    EXPECT_EQ(run_.boxes, (std::vector<BoxSeen>{c.box}));
    EXPECT_EQ(registerContents(), (std::vector<Grantee>{ALDER, CEDAR}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemovedElsewhere,
    ::testing::Values(RemovedCase{"ChangeAfterTheReread", false, false, updateError("Record Not Available (33)")},
                      RemovedCase{"ChangeAfterAFailedReread", true, false, updateError("Record Not Available (33)")},
                      RemovedCase{"DeleteAfterTheReread", false, true, deleteError("Record Not Available (33)")},
                      RemovedCase{"DeleteAfterAFailedReread", true, true, deleteError("Record Not Available (33)")}),
    [](const ::testing::TestParamInfo<RemovedCase>& info) { return std::string(info.param.name); });

} // namespace
