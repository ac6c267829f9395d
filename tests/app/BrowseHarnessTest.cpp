// The browse tests' harness itself: a step that fails ends its run at once, even with a message box open,
// and the steps after it are not tried.
#include "BrowseHarness.h"

#include "browse/Browse.h"

#include <gtest/gtest-spi.h>

namespace kelvo::app::testing::browse {
namespace {

TEST_F(BrowseTest, AStepThatNeverCompletesEndsTheRunAtOnceWithABoxOpen) {
    makeRegister(grantees(10));
    bool laterStepRan = false;
    EXPECT_NONFATAL_FAILURE(run(&BrowseByID, {waitFor(BY_ID), once([] { clickButton(BY_ID, "?DELETE"); }),
                                              waitFor("No such window"), once([&] { laterStepRan = true; })}),
                            "step 2 never completed");
    EXPECT_FALSE(laterStepRan);
}

} // namespace
} // namespace kelvo::app::testing::browse
