#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/critical_section.h"
#include "core/event.h"
#include "core/thread.h"

namespace {

using platform::kWaitForever;
using platform::ThreadPriority;

// Counts its units of work and signals the first one.
class CountingThread : public CThread {
public:
    explicit CountingThread(std::atomic<int>* totalRuns = nullptr)
        : CThread(ThreadPriority::Normal), totalRuns_(totalRuns) {
        firstRun.Create(true, false);
    }
    ~CountingThread() override { Stop(); }

    void Run() override {
        if (++inRun > 1) overlapped = true;
        ++runs;
        if (totalRuns_) ++*totalRuns_;
        firstRun.Set();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        --inRun;
    }

    std::atomic<int> runs{0};
    std::atomic<int> inRun{0};
    std::atomic<bool> overlapped{false};
    CEvent firstRun;

private:
    std::atomic<int>* totalRuns_;
};

TEST(CThread, NeverResumedThreadNeverRuns) {
    std::atomic<int> runs{0};
    auto* thread = new CountingThread(&runs);
    EXPECT_TRUE(thread->HasThread());
    EXPECT_TRUE(thread->IsPaused());
    EXPECT_NE(thread->ThreadId(), 0u);
    EXPECT_FALSE(thread->firstRun.Wait(10));
    // The destructor lets the thread go with the stop flag already set.
    delete thread;
    EXPECT_EQ(runs.load(), 0);
}

TEST(CThread, StopWaitsForTheCurrentRunAndStartWaitsForTheOldThread) {
    CountingThread thread;
    thread.Resume();
    ASSERT_TRUE(thread.firstRun.Wait(kWaitForever));
    const uint32_t firstId = thread.ThreadId();

    // Start on a running object: the old thread is gone before the new one
    // exists, and the new one waits paused.
    ASSERT_TRUE(thread.Start(ThreadPriority::Normal));
    EXPECT_EQ(thread.inRun.load(), 0);
    EXPECT_NE(thread.ThreadId(), firstId);
    EXPECT_TRUE(thread.IsPaused());
    const int runsBefore = thread.runs.load();
    thread.firstRun.Reset();
    thread.Resume();
    ASSERT_TRUE(thread.firstRun.Wait(kWaitForever));

    thread.Stop();
    EXPECT_FALSE(thread.HasThread());
    EXPECT_TRUE(thread.IsStopRequested());
    EXPECT_EQ(thread.inRun.load(), 0);
    const int runsAfterStop = thread.runs.load();
    EXPECT_GT(runsAfterStop, runsBefore);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(thread.runs.load(), runsAfterStop) << "nothing runs after Stop";
    EXPECT_FALSE(thread.overlapped.load());
    thread.Stop();  // a second Stop does nothing
}

// Ends itself from its first Run and then waits in that Run until released,
// touching its members afterwards.
class AbandoningThread : public CThread {
public:
    AbandoningThread() : CThread(ThreadPriority::Normal) {
        abandoned.Create(true, false);
        release.Create(true, false);
        destroying.Create(true, false);
        Resume();
    }
    ~AbandoningThread() override {
        destroying.Set();
        Stop();
    }

    void Run() override {
        ++runs;
        Abandon();
        abandoned.Set();
        release.Wait(kWaitForever);
        ++afterRelease;
    }

    std::atomic<int> runs{0};
    std::atomic<int> afterRelease{0};
    CEvent abandoned, release, destroying;
};

TEST(CThread, StopAfterAbandonReturnsAtOnce) {
    AbandoningThread thread;
    ASSERT_TRUE(thread.abandoned.Wait(kWaitForever));
    EXPECT_FALSE(thread.HasThread());
    EXPECT_TRUE(thread.IsStopRequested());
    thread.release.Set();
    thread.Stop();
    thread.Stop();
    EXPECT_EQ(thread.runs.load(), 1) << "the procedure left after the Run that abandoned it";
    EXPECT_EQ(thread.afterRelease.load(), 1);
}

TEST(CThread, DestroyingWaitsForAnAbandonedThreadStillInItsRun) {
    auto* thread = new AbandoningThread;
    ASSERT_TRUE(thread->abandoned.Wait(kWaitForever));
    CEvent* const destroying[] = {&thread->destroying};
    CEvent& release = thread->release;
    std::thread deleter([thread] { delete thread; });
    // Once the destructor has begun, let the Run go on: it still touches the
    // object, which must be alive (AddressSanitizer reports it otherwise).
    ASSERT_EQ(CEvent::WaitAny(destroying, kWaitForever), 0);
    release.Set();
    deleter.join();
}

// A body that decides on its own that the loop is over.
class SelfStoppingThread : public CThread {
public:
    SelfStoppingThread() : CThread(ThreadPriority::BelowNormal) {
        ran.Create(true, false);
        Resume();
    }
    ~SelfStoppingThread() override { Stop(); }
    void Run() override {
        ++runs;
        RequestStop();
        ran.Set();
    }
    std::atomic<int> runs{0};
    CEvent ran;
};

TEST(CThread, OwnerStillReapsAThreadThatStoppedItself) {
    SelfStoppingThread thread;
    ASSERT_TRUE(thread.ran.Wait(kWaitForever));
    EXPECT_TRUE(thread.IsStopRequested());
    EXPECT_TRUE(thread.HasThread()) << "the body's own stop leaves the thread to its owner";
    thread.Stop();
    EXPECT_FALSE(thread.HasThread());
    EXPECT_EQ(thread.runs.load(), 1);
}

TEST(CriticalSection, ExcludesOtherThreadsAndNestsOnOne) {
    CCriticalSection lock;
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            lock.Lock();
            lock.Lock();  // re-entrant on the holding thread
            ++counter;
            lock.Unlock();
            lock.Unlock();
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 40000);

    CCriticalSectionDummy dummy;
    CCriticalSectionBase& base = dummy;
    base.Lock();
    base.Lock();
    base.Unlock();
    base.Unlock();
    base.Unlock();  // unbalanced: still nothing happens
}

TEST(CEvent, WaitsFailWithoutAnEvent) {
    CEvent none;
    CEvent set;
    set.Create(false, true);
    EXPECT_FALSE(none.Wait(0));
    none.Set();
    EXPECT_FALSE(none.IsCreated());
    CEvent* const list[] = {&set, &none};
    EXPECT_EQ(CEvent::WaitAny(list, 0), platform::kWaitFailed);
    CEvent* const good[] = {&none, &set};
    none.Create(false, false);
    EXPECT_EQ(CEvent::WaitAny(good, 0), 1);
    EXPECT_EQ(CEvent::WaitAny(good, 0), platform::kWaitTimedOut);
}

}  // namespace
