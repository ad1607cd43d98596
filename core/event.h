#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "core/base.h"
#include "platform/event.h"

// The owner of one event. The owner of the CEvent creates the event with the
// reset kind it needs; without one, Set and Reset do nothing and waits fail.
class CEvent : public CBase {
public:
    CEvent() = default;
    ~CEvent() override;
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    // Replaces an event held before.
    void Create(bool manualReset, bool signalled);
    void Close();
    bool IsCreated() const { return event_ != nullptr; }

    void Set();
    void Reset();
    // True when the event was signalled within the time (platform::kWaitForever
    // waits without limit).
    bool Wait(uint32_t timeoutMs);

    // The lowest index among the signalled events, platform::kWaitTimedOut, or
    // platform::kWaitFailed when one of them has no event.
    static int WaitAny(std::span<CEvent* const> events, uint32_t timeoutMs);

    platform::Event* Get() const { return event_.get(); }

private:
    std::unique_ptr<platform::Event> event_;
};
