#pragma once
#include <cstdint>
#include <span>

namespace platform {

// A signal that threads wait for. An auto-reset event lets one wait through
// per Set and then reads unsignalled again; a manual-reset event stays
// signalled until Reset. There is no fake; tests use real events.
class Event {
public:
    Event(bool manualReset, bool signalled);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    bool IsManualReset() const { return manualReset_; }

private:
    friend int WaitForEvents(std::span<Event* const> events, uint32_t timeoutMs);

    const bool manualReset_;
    bool signalled_;  // guarded by the lock that all events share
};

inline constexpr uint32_t kWaitForever = 0xFFFFFFFFu;
inline constexpr int kWaitTimedOut = -1;
inline constexpr int kWaitFailed = -2;

// Waits until at least one of the events is signalled and returns the lowest
// index among the signalled ones; only that event is consumed when it resets
// itself. kWaitTimedOut after timeoutMs milliseconds (kWaitForever: never),
// kWaitFailed at once for an empty list or a null entry.
int WaitForEvents(std::span<Event* const> events, uint32_t timeoutMs);
bool WaitForEvent(Event& event, uint32_t timeoutMs);

}  // namespace platform
