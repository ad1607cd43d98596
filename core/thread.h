#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "core/base.h"
#include "platform/thread.h"

// A worker thread that calls Run again and again until it is told to stop.
//
// The thread is created suspended and paused by the constructor; a derived
// constructor finishes its own members and then calls Resume, so Run never
// sees a half-built object. For the same reason a derived destructor calls
// Stop first: by the time ~CThread runs, the derived members are gone.
//
// Each Run does one unit of work and returns; a body that must wait blocks
// inside Run, so the stop flag is looked at between units of work.
class CThread : public CBase {
public:
    explicit CThread(platform::ThreadPriority priority);
    // Stops the thread as Stop does.
    ~CThread() override;
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // One unit of the worker's body; the base does nothing.
    virtual void Run();

    // Stops a thread this object still runs, then creates a new one,
    // suspended and paused, with the priority. False only when the system
    // could not create a thread; the object then has none.
    bool Start(platform::ThreadPriority priority);
    // Lets a paused thread run.
    void Resume();
    // Asks the thread to stop and waits until its current Run returns; a
    // thread never resumed returns without calling Run. A thread that ended
    // itself with Abandon is only waited for while it is still finishing
    // that last Run, so that nothing runs on the object once Stop returns.
    // The worker itself uses Abandon: on the worker, Stop only sets the flag.
    void Stop();
    // The way a body ends its own thread, without waiting: the thread leaves
    // after the current Run, and the object has no thread any more.
    void Abandon();

    bool HasThread() const;
    uint32_t ThreadId() const;
    bool IsPaused() const;
    bool IsPauseAcknowledged() const;
    bool IsStopRequested() const;

protected:
    // For a body that decides from inside Run that the loop is over.
    void RequestStop();

private:
    // The flags of one thread. The thread holds them as well as the object,
    // so once its stop flag is set the thread procedure never touches the
    // object again, even when the object is deleted under it.
    struct Flags {
        std::atomic<bool> paused{true};
        std::atomic<bool> pauseAcknowledged{false};
        std::atomic<bool> stopRequested{false};
    };

    static void ThreadProc(CThread* self, const std::shared_ptr<Flags>& flags);
    mutable std::mutex lock_;  // guards the members below against Abandon on the worker
    std::unique_ptr<platform::Thread> thread_;
    // A thread that left through Abandon and may still be inside its last Run.
    std::unique_ptr<platform::Thread> abandoned_;
    std::shared_ptr<Flags> flags_;
    uint32_t threadId_ = 0;
};
