// Views: reading from positions, both directions, ends of data, quick scan, and positions themselves.
#include "TestRegister.h"

namespace kelvo::files::testing {
namespace {

// The parameter turns quick scan on or off. Every TEST_P below runs both ways with the same
// expected values, so reading ahead may not change what a view returns.
class Views : public RegisterTest, public ::testing::WithParamInterface<bool> {
protected:
    Views() {
        // Twelve records, several of one name so that positions inside a run of equal values matter.
        const char* names[] = {"Alpha", "Same",  "Same", "Beta",  "Same", "Gamma",
                               "Same",  "Delta", "Same", "Omega", "Same", "Zulu"};
        for (int i = 0; i < 12; ++i) {
            // Codes run from A to L in the order of adding, so a code also tells the record's
            // number: C is record 3.
            add(std::string(1, char('A' + i)), names[i]);
        }
        SENDfile(*file_, GetParam() ? "QUICKSCAN=on" : "QUICKSCAN=off");
    }

    /// Opens `view` on `key` at `position` (from its start when empty).
    void openAt(View& view, std::size_t key, const std::string& position = {}) {
        // The key's position decides where the view starts, so it is set before the view is
        // opened.
        position.empty() ? SETkey(file_->key(key)) : RESETkey(file_->key(key), position);
        ASSERT_EQ(ERRCODE(), 0);
        OPENfile(view, ViewOpenMode);
        ASSERT_EQ(ERRCODE(), 0);
    }

    std::string read(View& view, bool forward) {
        forward ? NEXTfile(view) : PREVIOUSfile(view);
        // A failed read becomes "#" and its error number. An end of data then shows in the
        // expected strings in its place among the codes, as "#33".
        return ERRCODE() == 0 ? std::string(file_->fieldText(Code)) : "#" + std::to_string(ERRCODE());
    }

    std::string readMany(View& view, bool forward, int count) {
        std::string codes;
        for (int i = 0; i < count; ++i) {
            codes += read(view, forward) + " ";
        }
        return codes;
    }
};

TEST_P(Views, PositionLeadsBackToTheRecordInsideARunOfEqualValues) {
    // By name: Alpha(A) Beta(D) Delta(H) Gamma(F) Omega(J) Same(B C E G I K) Zulu(L).
    View view(*file_);
    openAt(view, ByName);
    EXPECT_EQ(readMany(view, true, 7), "A D H F J B C ");
    // C lies inside the run of six records named Same, so the key value alone would not find the
    // way back. The position must also tell which record of the run it was.
    auto atC = POSITIONfile(view);
    ASSERT_EQ(atC.size(), RecordPositionSize);
    EXPECT_EQ(readMany(view, true, 6), "E G I K L #33 ");
    EXPECT_EQ(read(view, false), "L") << "after the end, the last record reads back first";

    for (bool forward : {true, false}) {
        RESETfile(view, atC);
        EXPECT_EQ(read(view, forward), "C") << "a reset returns the record at the position, either way";
        EXPECT_EQ(POSITIONfile(view), atC) << "equal positions mean the same record";
        // Forward from C the run goes on with E and G. Backward come B, the first of the run, and
        // then J, whose name Omega sorts before Same.
        EXPECT_EQ(readMany(view, forward, 2), forward ? "E G " : "B J ");
    }

    View other(*file_);
    openAt(other, ByName, atC);
    EXPECT_EQ(readMany(other, false, 3), "C B J ") << "a key reset to a position starts a view there";
}

TEST_P(Views, StartOfKeyReadsFirstForwardAndLastBackward) {
    View view(*file_);
    openAt(view, ByCode);
    EXPECT_EQ(read(view, false), "L");
    // Closed and opened again, because the view must stand at the start of the key once more for
    // the forward case.
    CLOSEfile(view);
    openAt(view, ByCode);
    EXPECT_EQ(readMany(view, true, 2), "A B ");
    // B was read last, so backward gives A and then the start of the data.
    EXPECT_EQ(readMany(view, false, 2), "A #33 ");
    EXPECT_EQ(read(view, true), "A") << "after the start, the first record reads forward first";
}

TEST_P(Views, ResetToAVanishedRecordReadsItsNeighbours) {
    View view(*file_);
    openAt(view, ByCode);
    EXPECT_EQ(readMany(view, true, 5), "A B C D E ");
    auto atE = POSITIONfile(view);
    // Deletes the instance's current record, which is E, the last one the view read.
    DELETEfile(*file_);
    ASSERT_EQ(ERRCODE(), 0);
    RESETfile(view, atE);
    EXPECT_EQ(read(view, true), "F");
    // Reset again, since the read before moved the view on to F.
    RESETfile(view, atE);
    EXPECT_EQ(read(view, false), "D");
}

TEST_P(Views, ReadsSeeTheInstancesOwnWritesAtOnce) {
    View view(*file_);
    openAt(view, ByCode);
    EXPECT_EQ(readMany(view, true, 2), "A B ");
    // Under quick scan C.. were read ahead; the instance's own write must not be hidden by them.
    GETfileptr(*file_, 3);
    // Record 3 is C, the next one due in the view. Fetching it by number must not move the view,
    // which still has to return C and not D.
    file_->setField(Name, "Changed");
    PUTfile(*file_);
    ASSERT_EQ(ERRCODE(), 0);
    EXPECT_EQ(read(view, true), "C");
    EXPECT_EQ(file_->fieldText(Name), "Changed");
}

INSTANTIATE_TEST_SUITE_P(QuickScan, Views, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(RegisterTest, EveryReadCarriesTheMemo) {
    auto first = add("A", "Alpha", "First line\r\nsecond line");
    add("B", "Beta");
    View view(*file_);
    SETkey(file_->key(ByCode));
    OPENfile(view, ViewOpenMode);
    NEXTfile(view);
    EXPECT_EQ(file_->memoText(), "First line\r\nsecond line");
    // `memo` gives the whole declared width of 5,000 bytes, while `memoText` gives the text
    // without the filling.
    EXPECT_EQ(file_->memo().size(), 5000u);
    NEXTfile(view);
    EXPECT_EQ(file_->memoText(), "") << "a record without comments blanks the memo";
    // A read by record number must bring the memo too, after the read of B had blanked it.
    GETfileptr(*file_, first);
    EXPECT_EQ(file_->memoText(), "First line\r\nsecond line");
}

TEST_F(RegisterTest, ValuesLongerThanTheirFieldAreCut) {
    file_->setField(Code, "ABCDEF");
    file_->setMemo(std::string(6000, 'm'));
    ADDfile(*file_);
    ASSERT_EQ(ERRCODE(), 0);
    // Reads the record back, so that the checks see what was stored and not what is left in the
    // buffer.
    GETfileptr(*file_, file_->currentRecord());
    EXPECT_EQ(file_->fieldText(Code), "ABC");
    // 6,000 characters were set and the memo is declared with 5,000.
    EXPECT_EQ(file_->memoText(), std::string(5000, 'm'));
    EXPECT_EQ(file_->fieldText(Name), "") << "the neighbouring field is untouched";
}

// An empty value, whose data pointer is null, blanks its field or the memo.
TEST_F(RegisterTest, AnEmptyValueBlanksItsField) {
    file_->setField(Code, "ABC");
    file_->setMemo("memo");
    file_->setField(Code, std::string_view());
    file_->setMemo(std::string_view());
    EXPECT_EQ(file_->fieldText(Code), "");
    EXPECT_EQ(file_->memoText(), "");
}

TEST_F(RegisterTest, MalformedPositionsAreRefused) {
    View view(*file_);
    SETkey(file_->key(ByCode));
    OPENfile(view, ViewOpenMode);
    // The register is still empty here, so the refusal rests on the text of the position and not
    // on a search for its record.
    for (const char* bad : {"", "garbage", "RFP1 K=0 R=x V=", "RFP1 K=0 R=1 V=4"}) {
        RESETfile(view, bad);
        EXPECT_EQ(ERRCODE(), InvalidPosition) << bad;
    }
    add("A", "Alpha");
    // This position is well formed, but it comes from the name key while the view reads by code.
    // Its value would mean nothing in that order.
    RESETfile(view, POSITIONkey(file_->key(ByName)));
    EXPECT_EQ(ERRCODE(), InvalidPosition) << "a position of another key";
}

TEST_F(RegisterTest, ViewOpenNeedsItsModeAndAnOpenFile) {
    View view(*file_);
    SETkey(file_->key(ByCode));
    OPENfile(view, 0x42);
    EXPECT_EQ(ERRCODE(), InvalidAccessMode);
    // Closes the register under the view. Opening the view and reading from it must both report
    // that.
    CLOSEfile(*file_);
    OPENfile(view, ViewOpenMode);
    EXPECT_EQ(ERRCODE(), FileNotOpen);
    NEXTfile(view);
    EXPECT_EQ(ERRCODE(), FileNotOpen);
}

} // namespace
} // namespace kelvo::files::testing

namespace kelvo::files::testing {
namespace {

TEST_F(RegisterTest, QuickScanReadsWhatSingleReadsRead) {
    // Enough records for read-ahead batches to fill, grow and run out; scans of several lengths, both ways,
    // one after another on one view, so that each scan's batches follow from the scans before it.
    LOGOUTfiles(2, *file_);
    for (int i = 0; i < 300; ++i) {
        // Seven names for 300 records make runs of 42 or 43 equal values, so batches begin and end
        // inside runs.
        add(std::to_string(i), "Name " + std::to_string(i % 7));
    }
    COMMIT();
    auto scans = [this](bool quickScan) {
        SENDfile(*file_, quickScan ? "QUICKSCAN=on" : "QUICKSCAN=off");
        View view(*file_);
        SETkey(file_->key(ByName));
        OPENfile(view, ViewOpenMode);
        // "Name 0" has 43 records, so 40 reads stop inside its run and `middle` can be found again
        // only by name and record together.
        for (int i = 0; i < 40; ++i) {
            NEXTfile(view);
        }
        auto middle = POSITIONfile(view);
        std::vector<std::string> seen;
        // The longer scans run off the data: 150 backward passes the start, as 40 records lie that
        // way, and 299 forward passes the end, as 261 do. Both counts include the record at
        // `middle`.
        for (int length : {1, 2, 5, 40, 150, 3, 299}) {
            for (bool forward : {true, false}) {
                // A scan reads `length` records its own way and then three the other way. With
                // length 1 and forward, that is one NEXTfile and three PREVIOUSfile, so the turn
                // comes while read-ahead records may still be waiting.
                RESETfile(view, middle);
                // Each scan turns round at its end for a few reads.
                for (int i = 0; i < length + 3; ++i) {
                    (forward == (i < length)) ? NEXTfile(view) : PREVIOUSfile(view);
                    seen.push_back(ERRCODE() == 0 ? std::string(file_->fieldText(Code)) : "#");
                }
            }
        }
        return seen;
    };
    // Single reads serve as the measure: quick scan must give the same codes and the same ends of
    // data at every step.
    EXPECT_EQ(scans(true), scans(false));
}

} // namespace
} // namespace kelvo::files::testing
