// How the browse reads the register: the reads of each user action share one read transaction, and no
// transaction is left open while the browse waits for the user, so another station commits at once.
// SQLite's trace hook counts the BEGIN statements of the program's connections.
#include "BeginCounter.h"
#include "BrowseHarness.h"

#include "browse/Browse.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kelvo::app {
namespace {

using namespace kelvo::app::testing::browse;

/// A user action on the browse by ID.
struct ActionCase {
    const char* name;
    std::function<void()> act;
};

TEST_F(BrowseTest, EachActionReadsInOneTransactionAndLeavesNoneOpenWhileWaiting) {
    makeRegister(grantees(4 * visibleRowCount()));
    const ActionCase actions[] = {
        {"page down", [] { keyOnList(BY_ID, Qt::Key_PageDown); }},
        {"a line up from the top of the page", [] { keyOnList(BY_ID, Qt::Key_Up); }},
        {"to the bottom", [] { keyOnList(BY_ID, Qt::Key_End); }},
        {"a thumb jump", [] { releaseThumb(BY_ID, 50); }},
        {"a full refresh", [] { resizeWindow(BY_ID); }},
    };
    const kelvo::testing::BeginCounter begins;
    std::vector<Step> steps = {waitFor(BY_ID)};
    int before = 0;
    int commits = 0;
    for (const ActionCase& action : actions) {
        steps.push_back(once([&] {
            before = begins.count();
            action.act();
        }));
        steps.push_back(once([&] {
            SCOPED_TRACE(action.name);
            EXPECT_EQ(begins.count() - before, 1);
            // The browse waits for the next event now: another station's write commits without waiting.
            asAnotherStation([&](files::FileInstance& station) {
                files::GETfileptr(station, 1);
                station.setMemo("Changed " + std::to_string(++commits));
                files::LOGOUTfiles(0, station);
                files::PUTfile(station);
                files::COMMIT();
                EXPECT_EQ(files::ERRCODE(), 0) << files::FILEERROR();
            });
        }));
    }
    run(&BrowseByID, steps);
    EXPECT_EQ(commits, 5);
}

} // namespace
} // namespace kelvo::app
