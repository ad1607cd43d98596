/*
 * Provides threads that start suspended, built on pthreads. CreateSuspendedThread returns once the
 * new thread has published its id; the thread then waits in ThreadEntry until Resume or the
 * destructor sets resumed. Owner and thread each hold a reference to one SharedState, whose lock
 * guards the flags and the handover of id and body. Resume has to come before Join, because a
 * thread still at the gate does not end.
 */
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "platform/thread.h"

namespace platform {
namespace {

// Nice values run backwards: 19 yields the most and -20 the least.
int NiceValueOf(ThreadPriority priority) {
    switch (priority) {
        case ThreadPriority::Idle:
            return 19;
        case ThreadPriority::Lowest:
            return 10;
        case ThreadPriority::BelowNormal:
            return 5;
        case ThreadPriority::Normal:
            return 0;
        case ThreadPriority::AboveNormal:
            return -5;
        case ThreadPriority::Highest:
            return -10;
        case ThreadPriority::TimeCritical:
            return -20;
    }
    return 0;
}

// What the new thread and its owner share; it outlives whichever of the two
// ends last.
struct SharedState {
    std::mutex lock;
    std::condition_variable changed;
    bool started = false;  // the thread has its id and priority
    // Opens the gate. Once set it is never cleared, so a second Resume does nothing.
    bool resumed = false;
    // Set by the destructor together with resumed: the thread wakes and ends without running the
    // body.
    bool skipBody = false;
    uint32_t id = 0;
    ThreadPriority priority = ThreadPriority::Normal;
    std::function<void()> body;
};

void* ThreadEntry(void* argument) {
    // Take over the owner's reference passed through the argument.
    std::shared_ptr<SharedState> state(std::move(*static_cast<std::shared_ptr<SharedState>*>(argument)));
    // The move above emptied the heap copy; only its holder is freed here.
    delete static_cast<std::shared_ptr<SharedState>*>(argument);

    const pid_t tid = gettid();
    // Linux keeps the nice value per thread; the new thread starts with its
    // creator's, so Normal leaves it alone.
    if (state->priority != ThreadPriority::Normal) {
        // On Linux a thread id here changes that thread alone. Negative values usually need a
        // privilege; if refused, the thread carries on with the value it inherited.
        setpriority(PRIO_PROCESS, static_cast<id_t>(tid), NiceValueOf(state->priority));
    }
    std::function<void()> body;
    {
        std::unique_lock<std::mutex> guard(state->lock);
        state->id = static_cast<uint32_t>(tid);
        state->started = true;
        state->changed.notify_all();
        // The wait gives up the lock, which lets the creator see started. The condition is tested
        // again after each wakeup, since one may come without a Resume.
        state->changed.wait(guard, [&] { return state->resumed; });
        if (state->skipBody) return nullptr;
        // Moved out so the body runs without the lock, and what it captured is destroyed when this
        // thread ends.
        body = std::move(state->body);
    }
    body();
    return nullptr;
}

class PosixThread final : public Thread {
public:
    PosixThread(pthread_t handle, std::shared_ptr<SharedState> state)
        : handle_(handle), state_(std::move(state)) {}

    // A thread never resumed is released without running its body. One that is running is waited
    // for, so this can block until the body returns.
    ~PosixThread() override {
        {
            std::lock_guard<std::mutex> guard(state_->lock);
            if (!state_->resumed) {
                state_->skipBody = true;
                state_->resumed = true;
                state_->changed.notify_all();
            }
        }
        if (joined_) return;
        // A thread cannot join itself. When the body destroys its own Thread, detaching lets the
        // system free the thread at its end.
        if (IsCurrentThread()) {
            pthread_detach(handle_);
        } else {
            pthread_join(handle_, nullptr);
        }
    }
    PosixThread(const PosixThread&) = delete;
    PosixThread& operator=(const PosixThread&) = delete;

    void Resume() override {
        std::lock_guard<std::mutex> guard(state_->lock);
        if (state_->resumed) return;
        state_->resumed = true;
        state_->changed.notify_all();
    }

    bool Join() override {
        // A pthread may be joined only once, so a second call returns false, and so does a call
        // from the thread itself.
        if (joined_ || IsCurrentThread()) return false;
        pthread_join(handle_, nullptr);
        joined_ = true;
        return true;
    }

    bool IsCurrentThread() const override { return pthread_equal(handle_, pthread_self()) != 0; }

    uint32_t Id() const override { return id_; }

    void SetId(uint32_t id) { id_ = id; }

private:
    pthread_t handle_;
    std::shared_ptr<SharedState> state_;
    uint32_t id_ = 0;
    bool joined_ = false;
};

}  // namespace

std::unique_ptr<Thread> CreateSuspendedThread(std::function<void()> body, ThreadPriority priority) {
    auto state = std::make_shared<SharedState>();
    state->priority = priority;
    state->body = std::move(body);
    // pthread_create passes a single pointer, so the reference travels in a heap copy that
    // ThreadEntry frees.
    auto* argument = new std::shared_ptr<SharedState>(state);
    pthread_t handle;
    if (pthread_create(&handle, nullptr, ThreadEntry, argument) != 0) {
        // No thread started to take the copy over, so it is freed here.
        delete argument;
        return nullptr;
    }
    auto thread = std::make_unique<PosixThread>(handle, state);
    // The id is known once the thread has run up to its start gate.
    std::unique_lock<std::mutex> guard(state->lock);
    state->changed.wait(guard, [&] { return state->started; });
    thread->SetId(state->id);
    return thread;
}

}  // namespace platform
