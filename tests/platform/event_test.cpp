/*
 * Polls lists of events with a limit of 0 so that each wait shows what the one before it consumed.
 * Waits without a limit appear where the answer must come at once or from another thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/event.h"

namespace {

using platform::Event;
using platform::kWaitFailed;
using platform::kWaitTimedOut;
using platform::WaitForEvents;

TEST(Event, WaitReturnsTheLowestSignalledIndexAndConsumesOnlyIt) {
    Event a(false, false), b(false, false), c(false, false);
    Event* const events[] = {&a, &b, &c};
    c.Set();
    b.Set();
    EXPECT_EQ(WaitForEvents(events, 0), 1);
    EXPECT_EQ(WaitForEvents(events, 0), 2) << "c stayed signalled while b was taken";
    EXPECT_EQ(WaitForEvents(events, 0), kWaitTimedOut);
}

TEST(Event, ManualResetStaysSignalledUntilReset) {
    // The first argument selects manual reset, the second the initial state.
    Event manual(true, true);
    Event automatic(false, true);
    Event* const events[] = {&automatic, &manual};
    EXPECT_EQ(WaitForEvents(events, 0), 0);
    EXPECT_EQ(WaitForEvents(events, 0), 1);
    EXPECT_EQ(WaitForEvents(events, 0), 1);
    manual.Reset();
    EXPECT_EQ(WaitForEvents(events, 5), kWaitTimedOut);
}

TEST(Event, BadListsFailAtOnce) {
    Event a(false, true);
    Event* const withNull[] = {&a, nullptr};
    // The limit is endless on purpose: a list that was not checked before waiting would hang the
    // test here.
    EXPECT_EQ(WaitForEvents({}, platform::kWaitForever), kWaitFailed);
    EXPECT_EQ(WaitForEvents(withNull, platform::kWaitForever), kWaitFailed);
    EXPECT_TRUE(platform::WaitForEvent(a, 0)) << "the failed wait consumed nothing";
}

TEST(Event, SetOnAnotherThreadWakesAWaitWithoutLimit) {
    Event go(false, false), done(false, false);
    std::thread worker([&] {
        platform::WaitForEvent(go, platform::kWaitForever);
        done.Set();
    });
    // Set may run before the worker waits; the event stays signalled until a wait takes it, so
    // either order passes.
    go.Set();
    EXPECT_TRUE(platform::WaitForEvent(done, platform::kWaitForever));
    worker.join();
}

}  // namespace
