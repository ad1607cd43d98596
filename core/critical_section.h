#pragma once
#include <mutex>

// The lock interface of the engine. Owners call Lock and Unlock in pairs
// around shared state.
class CCriticalSectionBase {
public:
    CCriticalSectionBase() = default;
    CCriticalSectionBase(const CCriticalSectionBase&) = delete;
    CCriticalSectionBase& operator=(const CCriticalSectionBase&) = delete;
    virtual ~CCriticalSectionBase() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// A real lock: one thread at a time, and the holding thread may lock again
// (each Lock then needs its Unlock).
class CCriticalSection final : public CCriticalSectionBase {
public:
    void Lock() override;
    void Unlock() override;

private:
    std::recursive_mutex mutex_;
};

// For state that only the main thread touches: Lock and Unlock do nothing, so
// nesting and unbalanced calls are harmless.
class CCriticalSectionDummy final : public CCriticalSectionBase {
public:
    void Lock() override;
    void Unlock() override;
};
