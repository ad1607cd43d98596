#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// Thread priorities with the relative levels the engine was written for.
// On Linux each becomes the nice value of that one thread: Idle 19, Lowest
// 10, BelowNormal 5, Normal 0 (the creator's value is kept), AboveNormal -5,
// Highest -10, TimeCritical -20. A process without the right to raise its
// priority keeps the creator's nice value for the three levels above Normal,
// and nothing is reported.
enum class ThreadPriority : int32_t {
    Idle = -15,
    Lowest = -2,
    BelowNormal = -1,
    Normal = 0,
    AboveNormal = 1,
    Highest = 2,
    TimeCritical = 15,
};

// A thread that is created suspended: its body does not start before Resume.
// There is no fake; tests run real threads.
class Thread {
public:
    // A thread never resumed ends without running its body. Then it waits for
    // the body to return, except on the thread itself, which is let go.
    virtual ~Thread() = default;

    // Lets the body start; later calls do nothing.
    virtual void Resume() = 0;
    // Waits for the body to return. False on the thread itself, where waiting
    // would never end, and after an earlier Join.
    virtual bool Join() = 0;
    virtual bool IsCurrentThread() const = 0;
    // The system's id of the thread, known from creation on.
    virtual uint32_t Id() const = 0;
};

// Null when the system cannot create a thread.
std::unique_ptr<Thread> CreateSuspendedThread(std::function<void()> body, ThreadPriority priority);

}  // namespace platform
