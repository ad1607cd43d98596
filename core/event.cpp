/*
 * Wraps one platform event whose operations tolerate its absence, and gathers several for a joint
 * wait.
 */
#include "core/event.h"

#include <vector>

CEvent::~CEvent() { Close(); }

void CEvent::Create(bool manualReset, bool signalled) {
    event_ = std::make_unique<platform::Event>(manualReset, signalled);
}

void CEvent::Close() { event_.reset(); }

void CEvent::Set() {
    if (event_) event_->Set();
}

void CEvent::Reset() {
    if (event_) event_->Reset();
}

bool CEvent::Wait(uint32_t timeoutMs) { return event_ && platform::WaitForEvent(*event_, timeoutMs); }

int CEvent::WaitAny(std::span<CEvent* const> events, uint32_t timeoutMs) {
    std::vector<platform::Event*> handles;
    handles.reserve(events.size());
    // A missing event becomes a null handle rather than being skipped, so handle positions match
    // the caller's indices.
    for (CEvent* event : events) handles.push_back(event ? event->Get() : nullptr);
    return platform::WaitForEvents(handles, timeoutMs);
}
