#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>

// This test program's global operator new and delete are counting ones
// (heap_meter.cpp), so that a test can hold an operation to a memory bound,
// or make its allocations fail, inside the program itself. Only operator new
// is counted: zlib and the C libraries allocate beside it, which for a bound
// of many megabytes is noise.
//
// One meter at a time; allocations of every thread count.
class HeapMeter {
public:
    // Measures from the bytes in use now.
    HeapMeter();
    ~HeapMeter();
    HeapMeter(const HeapMeter&) = delete;
    HeapMeter& operator=(const HeapMeter&) = delete;

    // The most bytes in use at once, above those at the start.
    size_t Peak() const;

    // From now until the meter goes, an allocation that would bring the
    // bytes in use more than `bytes` above the start fails (std::bad_alloc).
    void FailBeyond(size_t bytes);

private:
    size_t start_ = 0;
};

// What one run of an operation cost: the most heap it held at once and the
// time it took.
struct RunCost {
    size_t peakBytes = 0;
    double seconds = 0;
};

// With a budget, allocations beyond it fail (HeapMeter::FailBeyond).
template <class Operation>
RunCost MeasureRun(Operation&& operation, size_t budget = SIZE_MAX) {
    HeapMeter meter;
    meter.FailBeyond(budget);
    const auto start = std::chrono::steady_clock::now();
    operation();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {meter.Peak(), took.count()};
}

// What a hostile file may cost a load: 256 MB, and a generous multiple of
// the second it takes in an optimised build, for the sanitizer builds.
constexpr size_t kHostileLoadBytes = size_t{256} << 20;
constexpr double kHostileLoadSeconds = 5.0;
