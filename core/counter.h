#pragma once
#include <cstdint>

enum class CounterMode : int32_t {
    Linear = 0,
    Accelerating = 1,
    Decelerating = 2,
    Wrap = 3,    // 0 ... total - 1, then 0 again
    Cosine = 4,  // steps as Wrap; the value swings from `from` to `to` and back
    Loop = 5,    // 0 ... total inclusive, then 0 again
    PingPong = 6,
};

// The animated integer behind every timed value: stepped once per logic frame
// with Next, read with GetValue. The fields are public because owners that
// need the wrap, cosine and loop modes set them directly (mode, total =
// max(frames, 1), current 0, from, to).
//
// The easing of the accelerating and decelerating modes comes only from their
// uneven steps over a total of m(m + 1) / 2; the value itself is always a
// linear interpolation of the step, except in the cosine mode.
class CCounter {
public:
    // A finished one-frame counter whose value is 0.
    CounterMode mode = CounterMode::Linear;
    int32_t total = 1;
    int32_t current = 1;
    int32_t step = 0;
    int32_t from = 0;
    int32_t to = 0;

    // Every initialiser starts at step 0, or finished when n is 0.
    void Init(int32_t n, int32_t from, int32_t to);
    void InitSpan(int32_t n);
    void InitAccelerate(int32_t n, int32_t from, int32_t to);
    void InitDecelerate(int32_t n, int32_t from, int32_t to);
    void InitDecelerateSpan(int32_t n);
    void InitPingPong(int32_t n, int32_t from, int32_t to);

    void Next();
    void Prev();
    void Finish();
    void Rewind();

    bool IsStart() const { return current == 0; }
    bool IsEnd() const;

    // Value of the current step between a and b.
    int32_t Interpolate(int32_t a, int32_t b) const;
    int32_t GetValue() const { return Interpolate(from, to); }
    int32_t GetValueTo(int32_t n) const { return Interpolate(0, n); }

private:
    void Start(CounterMode m, int32_t n, int32_t from, int32_t to);
    void StepUntil(bool (CCounter::*done)() const, void (CCounter::*move)(), int32_t target);
    // total - 1 without leaving 32 bits for a total set by hand.
    int32_t LastBeforeTotal() const { return total > INT32_MIN ? total - 1 : INT32_MIN; }
};
