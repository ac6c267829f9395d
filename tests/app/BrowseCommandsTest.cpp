// Tests of the commands of a browse: on an empty list only Insert acts (keys and the right-click menu); an
// insert or change made through the update form lands the record where its key places it on the page, a
// cancelled one leaves the page as it was; and a deleted row leaves the page with the next record in its
// place. Each runs the real program through BrowseHarness.h.
#include "BrowseHarness.h"

#include "browse/Browse.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kelvo::app {
namespace {

using namespace kelvo::app::testing::browse;

// --- list keys and the right-click menu -----------------------------------------------------------------

TEST_F(BrowseTest, OnAnEmptyListOnlyInsertActs) {
    makeRegister({});
    run(&BrowseByID, {waitFor(BY_ID), once([] { keyOnList(BY_ID, Qt::Key_Delete); }),
                      once([] { keyOnList(BY_ID, Qt::Key_Return, Qt::ControlModifier); }), once([] {
                          // Checked in a step of its own after both keys: neither Delete nor
                          // Ctrl+Return may have brought up a box or the insert form.
                          EXPECT_EQ(messageBox(), nullptr);
                          EXPECT_EQ(window(ADD_CAPTION), nullptr);
                          rightClickList(BY_ID);
                      }),
                      [] {
                          QMenu* menu = popupMenu();
                          // This step is written without once() because the menu may not be up
                          // yet: it answers false until there is one and true after triggering an
                          // entry.
                          if (menu == nullptr)
                              return false;
                          const QList<QAction*> items = menu->actions();
                          EXPECT_EQ(items.size(), 3);
                          EXPECT_TRUE(items.value(0)->isEnabled());
                          EXPECT_FALSE(items.value(1)->isEnabled());
                          EXPECT_FALSE(items.value(2)->isEnabled());
                          // The first entry is the one left enabled, and triggering it must open
                          // the insert form that the next step waits for.
                          items.value(0)->trigger();
                          return true;
                      },
                      waitFor(ADD_CAPTION), once([] {
                          EXPECT_TRUE(focused(ADD_CAPTION, "?GID:GRANTEE_ID"));
                          qobject_cast<QAbstractButton*>(control(ADD_CAPTION, "?CANCEL"))->click();
                      }),
                      waitFor(BY_ID), once([] {
                          // The cancelled insert must not leave a row behind, and without a row
                          // Change and Delete stay disabled.
                          EXPECT_TRUE(rows(BY_ID).empty());
                          EXPECT_FALSE(enabled(BY_ID, "?CHANGE"));
                          EXPECT_FALSE(enabled(BY_ID, "?DELETE"));
                      })});
}

// --- insert and change from the browse ------------------------------------------------------------------

TEST_F(BrowseTest, AnInsertedRecordIsHighlightedOnThePageThatEndsTheRegister) {
    const int n = visibleRowCount();
    makeRegister(grantees(30));
    run(&BrowseByID, {waitFor(BY_ID), once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION), once([] {
                          EXPECT_EQ(textOf(ADD_CAPTION, "?GID:GRANTEE_ID"), "");
                          // "zzb" sorts after codes such as "ABD" whether or not case counts, so
                          // the new record becomes the last one. The list is expected to show it
                          // in lower case, as typed.
                          retype(ADD_CAPTION, "?GID:GRANTEE_ID", "zzb");
                          retype(ADD_CAPTION, "?GID:GRANTEE", "Zed Grantee");
                          clickButton(ADD_CAPTION, "?OK");
                      }),
                      waitFor(BY_ID), once([n] {
                          EXPECT_EQ(window(ADD_CAPTION), nullptr);
                          EXPECT_EQ(rows(BY_ID).back(), "zzb");
                          // Rows count from 1, and the page is filled backwards from the new last
                          // record. With 10 visible rows it would stand in row 10, not at the top.
                          EXPECT_EQ(highlighted(BY_ID), n);
                          EXPECT_TRUE(focused(BY_ID, "?LIST"));
                          // The insert left the address blank, so an empty field shows that the
                          // details beside the list follow the new record rather than the row
                          // highlighted before.
                          EXPECT_EQ(textOf(BY_ID, "?GID:ADDR1"), "");
                      })});
}

TEST_F(BrowseTest, ACancelledInsertLeavesThePageAndItsHighlightedRow) {
    const int n = visibleRowCount();
    const std::vector<Grantee> list = grantees(30);
    // Kept in a local because the last step compares the page with it by reference while run() is
    // executing.
    makeRegister(list);
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          // Two steps down from row 1 reach row 3, code AAC, so that a page merely
                          // reset to its first row would be noticed.
                          keyOnList(BY_ID, Qt::Key_Down);
                          keyOnList(BY_ID, Qt::Key_Down);
                      }),
                      once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION),
                      once([] { clickButton(ADD_CAPTION, "?CANCEL"); }), waitFor(BY_ID), once([n, &list] {
                          // The page is read again from its first row, and the third row stays highlighted
                          // with its record shown, not the blank record of the insert.
                          EXPECT_EQ(rows(BY_ID), codes(list, 0, static_cast<std::size_t>(n)));
                          EXPECT_EQ(highlighted(BY_ID), 3);
                          EXPECT_EQ(highlightedText(BY_ID), "AAC");
                          EXPECT_EQ(textOf(BY_ID, "?GID:ADDR1"), "Street AAC");
                          EXPECT_EQ(textOf(BY_ID, "?GID:COMMENTS"), "About AAC");
                      })});
}

TEST_F(BrowseTest, AChangedNameMovesTheRecordToItsNewPlaceInTheBrowseByName) {
    const int n = visibleRowCount();
    // The names are not in the order of the codes: ABD comes first by name, while AAC is the third
    // row by code. A browse sorted by the wrong key would open a different record here.
    makeRegister(grantees(30));
    // The first row of the browse by name is "Name AA", code ABD.
    const char* caption = "Record will be Changed  (ABD)";
    run(&BrowseByGrantee, {waitFor(BY_GRANTEE), once([] {
                               QWidget* viewport = listView(BY_GRANTEE)->viewport();
                               // The position is in viewport coordinates, 5 pixels down and so
                               // inside the first row. The event goes to the viewport because that
                               // is the widget through which a Qt item view receives its mouse
                               // events.
                               QMouseEvent dbl(QEvent::MouseButtonDblClick, QPoint(10, 5),
                                               viewport->mapToGlobal(QPoint(10, 5)), Qt::LeftButton, Qt::LeftButton,
                                               Qt::NoModifier);
                               QApplication::sendEvent(viewport, &dbl);
                           }),
                           waitFor(caption), once([caption] {
                               // Confirms that the double click opened the expected record before
                               // anything in it is overwritten.
                               EXPECT_EQ(textOf(caption, "?GID:GRANTEE"), "Name AA");
                               EXPECT_EQ(textOf(caption, "?GID:ADDR1"), "Street ABD");
                               retype(caption, "?GID:GRANTEE", "Zulu");
                               // The code is changed together with the name, so UpdateGrantee must
                               // find the stored record by its position and not by the code now in
                               // the buffer.
                               retype(caption, "?GID:GRANTEE_ID", "QQQ");
                               clickButton(caption, "?OK");
                           }),
                           waitFor(BY_GRANTEE), once([n] {
                               EXPECT_EQ(highlightedText(BY_GRANTEE), "Zulu");
                               EXPECT_EQ(highlightedText(BY_GRANTEE, 1), "QQQ");
                               // "Zulu" sorts after every "Name ..", so the record moves from the
                               // first place to the last and ends the page in row n.
                               EXPECT_EQ(highlighted(BY_GRANTEE), n);
                               // A fixed name, unlike the row number above: it holds for 30
                               // records and the present page height. Changing either the
                               // register's size or the number of visible rows changes which name
                               // comes first.
                               EXPECT_EQ(rows(BY_GRANTEE).front(), "Name AW");
                           })});
}

TEST_F(BrowseTest, AChangeConfirmedWithoutEditsBringsTheRecordToTheTop) {
    makeRegister(grantees(30));
    const char* caption = "Record will be Changed  (AAC)";
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          keyOnList(BY_ID, Qt::Key_Down);
                          keyOnList(BY_ID, Qt::Key_Down);
                      }),
                      once([] { keyOnList(BY_ID, Qt::Key_Return, Qt::ControlModifier); }), waitFor(caption),
                      once([caption] { clickButton(caption, "?OK"); }), waitFor(BY_ID), once([] {
                          // A confirmed change reads the page from the record itself, so AAC goes
                          // from row 3 to row 1, whereas a cancelled insert leaves it in row 3. It
                          // can stand at the top because enough records follow it to fill the
                          // page.
                          EXPECT_EQ(rows(BY_ID).front(), "AAC");
                          EXPECT_EQ(highlighted(BY_ID), 1);
                      })});
}

// --- delete ---------------------------------------------------------------------------------------------

/// A delete case: a register of `records(N)` grantees, keys on the list, Delete confirmed with OK; then the
/// codes of the page and the highlighted row.
struct DeleteCase {
    const char* name;
    // The row-dependent members are functions of the visible row count, which is known only at run
    // time; `deleted` is a plain number because the table is built after that count.
    std::function<int(int)> records;
    std::function<std::vector<Qt::Key>(int)> keys;
    std::size_t deleted;                        ///< index of the record deleted
    std::function<std::size_t(int)> firstIndex; ///< in the register without it
    // Counted from 1; 0 means that no row is highlighted, as on an empty list.
    std::function<int(int)> highlightedRow;
};

TEST_F(BrowseTest, ADeletedRowLeavesThePageAndTheNextRecordTakesItsPlace) {
    const int n = visibleRowCount();
    const auto un = static_cast<std::size_t>(n);
    // With 10 visible rows, the first case deletes index 2 of 20 and the following record moves up
    // into row 3. Deleting row 10 refills the page from below but puts the highlight on row 9. In
    // the third case PageDown leads to index 10, and the page still starts at index 10 afterwards.
    const DeleteCase cases[] = {
        {"a middle row while the register continues", [](int m) { return 2 * m; },
         [](int) { return repeat(Qt::Key_Down, 2); }, 2, [](int) { return 0; }, [](int) { return 3; }},
        {"the last row of the page", [](int m) { return 2 * m; }, [](int m) { return repeat(Qt::Key_Down, m - 1); },
         un - 1, [](int) { return 0; }, [](int m) { return m - 1; }},
        {"the first row of a later page", [](int m) { return 3 * m; },
         [](int) { return std::vector<Qt::Key>{Qt::Key_PageDown}; }, un, [](int m) { return m; },
         [](int) { return 1; }},
        {"a row of the register's last page", [](int m) { return m + 4; },
         [](int) {
             // With 10 visible rows there are 14 records and the page shows indices 4 to 13, so
             // two steps up from the end reach index 11 in row 8. With 13 records left the page
             // starts at index 3, which puts the next record in row 9.
             return std::vector<Qt::Key>{Qt::Key_End, Qt::Key_Up, Qt::Key_Up};
         },
         un + 1, [](int) { return 3; }, [](int m) { return m - 1; }},
        {"the register's last record", [](int m) { return m + 4; },
         [](int) { return std::vector<Qt::Key>{Qt::Key_End}; }, un + 3, [](int) { return 3; }, [](int m) { return m; }},
        {"the register's only record", [](int) { return 1; }, [](int) { return std::vector<Qt::Key>{}; }, 0,
         [](int) { return 0; }, [](int) { return 0; }},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty current folder, so a register of another size from the case
        // before cannot mix with its own.
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        auto list = grantees(c.records(n));
        makeRegister(list);
        std::vector<Step> steps = {waitFor(BY_ID)};
        // One step for each key, so the program can handle a key before the next arrives. The key
        // is captured by value because the loop variable is gone when the step runs.
        for (Qt::Key key : c.keys(n))
            steps.push_back(once([key] { keyOnList(BY_ID, key); }));
        steps.push_back(once([] { clickButton(BY_ID, "?DELETE"); }));
        steps.push_back(answerBox("Confirm Delete", QMessageBox::Ok));
        steps.push_back(waitFor(BY_ID));
        steps.push_back(once([&] {
            // Only the expected list is shortened here; the register itself was changed by the
            // program. From here on `firstIndex` counts in a list without the deleted record.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(c.deleted));
            // The minimum matters for the only-record case, where nothing is left; the other cases
            // keep at least a full page.
            EXPECT_EQ(rows(BY_ID), codes(list, c.firstIndex(n), std::min(un, list.size())));
            EXPECT_EQ(highlighted(BY_ID), c.highlightedRow(n));
            // Deleting the only record must disable both the button and the code field, while the
            // focus still returns to the list.
            EXPECT_EQ(enabled(BY_ID, "?DELETE"), !list.empty());
            EXPECT_EQ(enabled(BY_ID, "?GID:GRANTEE_ID"), !list.empty());
            EXPECT_TRUE(focused(BY_ID, "?LIST"));
        }));
        run(&BrowseByID, steps);
    }
}

} // namespace
} // namespace kelvo::app
