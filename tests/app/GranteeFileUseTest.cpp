// Tests of the use count of the grantee file: on one thread the update form shares the browse's instance
// and leaving it keeps the instance open; on two threads each opens an instance of its own, and closing one
// leaves the other open and usable.
#include "EnsureFileOpenTestHarness.h"

#include "shell/GranteeFileUse.h"
#include "shell/ThreadValues.h"

#include "kelvo/runtime/Threads.h"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::app;
using namespace kelvo::app::testing::registers;

namespace {

const std::vector<Grantee> REGISTER = {{"A01", "Alder Fund"}, {"B01", "Brook Lane Trust"}};

/// The running thread's count and whether its instance is open, at one moment.
struct Hold {
    std::int32_t count = -1;
    bool open = false;
    friend bool operator==(const Hold&, const Hold&) = default;
};

std::ostream& operator<<(std::ostream& out, const Hold& hold) {
    return out << "{count " << hold.count << (hold.open ? ", open}" : ", closed}");
}

Hold now() {
    return {GranteeUseCount(), GRANTEE().isOpen()};
}

class GranteeFileUseTest : public ::testing::Test {
protected:
    GranteeFileUseTest() { createRegister(REGISTER); }

    WorkingFolder folder_;
    ScriptedRun run_;
};

TEST_F(GranteeFileUseTest, TheFormSharesTheBrowsesInstanceOnItsThread) {
    std::vector<Hold> seen;
    const files::FileInstance* opened = nullptr;
    bool sameInstance = false;
    const int code = run_.run(
        [&] {
            std::int32_t browseHeld = 0;
            std::int32_t formHeld = 0;
            seen.push_back(now());
            holdGranteeFile(browseHeld);
            opened = &GRANTEE();
            seen.push_back(now());
            holdGranteeFile(formHeld);
            sameInstance = opened == &GRANTEE();
            seen.push_back(now());
            releaseGranteeFile(formHeld);
            seen.push_back(now());
            // A second release by the same procedure must not take the browse's hold away.
            releaseGranteeFile(formHeld);
            seen.push_back(now());
            releaseGranteeFile(browseHeld);
            seen.push_back(now());
            EXPECT_EQ(browseHeld, 0);
        },
        {});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(sameInstance);
    EXPECT_EQ(seen, (std::vector<Hold>{{0, false}, {1, true}, {2, true}, {1, true}, {1, true}, {0, false}}));
}

// Two browses, each on a thread of its own: A holds the file and waits in a box; meanwhile B opens its own
// instance, uses it and lets it go; then A, still open, reads its instance.
struct TwoThreads {
    const files::FileInstance* instanceOfA = nullptr;
    Hold bHolding;
    bool bHasItsOwnInstance = false;
    Hold bAfterRelease;
    bool aOpenAfterB = false;
    std::size_t aReadAfterB = 0;
    Hold aAfterRelease;
    Hold mainThread;
};
TwoThreads twoThreads;

void browseB() {
    std::int32_t held = 0;
    holdGranteeFile(held);
    twoThreads.bHolding = now();
    twoThreads.bHasItsOwnInstance = &GRANTEE() != twoThreads.instanceOfA && registerContents(&GRANTEE()).size() == 2;
    releaseGranteeFile(held);
    twoThreads.bAfterRelease = now();
    twoThreads.aOpenAfterB = twoThreads.instanceOfA->isOpen();
}

void browseA() {
    std::int32_t held = 0;
    holdGranteeFile(held);
    twoThreads.instanceOfA = &GRANTEE();
    EXPECT_NE(rt::STARTprocedure(&browseB, 25000), 0);
    static_cast<void>(rt::MESSAGE("A holds the file", "A"));
    twoThreads.aReadAfterB = registerContents(&GRANTEE()).size();
    releaseGranteeFile(held);
    twoThreads.aAfterRelease = now();
}

TEST_F(GranteeFileUseTest, ClosingOneThreadsInstanceLeavesTheOtherOpen) {
    const int code = run_.run(
        [] {
            EXPECT_NE(rt::STARTprocedure(&browseA, 25000), 0);
            static_cast<void>(rt::MESSAGE("the frame waits", "Main"));
            twoThreads.mainThread = now();
        },
        {{"A"}, {"Main"}});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(run_.problems.empty()) << run_.problems.front();
    EXPECT_EQ(twoThreads.bHolding, (Hold{1, true}));
    EXPECT_TRUE(twoThreads.bHasItsOwnInstance);
    EXPECT_EQ(twoThreads.bAfterRelease, (Hold{0, false}));
    EXPECT_TRUE(twoThreads.aOpenAfterB);
    EXPECT_EQ(twoThreads.aReadAfterB, 2u);
    EXPECT_EQ(twoThreads.aAfterRelease, (Hold{0, false}));
    EXPECT_EQ(twoThreads.mainThread, (Hold{0, false}));
}

} // namespace
