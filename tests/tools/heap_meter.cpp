#include "heap_meter.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Each block carries its size in front, kept at the strictest fundamental
// alignment so that the pointer handed out stays aligned.
constexpr size_t kHeader = alignof(std::max_align_t);

std::atomic<size_t> g_inUse{0};
std::atomic<size_t> g_peak{0};
std::atomic<size_t> g_limit{SIZE_MAX};

void* Allocate(size_t n) noexcept {
    const size_t now = g_inUse.fetch_add(n) + n;
    if (now > g_limit.load()) {
        g_inUse.fetch_sub(n);
        return nullptr;
    }
    size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    void* raw = std::malloc(n + kHeader);
    if (!raw) {
        g_inUse.fetch_sub(n);
        return nullptr;
    }
    *static_cast<size_t*>(raw) = n;
    return static_cast<char*>(raw) + kHeader;
}

void* AllocateOrThrow(size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}

void Release(void* p) noexcept {
    if (!p) return;
    void* raw = static_cast<char*>(p) - kHeader;
    g_inUse.fetch_sub(*static_cast<size_t*>(raw));
    std::free(raw);
}

}  // namespace

HeapMeter::HeapMeter() : start_(g_inUse.load()) { g_peak.store(start_); }

HeapMeter::~HeapMeter() { g_limit.store(SIZE_MAX); }

size_t HeapMeter::Peak() const {
    const size_t peak = g_peak.load();
    return peak > start_ ? peak - start_ : 0;
}

void HeapMeter::FailBeyond(size_t bytes) { g_limit.store(bytes > SIZE_MAX - start_ ? SIZE_MAX : start_ + bytes); }

// Every form that could pair with the plain ones is replaced, so that no
// block crosses between this allocator and another. The aligned forms keep
// their own pair.
void* operator new(size_t n) { return AllocateOrThrow(n); }
void* operator new[](size_t n) { return AllocateOrThrow(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
