// The fiber scheduler on its own, without Qt: threads switch only where they wait, run in turn, keep their
// per-thread instances apart and release them at their end or when unwound, and never let an exception out.
#include "threads/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo::rt {
namespace {

/// A scheduler whose dispatch requests are counted instead of queued in an event loop.
struct Harness {
    int requests = 0;
    std::vector<std::string> faults;
    // Declared last so that it is destroyed first: its callbacks write to requests and faults
    // through this. For the same reason a Harness must stay where it was built, as a copy's
    // callbacks would still point at the original.
    Scheduler scheduler{
        [this] { ++requests; },
        [this](int thread, const std::string& what) { faults.push_back(std::to_string(thread) + ": " + what); }};
};

/// Counts its live instances, to see per-thread data created and released.
struct Tracked {
    // Shared by all tests of the binary, so a test that checks it sets it to 0 first.
    static inline int alive = 0;
    int value = 0;
    Tracked() { ++alive; }
    ~Tracked() { --alive; }
};

void* createTracked() {
    return new Tracked();
}
void destroyTracked(void* p) {
    delete static_cast<Tracked*>(p);
}
// Only the address serves as the key; the value is not read.
const int trackedKey = 0;

// The first call in a thread creates its object through createTracked; later calls in the same
// thread give back that object. The result belongs to the scheduler, which releases it through
// destroyTracked.
Tracked& tracked(Scheduler& s) {
    return *static_cast<Tracked*>(s.instance(&trackedKey, &createTracked, &destroyTracked));
}

TEST(Scheduler, SwitchesOnlyWhereAThreadWaits) {
    Harness h;
    std::vector<std::string> log;
    // The last two arguments are the stack size asked for in bytes and the highest number of
    // threads allowed at once.
    const int a = h.scheduler.start(
        [&] {
            log.push_back("a1");
            log.push_back("a2");
            h.scheduler.wait();
            log.push_back("a3");
        },
        1000, 8);
    const int b = h.scheduler.start(
        [&] {
            log.push_back("b1");
            h.scheduler.wait();
            log.push_back("b2");
        },
        1000, 8);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_TRUE(log.empty()) << "a started thread first runs from the main stack";
    // One dispatch runs both threads up to their waits: a logs a1 and a2 without a break, then b
    // logs b1.
    h.scheduler.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_FALSE(h.scheduler.hasRunnable());

    // b is made runnable before a, yet a3 is expected ahead of b2, so the order of these two calls
    // does not decide who runs first.
    h.scheduler.makeRunnable(b);
    h.scheduler.makeRunnable(a);
    h.scheduler.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b1", "a3", "b2"})) << "runnable threads run in turn";
    EXPECT_EQ(h.scheduler.count(), 0);
}

TEST(Scheduler, PerThreadInstancesStayApartAndEndWithTheirThread) {
    Harness h;
    Tracked::alive = 0;
    int seenByA = -1;
    const int a = h.scheduler.start(
        [&] {
            tracked(h.scheduler).value = 1;
            h.scheduler.wait();
            // Reads 1 only if b, which has stored 2 in the meantime, wrote to an object of its
            // own.
            seenByA = tracked(h.scheduler).value;
        },
        1000, 8);
    const int b = h.scheduler.start(
        [&] {
            EXPECT_EQ(tracked(h.scheduler).value, 0) << "a thread's first use is value-initialised";
            tracked(h.scheduler).value = 2;
            h.scheduler.wait();
        },
        1000, 8);
    h.scheduler.dispatch();
    EXPECT_EQ(Tracked::alive, 2);
    h.scheduler.makeRunnable(a);
    h.scheduler.dispatch();
    EXPECT_EQ(seenByA, 1);
    EXPECT_EQ(Tracked::alive, 1) << "a's instance is released when a ends";
    EXPECT_TRUE(h.scheduler.exists(b));
    // b is still waiting here and never gets past its wait, so its instance can only go by
    // unwinding.
    h.scheduler.unwindAll();
    EXPECT_EQ(Tracked::alive, 0) << "unwinding a waiting thread releases its instance";
}

TEST(Scheduler, UnwindingRunsTheDestructorsOnAWaitingStack) {
    Harness h;
    bool destroyed = false;
    bool endRan = false;
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    };
    static_cast<void>(h.scheduler.start(
        [&] {
            // Lives on the thread's own stack, so the flag turns true only when that stack is
            // unwound or the body returns.
            Guard guard{&destroyed};
            h.scheduler.wait();
            ADD_FAILURE() << "a thread being unwound does not go on";
        },
        1000, 8, [&] { endRan = true; }));
    h.scheduler.dispatch();
    EXPECT_FALSE(destroyed);
    h.scheduler.unwindAll();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(endRan);
    EXPECT_EQ(h.scheduler.count(), 0);
}

TEST(Scheduler, UnwindingEndsAThreadThatNeverRanWithoutRunningIt) {
    Harness h;
    bool bodyRan = false;
    bool endRan = false;
    static_cast<void>(h.scheduler.start([&] { bodyRan = true; }, 1000, 8, [&] { endRan = true; }));
    // There was no dispatch before this, so the thread has not started; neither its body nor its
    // end callback may run, but it must still leave the count.
    h.scheduler.unwindAll();
    EXPECT_FALSE(bodyRan);
    EXPECT_FALSE(endRan);
    EXPECT_EQ(h.scheduler.count(), 0);
    EXPECT_TRUE(h.faults.empty());
}

TEST(Scheduler, RefusesThreadsBeyondItsLimitAndReusesNumbers) {
    Harness h;
    // With a limit of 2, the numbers handed out are 1 and 2, and the third start returns 0 for
    // refused.
    const int first = h.scheduler.start([] {}, 1000, 2);
    const int second = h.scheduler.start([] {}, 1000, 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(h.scheduler.start([] {}, 1000, 2), 0);
    h.scheduler.dispatch();
    EXPECT_EQ(h.scheduler.start([] {}, 1000, 2), 1) << "an ended thread's number is free again";
    // Lets the last thread finish before the scheduler is destroyed.
    h.scheduler.dispatch();
}

TEST(Scheduler, AnExceptionEndsItsThreadAndIsReported) {
    Harness h;
    bool otherRan = false;
    // Started ahead of the harmless thread, so otherRan also shows that dispatch carries on after
    // a fault.
    const int thrower = h.scheduler.start([] { throw std::runtime_error("broken"); }, 1000, 8);
    static_cast<void>(h.scheduler.start([&] { otherRan = true; }, 1000, 8));
    h.scheduler.dispatch();
    ASSERT_EQ(h.faults.size(), 1u);
    EXPECT_EQ(h.faults[0], std::to_string(thrower) + ": broken");
    EXPECT_TRUE(otherRan);
    EXPECT_EQ(h.scheduler.count(), 0);
}

TEST(Scheduler, AnExceptionFromTheEndOfAThreadIsReportedWhetherItReturnsOrIsUnwound) {
    // In the first round the body returns and its end callback throws inside dispatch. In the
    // second the body stops at its wait, and the callback throws inside unwindAll. Both must
    // report exactly one fault, such as "1: end broken".
    for (const bool unwind : {false, true}) {
        Harness h;
        Tracked::alive = 0;
        const int number = h.scheduler.start(
            [&] {
                tracked(h.scheduler).value = 1;
                if (unwind)
                    h.scheduler.wait();
            },
            1000, 8, [] { throw std::runtime_error("end broken"); });
        h.scheduler.dispatch();
        if (unwind)
            h.scheduler.unwindAll();
        ASSERT_EQ(h.faults.size(), 1u) << "unwound " << unwind;
        EXPECT_EQ(h.faults[0], std::to_string(number) + ": end broken");
        EXPECT_EQ(Tracked::alive, 0) << "the thread's data is released all the same; unwound " << unwind;
        EXPECT_EQ(h.scheduler.count(), 0);
    }
}

TEST(Scheduler, GivesEveryThreadAStackOfAtLeastTheMinimum) {
    Harness h;
    bool deep = false;
    // 200 KiB of locals: more than the 25,000 bytes asked for, within the minimum the scheduler gives.
    static_cast<void>(h.scheduler.start(
        [&] {
            // volatile keeps the compiler from dropping the writes, so both ends of the 204,800
            // bytes are really touched on the thread's stack.
            volatile char big[200 * 1024];
            big[0] = 1;
            big[sizeof(big) - 1] = 1;
            deep = big[0] + big[sizeof(big) - 1] == 2;
        },
        25000, 8));
    h.scheduler.dispatch();
    EXPECT_TRUE(deep);
}

} // namespace
} // namespace kelvo::rt
