#include "platform/event.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {
namespace {

// One lock and one wake-up for all events: a wait on several events then
// needs no registration with each of them, and the engine has only a handful
// of events, so waking every waiter on each Set costs nothing that matters.
std::mutex& EventLock() {
    static std::mutex lock;
    return lock;
}

std::condition_variable& EventSignal() {
    static std::condition_variable signal;
    return signal;
}

}  // namespace

Event::Event(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}

Event::~Event() = default;

void Event::Set() {
    {
        std::lock_guard<std::mutex> guard(EventLock());
        signalled_ = true;
    }
    EventSignal().notify_all();
}

void Event::Reset() {
    std::lock_guard<std::mutex> guard(EventLock());
    signalled_ = false;
}

int WaitForEvents(std::span<Event* const> events, uint32_t timeoutMs) {
    if (events.empty()) return kWaitFailed;
    for (const Event* event : events) {
        if (!event) return kWaitFailed;
    }
    auto takeLowest = [&]() -> int {
        for (size_t i = 0; i < events.size(); ++i) {
            Event* event = events[i];
            if (event->signalled_) {
                if (!event->manualReset_) event->signalled_ = false;
                return static_cast<int>(i);
            }
        }
        return kWaitTimedOut;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(EventLock());
    for (;;) {
        if (const int index = takeLowest(); index != kWaitTimedOut) return index;
        if (timeoutMs == kWaitForever) {
            EventSignal().wait(lock);
        } else if (EventSignal().wait_until(lock, deadline) == std::cv_status::timeout) {
            // A Set may have come together with the deadline.
            return takeLowest();
        }
    }
}

bool WaitForEvent(Event& event, uint32_t timeoutMs) {
    Event* const list[] = {&event};
    return WaitForEvents(list, timeoutMs) == 0;
}

}  // namespace platform
