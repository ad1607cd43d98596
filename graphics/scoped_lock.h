#pragma once
#include "core/critical_section.h"

// Holds an engine lock for one scope, so that every early return gives it
// back.
class ScopedLock {
public:
    explicit ScopedLock(CCriticalSectionBase& lock) : m_lock(lock) { m_lock.Lock(); }
    ~ScopedLock() { m_lock.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CCriticalSectionBase& m_lock;
};
