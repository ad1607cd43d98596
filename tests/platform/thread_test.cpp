/*
 * Checks threads that are created suspended: the body waits for Resume, runs once, and is skipped
 * if the thread is destroyed first. The priority test reads the kernel's own record of the thread
 * under /proc, so it depends on Linux.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/event.h"
#include "platform/thread.h"

namespace {

using platform::CreateSuspendedThread;
using platform::ThreadPriority;

TEST(SuspendedThread, BodyRunsOnlyAfterResume) {
    std::atomic<int> runs{0};
    platform::Event done(true, false);
    auto thread = CreateSuspendedThread(
        [&] {
            ++runs;
            done.Set();
        },
        ThreadPriority::Normal);
    ASSERT_TRUE(thread);
    EXPECT_NE(thread->Id(), 0u);
    // Waiting 20 ms gives a body that started too early time to show itself.
    EXPECT_FALSE(platform::WaitForEvent(done, 20));
    EXPECT_EQ(runs.load(), 0);
    thread->Resume();
    // A second Resume must be harmless, and the run count below proves it did not start the body
    // again.
    thread->Resume();
    EXPECT_TRUE(thread->Join());
    EXPECT_FALSE(thread->Join());
    EXPECT_EQ(runs.load(), 1);
}

TEST(SuspendedThread, NeverResumedThreadEndsWithoutItsBody) {
    std::atomic<int> runs{0};
    CreateSuspendedThread([&] { ++runs; }, ThreadPriority::Normal).reset();
    EXPECT_EQ(runs.load(), 0);
}

// The nice value of one thread, field 19 of its /proc stat line.
int NiceValueOf(uint32_t tid) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The command name in parentheses may hold spaces; count from its end.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // The text now starts at field 3, so the seventeenth read leaves field 19 in the string.
    for (int i = 3; i <= 19; ++i) fields >> field;
    return std::stoi(field);
}

TEST(SuspendedThread, IdlePriorityIsTheLowestNiceValue) {
    platform::Event release(true, false);
    auto thread = CreateSuspendedThread(
        [&] { platform::WaitForEvent(release, platform::kWaitForever); }, ThreadPriority::Idle);
    ASSERT_TRUE(thread);
    // Read before Resume, so the priority must already apply while the thread is suspended.
    EXPECT_EQ(NiceValueOf(thread->Id()), 19);
    thread->Resume();
    release.Set();
    thread->Join();
}

}  // namespace
