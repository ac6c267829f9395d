// Writes: the current record that PUTfile and DELETEfile act on, the change watch between two stations,
// duplicate keys and record numbers.
#include "TestRegister.h"

namespace kelvo::files::testing {
namespace {

// Checks writes through the register fixture, with a second FileInstance on the same declaration
// playing another station. Failure is reported through ERRCODE, which is read right after the call
// it belongs to. GETfileptr or add makes a record current, POSITIONkey remembers it, REGETkey or
// REGETfile goes back to it, and PUTfile and DELETEfile act on whatever is current, so the order
// of these steps decides each result.
TEST_F(RegisterTest, PutAfterAFailedRereadLandsOnNoRecord) {
    auto a = add("A", "Alpha");
    add("B", "Beta");
    GETfileptr(*file_, a);
    auto position = POSITIONkey(file_->key(ByCode));
    FileInstance other(declaration_);
    OPENfile(other);
    GETfileptr(other, a);
    DELETEfile(other);
    ASSERT_EQ(ERRCODE(), 0);

    // The failed reread also drops the current record. The write and the delete below then have no
    // target, and B must come through untouched.
    REGETkey(file_->key(ByCode), position);
    EXPECT_EQ(ERRCODE(), RecordNotAvailable);
    file_->setField(Name, "Overwritten");
    PUTfile(*file_);
    EXPECT_EQ(ERRCODE(), RecordNotAvailable);
    DELETEfile(*file_);
    EXPECT_EQ(ERRCODE(), RecordNotAvailable);
    EXPECT_EQ(readAll(*file_, ByCode), (std::vector<std::string>{"B/Beta"}));
}

TEST_F(RegisterTest, RegetByPrimaryKeyPositionFindsTheRecordAfterItsCodeChanged) {
    add("A", "Alpha");
    auto b = add("B", "Beta");
    GETfileptr(*file_, b);
    file_->setField(Code, "Q"); // the user's change, not yet written
    // The position is taken while the buffer says Q and the file says B. The reread still reaches
    // record b and puts B back in the buffer, so the edited key value does not steer it.
    auto position = POSITIONkey(file_->key(ByCode));
    REGETfile(*file_, position);
    ASSERT_EQ(ERRCODE(), 0);
    EXPECT_EQ(file_->fieldText(Code), "B");
    EXPECT_EQ(file_->currentRecord(), b);
}

TEST_F(RegisterTest, GetByPointerZeroLeavesNoCurrentRecord) {
    add("A", "Alpha");
    GETfileptr(*file_, 0);
    EXPECT_EQ(ERRCODE(), RecordNotAvailable);
    PUTfile(*file_);
    EXPECT_EQ(ERRCODE(), RecordNotAvailable);
}

TEST_F(RegisterTest, RecordNumbersAreNeverReused) {
    add("A", "Alpha");
    auto b = add("B", "Beta");
    auto position = POSITIONkey(file_->key(ByCode));
    // add leaves its record current, so this deletes B without a read. That frees the code B for
    // the next add, which must still get a higher number.
    DELETEfile(*file_);
    auto c = add("B", "Beta again");
    EXPECT_GT(c, b);
    REGETfile(*file_, position);
    EXPECT_EQ(ERRCODE(), RecordNotAvailable) << "a position of a deleted record never names a newer one";
}

TEST_F(RegisterTest, ChangeWatchBetweenTwoStations) {
    auto a = add("A", "Alpha");
    FileInstance other(declaration_);
    OPENfile(other);
    auto watchedRead = [&](FileInstance& station) {
        GETfileptr(station, a);
        auto position = POSITIONkey(station.key(ByCode));
        // WATCHfile has to come before the read it guards. The first read just supplies the
        // position for the guarded one.
        WATCHfile(station);
        REGETfile(station, position);
        ASSERT_EQ(ERRCODE(), 0);
    };

    watchedRead(*file_);
    file_->setField(Addr1, "Unchanged elsewhere");
    PUTfile(*file_);
    EXPECT_EQ(ERRCODE(), 0) << "a write of an unchanged record succeeds";
    file_->setField(Addr1, "Written twice");
    PUTfile(*file_);
    EXPECT_EQ(ERRCODE(), 0) << "the station's own write does not count as a change by another";

    watchedRead(*file_);
    GETfileptr(other, a);
    other.setField(Addr1, "Other station");
    PUTfile(other);
    ASSERT_EQ(ERRCODE(), 0);
    file_->setField(Addr1, "Mine");
    PUTfile(*file_);
    EXPECT_EQ(ERRCODE(), RecordChangedByAnotherStation);
    EXPECT_EQ(ERROR(), "Record Changed By Another Station");
    // The refused write leaves the watch in force, so the delete is refused too until the record
    // is read again.
    DELETEfile(*file_);
    EXPECT_EQ(ERRCODE(), RecordChangedByAnotherStation);

    watchedRead(*file_);
    EXPECT_EQ(file_->fieldText(Addr1), "Other station");
    file_->setField(Addr1, "Mine again");
    PUTfile(*file_);
    EXPECT_EQ(ERRCODE(), 0) << "re-read under watch, the write goes through";

    GETfileptr(other, a);
    other.setField(Addr1, "Unwatched");
    PUTfile(other);
    EXPECT_EQ(ERRCODE(), 0) << "a record read without a watch is written without the check";
}

TEST_F(RegisterTest, DuplicateKeysOnAddAndPut) {
    add("A", "Alpha");
    auto b = add("B", "Beta");
    add("", "Blank one");
    add("", "Blank two");

    file_->clear();
    // Lower-case a collides with the stored A, so this key compares without regard to case.
    file_->setField(Code, "a");
    ADDfile(*file_);
    EXPECT_EQ(ERRCODE(), CreatesDuplicateKey);
    EXPECT_TRUE(DUPLICATEkey(file_->key(ByCode)));
    file_->setField(Code, "Z");
    EXPECT_FALSE(DUPLICATEkey(file_->key(ByCode)));
    file_->setField(Code, "");
    EXPECT_FALSE(DUPLICATEkey(file_->key(ByCode))) << "blank values are never duplicates";

    GETfileptr(*file_, b);
    EXPECT_FALSE(DUPLICATEkey(file_->key(ByCode))) << "the current record is no duplicate of itself";
    file_->setField(Code, "A");
    PUTfile(*file_);
    EXPECT_EQ(ERRCODE(), CreatesDuplicateKey);
    // The buffer still holds the refused A, so the stored value has to be read anew.
    GETfileptr(*file_, b);
    EXPECT_EQ(file_->fieldText(Code), "B") << "the failed write left the record as it was";
    // Four records are stored but two are listed: those with a blank code are left out of this
    // key's order.
    EXPECT_EQ(readAll(*file_, ByCode).size(), 2u);
}

TEST_F(RegisterTest, ReadOnlyInstanceRefusesWrites) {
    auto a = add("A", "Alpha");
    FileInstance reader(declaration_);
    OPENfile(reader, ReadOnlyDenyNone);
    ASSERT_EQ(ERRCODE(), 0);
    GETfileptr(reader, a);
    ADDfile(reader);
    EXPECT_EQ(ERRCODE(), AccessDenied);
    PUTfile(reader);
    EXPECT_EQ(ERRCODE(), AccessDenied);
    DELETEfile(reader);
    EXPECT_EQ(ERRCODE(), AccessDenied);
}

} // namespace
} // namespace kelvo::files::testing
