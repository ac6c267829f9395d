// Tests of the browses' page engine as the user sees it: opening on the first page, scrolling by line, page
// and end, the locator, refreshes that rebuild or keep the page while another station changes the register,
// the thumb, and a read error that closes the browse. Each runs the real program through BrowseHarness.h.
#include "BrowseHarness.h"

#include "browse/Browse.h"
#include "shell/GranteeFile.h"
#include "shell/KeyStops.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvo::app {
namespace {

using namespace kelvo::app::testing::browse;

// --- opening --------------------------------------------------------------------------------------------

TEST_F(BrowseTest, OpensOnTheFirstPageWithItsFirstRowHighlightedAndItsDetailsShown) {
    const auto list = grantees(40);
    makeRegister(list);
    std::size_t visible = 0;
    run(&BrowseByID, {waitFor(BY_ID), once([&] {
                          visible = rows(BY_ID).size();
                          // Guards the comparisons below against a page too small to mean
                          // anything. A failed ASSERT ends only this lambda; the run goes on to
                          // the closing step.
                          ASSERT_GE(visible, 5u);
                          EXPECT_EQ(rows(BY_ID), codes(list, 0, visible));
                          EXPECT_EQ(highlighted(BY_ID), 1);
                          EXPECT_EQ(textOf(BY_ID, "?GID:ADDR1"), "Street AAA");
                          EXPECT_EQ(textOf(BY_ID, "?GID:COMMENTS"), "About AAA");
                          // The locator is empty although AAA is highlighted: its entry does not
                          // show the highlighted record's code.
                          EXPECT_EQ(textOf(BY_ID, "?GID:GRANTEE_ID"), "");
                          // The window opens with the focus on the locator, not on the list, which
                          // is why keyOnList moves the focus before it sends a key.
                          EXPECT_TRUE(focused(BY_ID, "?GID:GRANTEE_ID"));
                          EXPECT_TRUE(enabled(BY_ID, "?CHANGE"));
                          // The bar shows because more records follow the page; the first record
                          // puts the thumb at 0.
                          EXPECT_TRUE(listBar(BY_ID)->isVisible());
                          EXPECT_EQ(listBar(BY_ID)->value(), 0);
                      })});
}

TEST_F(BrowseTest, AnEmptyRegisterLeavesOnlyInsertAndClose) {
    makeRegister({});
    run(&BrowseByGrantee, {waitFor(BY_GRANTEE), once([] {
                               EXPECT_TRUE(rows(BY_GRANTEE).empty());
                               EXPECT_FALSE(enabled(BY_GRANTEE, "?GID:GRANTEE"));
                               EXPECT_FALSE(enabled(BY_GRANTEE, "?CHANGE"));
                               EXPECT_FALSE(enabled(BY_GRANTEE, "?DELETE"));
                               EXPECT_TRUE(enabled(BY_GRANTEE, "?INSERT"));
                               EXPECT_TRUE(enabled(BY_GRANTEE, "?CLOSE"));
                           })});
}

TEST_F(BrowseTest, TheBrowseByNameListsNamesFirstInNameOrder) {
    const auto list = grantees(3);
    makeRegister(list);
    run(&BrowseByGrantee, {waitFor(BY_GRANTEE), once([&] {
                               // grantees(3) pairs AAA with Name AC, AAB with Name AB and AAC with
                               // Name AA, so in name order the codes in column 1 run backwards.
                               EXPECT_EQ(rows(BY_GRANTEE), (std::vector<std::string>{"Name AA", "Name AB", "Name AC"}));
                               EXPECT_EQ(rows(BY_GRANTEE, 1), (std::vector<std::string>{"AAC", "AAB", "AAA"}));
                               // A page that is not full hides the bar.
                               EXPECT_FALSE(listBar(BY_GRANTEE)->isVisible());
                           })});
}

// --- scrolling ------------------------------------------------------------------------------------------

/// A scroll case: a register of `records(N)` grantees in the browse by code, keys pressed on the list one
/// per idle point, then the page's first code, the highlighted row and its code, with N the visible rows.
struct ScrollCase {
    const char* name;
    // Given as a function of N because the page height is measured at run time, after the table
    // itself has been built.
    std::function<int(int)> records;
    std::function<std::vector<Qt::Key>(int)> keys;
    // Index into the generated list of the record on the page's first row.
    std::function<std::size_t(int)> firstIndex;
    std::function<int(int)> highlightedRow;
};

// Registers are sized to leave the room each case needs: 3 * n where a whole new page must follow
// the first, n + 2 or n + 3 where the end must cut a move short, and 3 where the page is not to be
// full.
const ScrollCase SCROLL_CASES[] = {
    {"line down inside the page moves the highlight only", [](int n) { return 2 * n; },
     [](int) { return repeat(Qt::Key_Down, 2); }, [](int) { return 0; }, [](int) { return 3; }},
    {"line down on the last row of a full page shifts the page by one", [](int n) { return 2 * n; },
     [](int n) { return repeat(Qt::Key_Down, n); }, [](int) { return 1; }, [](int n) { return n; }},
    {"line up on the first record changes nothing", [](int n) { return 2 * n; },
     [](int) { return repeat(Qt::Key_Up, 2); }, [](int) { return 0; }, [](int) { return 1; }},
    {"line down on the last record changes nothing", [](int n) { return n + 2; },
     [](int) {
         // Of n + 2 records the last page starts at index 2; Down on its last row finds no further
         // record and moves nothing.
         return std::vector<Qt::Key>{Qt::Key_End, Qt::Key_Down};
     },
     [](int) { return 2; }, [](int n) { return n; }},
    {"line up at the top of a later page reads the record before it", [](int n) { return 3 * n; },
     [](int) {
         // Page Down shows the page from index n with row 1 highlighted; Up then shifts the page
         // back by one record and the highlight stays on row 1.
         return std::vector<Qt::Key>{Qt::Key_PageDown, Qt::Key_Up};
     },
     [](int n) { return n - 1; }, [](int) { return 1; }},
    {"page down keeps the highlighted row number on a whole new page", [](int n) { return 3 * n; },
     [](int) {
         return std::vector<Qt::Key>{Qt::Key_Down, Qt::Key_PageDown};
     },
     [](int n) { return n; }, [](int) { return 2; }},
    {"page down near the end moves the page by what is left and the highlight with it", [](int n) { return n + 3; },
     [](int) {
         // With n = 9 there are 12 records. The highlight goes from index 1 to index 1 + 9 = 10,
         // but the page can only move by 3, so index 10 is on row 10 - 3 + 1 = 8, that is n - 1.
         // The next case starts from index 4; 4 + 9 lies past the last index, 11, so the highlight
         // stops on the last row.
         return std::vector<Qt::Key>{Qt::Key_Down, Qt::Key_PageDown};
     },
     [](int) { return 3; }, [](int n) { return n - 1; }},
    {"page down near the end stops the highlight on the last record", [](int n) { return n + 3; },
     [](int) { return repeat(Qt::Key_Down, 4, {Qt::Key_PageDown}); }, [](int) { return 3; }, [](int n) { return n; }},
    {"page up on the first page highlights row 1", [](int n) { return 2 * n; },
     [](int) {
         return std::vector<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_PageUp};
     },
     [](int) { return 0; }, [](int) { return 1; }},
    {"page up from the second page reads the first page backward", [](int n) { return 3 * n; },
     [](int) {
         return std::vector<Qt::Key>{Qt::Key_PageDown, Qt::Key_PageUp};
     },
     [](int) { return 0; }, [](int) { return 1; }},
    {"bottom shows the last page with its last row highlighted", [](int n) { return 3 * n + 1; },
     [](int) { return std::vector<Qt::Key>{Qt::Key_End}; }, [](int n) { return 2 * n + 1; }, [](int n) { return n; }},
    {"top after bottom shows the first page again", [](int n) { return 3 * n; },
     [](int) {
         return std::vector<Qt::Key>{Qt::Key_End, Qt::Key_Home};
     },
     [](int) { return 0; }, [](int) { return 1; }},
    {"a short register: bottom highlights its last record", [](int) { return 3; },
     [](int) { return std::vector<Qt::Key>{Qt::Key_End}; }, [](int) { return 0; }, [](int) { return 3; }},
    {"a short register: page down highlights the last row, page up the first", [](int) { return 3; },
     [](int) {
         return std::vector<Qt::Key>{Qt::Key_PageDown, Qt::Key_PageUp};
     },
     [](int) { return 0; }, [](int) { return 1; }},
    {"a short register: page down highlights the last row", [](int) { return 3; },
     [](int) { return std::vector<Qt::Key>{Qt::Key_PageDown}; }, [](int) { return 0; }, [](int) { return 3; }},
};

TEST_F(BrowseTest, ScrollingMovesThePageAndTheHighlightAsTheKeysAsk) {
    const int n = visibleRowCount();
    // The cases rely on this: four Downs must stay inside the first page, which takes five rows,
    // and three records must not fill it. It also stops the test if the measurement gave no rows.
    ASSERT_GE(n, 5);
    for (const ScrollCase& c : SCROLL_CASES) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        const auto list = grantees(c.records(n));
        makeRegister(list);
        std::vector<Step> steps = {waitFor(BY_ID)};
        // One step per key gives the program an idle point to handle each scroll before the next
        // key arrives. The key is captured by value because the step runs after the loop is over.
        for (Qt::Key key : c.keys(n))
            steps.push_back(once([key] { keyOnList(BY_ID, key); }));
        steps.push_back(once([&] {
            const std::size_t first = c.firstIndex(n);
            // A register shorter than the page shows all its records and no more.
            const std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(n), list.size());
            EXPECT_EQ(rows(BY_ID), codes(list, first, shown));
            EXPECT_EQ(highlighted(BY_ID), c.highlightedRow(n));
            // Turns the row, counted from 1, into an index of the list: a page from index 3 with
            // row 8 highlighted gives 3 + 8 - 1 = 10, code AAK.
            const std::size_t at = first + static_cast<std::size_t>(c.highlightedRow(n)) - 1;
            // The new selection that every scroll posts loads the highlighted row's details.
            EXPECT_EQ(textOf(BY_ID, "?GID:ADDR1"), "Street " + list.at(at).id);
        }));
        run(&BrowseByID, steps);
    }
}

// --- locating -------------------------------------------------------------------------------------------

/// A locate case: text typed into the locator of a browse over 40 grantees, then the highlighted record's
/// code and whether the page is the register's last.
struct LocateCase {
    const char* name;
    const char* caption;
    std::string typed;
    std::string highlightedId;
    bool lastPage;
};

TEST_F(BrowseTest, TheLocatorRebuildsThePageFromTheFirstKeyNotLessThanTheTypedValue) {
    const int n = visibleRowCount();
    // The codes run from AAA to ABN. ABA is index 26 and ABC index 28, each with enough records
    // after it to fill a page of nine; ABM, index 38, has only one after it, so its page must be
    // filled from above.
    const auto list = grantees(40);
    // Names run in the reverse order of the codes: "Name AN" is code AAA's.
    const LocateCase cases[] = {
        {"two letters of a code", BY_ID, "AB", "ABA", false},
        {"lower case finds the capitals", BY_ID, "abc", "ABC", false},
        {"one of the last few records", BY_ID, list[38].id, list[38].id, true},
        {"after every key", BY_ID, "ZZZ", list[39].id, true},
        {"a name typed in lower case", BY_GRANTEE, "name ab", "ABM", false},
        {"a name between two names", BY_GRANTEE, "Name AAZ", "ABM", false},
    };
    // One register serves all cases, because locating only reads it.
    makeRegister(list);
    for (const LocateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool byId = std::string(c.caption) == BY_ID;
        const char* locator = byId ? "?GID:GRANTEE_ID" : "?GID:GRANTEE";
        run(byId ? &BrowseByID : &BrowseByGrantee,
            {waitFor(c.caption), once([&] {
                 QWidget* entry = control(c.caption, locator);
                 typeInto(entry, c.typed);
                 // Tab completes the entry; Enter would also press the window's default button, Change.
                 press(entry, Qt::Key_Tab);
             }),
             once([&] {
                 EXPECT_EQ(highlightedText(c.caption, byId ? 0 : 1), c.highlightedId);
                 EXPECT_EQ(textOf(c.caption, "?GID:ADDR1"), "Street " + c.highlightedId);
                 EXPECT_EQ(textOf(c.caption, locator), "");
                 EXPECT_TRUE(focused(c.caption, "?LIST"));
                 // The page is full wherever the search lands, also when fewer than n records
                 // follow the one found.
                 EXPECT_EQ(rows(c.caption).size(), static_cast<std::size_t>(n));
                 // By name the register ends with AAA, whose name is Name BN, hence list.front().
                 // On the last page the highlighted row depends on how many records follow, so row
                 // 1 is required only otherwise.
                 if (c.lastPage)
                     EXPECT_EQ(rows(c.caption, byId ? 0 : 1).back(), byId ? list.back().id : list.front().id);
                 else
                     EXPECT_EQ(highlighted(c.caption), 1);
             })});
    }
}

TEST_F(BrowseTest, ABlankLocatorChangesNothing) {
    const auto n = static_cast<std::size_t>(visibleRowCount());
    const auto list = grantees(40);
    makeRegister(list);
    // Page Down first, so that the page no longer starts where the browse opened and a jump to the
    // first record would show.
    run(&BrowseByID, {waitFor(BY_ID), once([] { keyOnList(BY_ID, Qt::Key_PageDown); }), once([] {
                          QWidget* entry = control(BY_ID, "?GID:GRANTEE_ID");
                          // Entering the locator and leaving it with Tab completes the entry
                          // without a typed value.
                          entry->setFocus();
                          press(entry, Qt::Key_Tab);
                      }),
                      once([&] {
                          // Had the blank been searched for, it would have found the first code,
                          // AAA, and put it on top.
                          EXPECT_EQ(rows(BY_ID).front(), list[n].id);
                          EXPECT_EQ(highlighted(BY_ID), 1);
                      })});
}

// --- the page against other stations --------------------------------------------------------------------

TEST_F(BrowseTest, AResizeRereadsTheHighlightedRecordAndPlacesThePageByItsNewKey) {
    const int n = visibleRowCount();
    const auto list = grantees(40);
    makeRegister(list);
    // In the browse by name the second row is "Name AM", code AAB; another station renames it "Name ZZ".
    run(&BrowseByGrantee, {waitFor(BY_GRANTEE), once([] { keyOnList(BY_GRANTEE, Qt::Key_Down); }), once([] {
                               // Row 2 of the browse by name is Name AB. With 40 grantees r = 39 -
                               // i, so r = 1 belongs to index 38, code ABM.
                               EXPECT_EQ(highlightedText(BY_GRANTEE, 1), "ABM");
                               asAnotherStation([](files::FileInstance& station) {
                                   station.clear();
                                   station.setField(GID_GRANTEE_ID_FIELD, "ABM");
                                   // The station finds the record by its code, which the rename
                                   // leaves alone, and NEXTfile loads it, so that PUTfile rewrites
                                   // this record with only the name changed.
                                   files::SETkeykey(station.key(GID_KEYGRANTEEID_INDEX),
                                                    station.key(GID_KEYGRANTEEID_INDEX));
                                   files::View view(station);
                                   files::OPENfile(view, files::ViewOpenMode);
                                   files::NEXTfile(view);
                                   station.setField(GID_GRANTEE_FIELD, "Name ZZ");
                                   files::PUTfile(station);
                                   EXPECT_EQ(files::ERRCODE(), 0);
                               });
                               // The resize follows in the same step, so the page still shows the
                               // old name when the refresh begins.
                               resizeWindow(BY_GRANTEE);
                           }),
                           once([&] {
                               // The highlight stayed with record ABM and not with its row or its
                               // old name.
                               EXPECT_EQ(highlightedText(BY_GRANTEE), "Name ZZ");
                               EXPECT_EQ(highlightedText(BY_GRANTEE, 1), "ABM");
                               // "Name ZZ" is now the last name: the page ends with it.
                               EXPECT_EQ(highlighted(BY_GRANTEE), n);
                           })});
}

TEST_F(BrowseTest, AResizeBuildsThePageFromTheHighlightedRecord) {
    const auto list = grantees(40);
    makeRegister(list);
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          keyOnList(BY_ID, Qt::Key_Down);
                          keyOnList(BY_ID, Qt::Key_Down);
                      }),
                      once([] { resizeWindow(BY_ID); }), once([&] {
                          EXPECT_EQ(rows(BY_ID).front(), "AAC");
                          EXPECT_EQ(highlighted(BY_ID), 1);
                      })});
}

TEST_F(BrowseTest, AResizeOfAnEmptyBrowseShowsRecordsAddedMeanwhile) {
    makeRegister({});
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          asAnotherStation([](files::FileInstance& station) {
                              // Added out of key order, so the expected JJJ, KKK shows that the
                              // browse reads by its key and not in the order of entry.
                              for (const char* id : {"KKK", "JJJ"}) {
                                  station.clear();
                                  station.setField(GID_GRANTEE_ID_FIELD, id);
                                  files::ADDfile(station);
                              }
                          });
                          resizeWindow(BY_ID);
                      }),
                      once([] {
                          EXPECT_EQ(rows(BY_ID), (std::vector<std::string>{"JJJ", "KKK"}));
                          EXPECT_EQ(highlighted(BY_ID), 1);
                          EXPECT_TRUE(enabled(BY_ID, "?CHANGE"));
                      })});
}

TEST_F(BrowseTest, ScrollingToAnEndAfterEveryRecordWasRemovedLeavesThePageEmpty) {
    const auto list = grantees(12);
    makeRegister(list);
    run(&BrowseByID,
        {waitFor(BY_ID), once([&] {
             // Removal and key press share a step, so the browse handles End while its page still
             // holds records that are no longer in the register.
             asAnotherStation([&](files::FileInstance& station) { removeRecords(station, codes(list, 0, 12)); });
             keyOnList(BY_ID, Qt::Key_End);
         }),
         once([] { EXPECT_TRUE(rows(BY_ID).empty()); })});
}

/// A keep-the-page case: Delete pressed on a highlighted row, and while the confirmation box is open another
/// station removes records; Cancel then refills the page keeping it.
struct KeepPageCase {
    const char* name;
    int downs;                     ///< line downs before the Delete
    std::vector<std::size_t> gone; ///< indexes of the records the other station removes
    std::function<std::size_t(int)> firstIndex;
    std::function<int(int)> highlightedRow;
};

TEST_F(BrowseTest, ARefillThatKeepsThePageCopesWithRecordsRemovedElsewhere) {
    const int n = visibleRowCount();
    // Exactly two pages, so the page shown after Page Down is also the register's last and a lost
    // record cannot be made up from below.
    const auto count = static_cast<std::size_t>(2 * n);
    const std::size_t top = static_cast<std::size_t>(n); // the page shown: a page down from the first
    std::vector<std::size_t> fromTopDown;
    for (std::size_t i = top; i < count; ++i)
        fromTopDown.push_back(i);
    // With n = 9 the page holds indexes 9 to 17 and two Downs reach 11. If 11 is removed, 17
    // records remain and the last nine start at index 8, which is m - 1. If 9 to 17 all go, the
    // nine records left are shown from index 0 with the last one highlighted.
    const KeepPageCase cases[] = {
        {"nothing removed: the same page and highlight", 2, {}, [](int m) { return m; }, [](int) { return 3; }},
        // The page is read forward from its old top row; one record short, it is topped up above.
        {"the highlighted record removed: the last row",
         2,
         {top + 2},
         [](int m) { return m - 1; },
         [](int m) { return m; }},
        {"every record from the top row down removed: the register's last page", 2, fromTopDown,
         [](int m) { return m - m; }, [](int m) { return m; }},
    };
    for (const KeepPageCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        const auto list = grantees(static_cast<int>(count));
        makeRegister(list);
        std::vector<Step> steps = {waitFor(BY_ID), once([] { keyOnList(BY_ID, Qt::Key_PageDown); })};
        for (int i = 0; i < c.downs; ++i)
            steps.push_back(once([] { keyOnList(BY_ID, Qt::Key_Down); }));
        // Delete is pressed only to get the confirmation box: while it is open the other station
        // can change the register behind a page already shown.
        steps.push_back(once([] { keyOnList(BY_ID, Qt::Key_Delete); }));
        steps.push_back([&] {
            // Written out because waitFor refuses to finish while a box shows, and this step must
            // wait for exactly that.
            if (messageBox() == nullptr)
                return false;
            std::vector<std::string> ids;
            for (std::size_t i : c.gone)
                ids.push_back(list[i].id);
            asAnotherStation([&](files::FileInstance& station) { removeRecords(station, ids); });
            return true;
        });
        // Cancel keeps the browse from deleting anything itself, so the records missing afterwards
        // are those in gone.
        steps.push_back(answerBox("Confirm Delete", QMessageBox::Cancel));
        steps.push_back(once([&] {
            std::vector<std::string> left;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (std::find(c.gone.begin(), c.gone.end(), i) == c.gone.end())
                    left.push_back(list[i].id);
            const auto first = c.firstIndex(n);
            // top equals n, so first + top is one past a full page; the smaller value stops at the
            // end of the records left.
            std::vector<std::string> expected(left.begin() + static_cast<std::ptrdiff_t>(first),
                                              left.begin() +
                                                  static_cast<std::ptrdiff_t>(std::min(first + top, left.size())));
            EXPECT_EQ(rows(BY_ID), expected);
            EXPECT_EQ(highlighted(BY_ID), c.highlightedRow(n));
            EXPECT_TRUE(focused(BY_ID, "?LIST"));
        }));
        run(&BrowseByID, steps);
    }
}

// --- the thumb ------------------------------------------------------------------------------------------

/// The 100 stops of a register whose key runs from `low` to `high` (the shared key-stop procedures).
std::vector<std::string> stopsBetween(const std::string& low, const std::string& high, std::size_t size) {
    // Sets the range that the following calls of NextKeyStop step through, so it has to come
    // first.
    PrepareKeyStops(low, high, static_cast<std::int32_t>(size));
    std::vector<std::string> stops;
    for (int i = 0; i < 100; ++i) {
        std::string stop = NextKeyStop();
        stop.resize(size, ' ');
        stops.push_back(stop);
    }
    return stops;
}

/// Where the thumb stands for `key`: 0 for the first stop, i for the first stop i not less than it, 100 past
/// every stop.
int thumbFor(const std::vector<std::string>& stops, std::string key) {
    key.resize(stops.front().size(), ' ');
    // Stops count from 1 and the vector from 0: a key first reached by stops[49] stands at 50. The
    // first stop is the exception and gives 0 rather than 1.
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] >= key)
            return i == 0 ? 0 : static_cast<int>(i) + 1;
    return 100;
}

TEST_F(BrowseTest, TheThumbFollowsTheHighlightedKeyAndItsReleaseJumpsThere) {
    const auto list = grantees(200);
    makeRegister(list);
    const auto stops = stopsBetween(list.front().id, list.back().id, 3);
    std::string atFifty;
    // Finds the first code not less than stop 50; once atFifty is filled, the later codes are
    // passed over.
    for (const Grantee& g : list)
        if (atFifty.empty() && g.id >= stops[49].substr(0, 3))
            atFifty = g.id;
    std::vector<std::string> seen;
    run(&BrowseByID, {waitFor(BY_ID), once([] { EXPECT_EQ(listBar(BY_ID)->value(), 0); }),
                      once([] { releaseThumb(BY_ID, 50); }), once([&] {
                          EXPECT_EQ(highlightedText(BY_ID), atFifty);
                          EXPECT_EQ(highlighted(BY_ID), 1);
                          // The thumb is placed anew from the record found, which may lie past
                          // stop 50, so the value is computed and not assumed to be 50.
                          EXPECT_EQ(listBar(BY_ID)->value(), thumbFor(stops, atFifty));
                      }),
                      once([] { releaseThumb(BY_ID, 100); }), once([&] {
                          EXPECT_EQ(rows(BY_ID).back(), list.back().id);
                          EXPECT_EQ(highlightedText(BY_ID), list.back().id);
                          EXPECT_EQ(listBar(BY_ID)->value(), thumbFor(stops, list.back().id));
                      }),
                      once([] { releaseThumb(BY_ID, 1); }), once([&] {
                          EXPECT_EQ(rows(BY_ID).front(), list.front().id);
                          EXPECT_EQ(highlighted(BY_ID), 1);
                          // Released at 1, the thumb ends at 0, its place for the first record.
                          EXPECT_EQ(listBar(BY_ID)->value(), 0);
                      })});
}

// --- read errors ----------------------------------------------------------------------------------------

TEST_F(BrowseTest, AReadErrorWarnsAndClosesTheBrowse) {
    makeRegister(grantees(400));
    std::string text;
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          // Another program overwrites the register's later pages: the next read fails.
                          QFile file(QStringLiteral("GRANTEE.RFD"));
                          // ReadWrite keeps the existing contents; WriteOnly alone would truncate
                          // the file.
                          ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                          const qint64 size = file.size();
                          // Overwrites from the middle to the end in place, so the size stays the
                          // same and the first half is untouched.
                          file.seek(size / 2);
                          file.write(QByteArray(static_cast<int>(size - size / 2), '\x5A'));
                          // Closing flushes the buffered bytes to the file before the jump makes
                          // the browse read.
                          file.close();
                          // Pages the browse read already may still be cached: jump into the middle.
                          releaseThumb(BY_ID, 60);
                      }),
                      answerBox("Record Retrieval Error", QMessageBox::Ok, &text),
                      [] {
                          // The warning of the thumb stops' reads may follow the first one.
                          if (QMessageBox* box = messageBox()) {
                              // Dismiss it and look again: the step is done only when no box is
                              // left and the browse window is gone.
                              box->button(QMessageBox::Ok)->click();
                              return false;
                          }
                          return window(BY_ID) == nullptr;
                      },
                      once([&] {
                          // The error code between the two parts is not checked; only the fixed
                          // text around it is.
                          EXPECT_TRUE(text.starts_with("Error: ("));
                          EXPECT_TRUE(text.ends_with(") attempting to access a record from the GRANTEE file.  "
                                                     "Returning to previous window."));
                      })});
}

} // namespace
} // namespace kelvo::app
