// Read scopes: the reads of one scope share one read transaction, which keeps another station's commit out
// until the scope ends (or endReadTransactions releases it), and writes inside a scope work as outside.
#include "BeginCounter.h"
#include "TestRegister.h"

#include "SqlCipherOpen.h"

#include "kelvo/files/ReadTransaction.h"

namespace kelvo::files::testing {
namespace {

/// Another station on a raw connection that never waits for a lock.
class Station {
public:
    explicit Station(const std::string& path) {
        EXPECT_TRUE(detail::openKeyed(path, false, false, db_).ok());
        sqlite3_busy_timeout(db_.get(), 0);
    }
    /// Writes `memo` into record `number` and tries to commit: whether the commit went through. A refused
    /// commit stays pending for commit().
    bool write(std::int64_t number, const std::string& memo) {
        EXPECT_TRUE(detail::execute(db_.get(), "BEGIN IMMEDIATE; UPDATE records SET changes = changes + 1, memo = "
                                               "CAST('" +
                                                   memo + "' AS BLOB) WHERE recno = " + std::to_string(number))
                        .ok());
        return commit();
    }
    bool commit() { return sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    detail::DatabaseHandle db_;
};

class ReadTransactionTest : public RegisterTest {
protected:
    /// The memo of record `number`, read through the file layer.
    std::string memoOf(std::int64_t number) {
        GETfileptr(*file_, number);
        EXPECT_EQ(ERRCODE(), 0) << FILEERROR();
        return std::string(file_->memoText());
    }
};

TEST_F(ReadTransactionTest, TheReadsOfNestedScopesShareOneTransaction) {
    for (const char* code : {"A", "B", "C", "D", "E"}) {
        add(code, code);
    }
    const kelvo::testing::BeginCounter begins;
    FileInstance traced(declaration_);
    OPENfile(traced);
    ASSERT_EQ(ERRCODE(), 0);
    const int before = begins.count();
    {
        const ReadTransaction reads(traced);
        View view(traced);
        OPENfile(view, ViewOpenMode);
        for (int i = 0; i < 3; ++i) {
            NEXTfile(view);
            ASSERT_EQ(ERRCODE(), 0);
        }
        const ReadTransaction inner(traced);
        PREVIOUSfile(view);
        GETfileptr(traced, 5);
        ASSERT_EQ(ERRCODE(), 0);
    }
    EXPECT_EQ(begins.count() - before, 1);
}

// A page's edge is read again after a reset, then the row beyond it: one statement brings both, and the
// second serves only while the file cannot have moved (the same read transaction, no write of the instance).
TEST_F(ReadTransactionTest, TheReadAfterAResetToAPlaceComesWithIt) {
    for (const char* code : {"A", "B", "C", "D"}) {
        add(code, code, "old");
    }
    const kelvo::testing::BeginCounter statements;
    FileInstance traced(declaration_);
    OPENfile(traced);
    ASSERT_EQ(ERRCODE(), 0);
    View view(traced);
    OPENfile(view, ViewOpenMode);
    NEXTfile(view);
    NEXTfile(view);
    const RecordPosition atB = POSITIONfile(view);
    const auto readCode = [&](bool forward) {
        forward ? NEXTfile(view) : PREVIOUSfile(view);
        EXPECT_EQ(ERRCODE(), 0) << FILEERROR();
        return std::string(traced.fieldText(0)).substr(0, 1) + std::string(traced.memoText());
    };
    struct Case {
        bool forward;
        const char* beyond;
    };
    for (const Case& c : {Case{true, "Cold"}, Case{false, "Aold"}}) {
        const ReadTransaction reads(traced);
        const int before = statements.selects();
        RESETfile(view, atB);
        EXPECT_EQ(readCode(c.forward), "Bold");
        EXPECT_EQ(readCode(c.forward), c.beyond);
        EXPECT_EQ(statements.selects() - before, 1) << (c.forward ? "forward" : "backward");
        EXPECT_EQ(readCode(!c.forward), "Bold");
    }

    Station station(declaration_.path);
    {
        // Outside a read transaction each read sees the file as it is then.
        RESETfile(view, atB);
        EXPECT_EQ(readCode(true), "Bold");
        EXPECT_TRUE(station.write(3, "new"));
        EXPECT_EQ(readCode(true), "Cnew");
    }
    {
        // The instance's own write between the two reads is seen by the second.
        const ReadTransaction reads(traced);
        RESETfile(view, atB);
        EXPECT_EQ(readCode(true), "Bold");
        GETfileptr(traced, 3);
        traced.setMemo("put");
        PUTfile(traced);
        ASSERT_EQ(ERRCODE(), 0) << FILEERROR();
        EXPECT_EQ(readCode(true), "Cput");
    }
}

TEST_F(ReadTransactionTest, AnotherStationCommitsOnlyOnceTheScopeEnds) {
    auto number = add("A", "Alpha", "old");
    Station station(declaration_.path);
    {
        const ReadTransaction reads(*file_);
        EXPECT_EQ(memoOf(number), "old");
        EXPECT_FALSE(station.write(number, "new"));
        EXPECT_EQ(memoOf(number), "old");
    }
    EXPECT_TRUE(station.commit());
    EXPECT_EQ(memoOf(number), "new");
}

TEST_F(ReadTransactionTest, EndReadTransactionsReleasesTheLockAndTheScopeReadsOn) {
    auto number = add("A", "Alpha", "old");
    Station station(declaration_.path);
    const ReadTransaction reads(*file_);
    EXPECT_EQ(memoOf(number), "old");
    endReadTransactions();
    EXPECT_TRUE(station.write(number, "new"));
    EXPECT_EQ(memoOf(number), "new");
    EXPECT_FALSE(station.write(number, "newer"));
}

TEST_F(ReadTransactionTest, WritesInsideAScopeAreCommittedAsOutside) {
    auto number = add("A", "Alpha", "old");
    const ReadTransaction reads(*file_);
    auto seenElsewhere = [&] {
        FileInstance other(declaration_);
        OPENfile(other);
        GETfileptr(other, number);
        return std::string(other.memoText());
    };

    EXPECT_EQ(memoOf(number), "old");
    file_->setMemo("put alone");
    PUTfile(*file_);
    ASSERT_EQ(ERRCODE(), 0) << FILEERROR();
    EXPECT_EQ(seenElsewhere(), "put alone");

    EXPECT_EQ(memoOf(number), "put alone");
    LOGOUTfiles(1, *file_);
    ASSERT_EQ(ERRCODE(), 0) << FILEERROR();
    file_->setMemo("in a transaction");
    PUTfile(*file_);
    COMMIT();
    ASSERT_EQ(ERRCODE(), 0) << FILEERROR();
    EXPECT_EQ(seenElsewhere(), "in a transaction");

    // A watched re-read inside the scope still catches another station's change made after it.
    WATCHfile(*file_);
    EXPECT_EQ(memoOf(number), "in a transaction");
    endReadTransactions();
    EXPECT_TRUE(Station(declaration_.path).write(number, "elsewhere"));
    PUTfile(*file_);
    EXPECT_EQ(ERRCODE(), RecordChangedByAnotherStation);
}

} // namespace
} // namespace kelvo::files::testing
