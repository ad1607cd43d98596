/*
 * Steps a position frame by frame towards a total and turns it into a value between two ends. The
 * Init functions go through Start, which sets mode, ends and total; Next and Prev then move the
 * position, and Interpolate maps its share of the total onto the ends it is given. In the
 * accelerating and decelerating modes the easing lies in uneven strides of the position, so step
 * must stay in keeping with current, while Cosine bends the mapping instead.
 */
#include "core/counter.h"

#include <algorithm>
#include <utility>

#include "core/math_tables.h"

namespace {

// Totals and positions stay in 32 bits; sums that could leave them are
// computed wide and held at the limits instead of wrapping.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// 1 + 2 + ... + m, the distance covered by strides growing from 1 to m: 4 gives 10. From m =
// 65,536 on the sum passes the 32-bit limit and is held there.
int32_t TriangularTotal(int32_t m) {
    return Clamp32(static_cast<int64_t>(m) * (static_cast<int64_t>(m) + 1) / 2);
}

}  // namespace

void CCounter::Start(CounterMode m, int32_t n, int32_t f, int32_t t) {
    const int32_t frames = std::max(n, 1);
    mode = m;
    from = f;
    to = t;
    step = 0;
    total = frames;
    if (m == CounterMode::Accelerating) {
        total = TriangularTotal(frames);
    } else if (m == CounterMode::Decelerating) {
        total = TriangularTotal(frames);
        step = frames;
    }
    // With n = 0 the counter starts on its total, where the linear and eased modes already give
    // the end value; a negative n counts as one frame and starts at 0.
    current = n == 0 ? total : 0;
}

void CCounter::Init(int32_t n, int32_t f, int32_t t) {
    Start(CounterMode::Linear, n, f, t);
}
void CCounter::InitSpan(int32_t n) {
    Start(CounterMode::Linear, n, 0, n);
}
void CCounter::InitAccelerate(int32_t n, int32_t f, int32_t t) {
    Start(CounterMode::Accelerating, n, f, t);
}
void CCounter::InitDecelerate(int32_t n, int32_t f, int32_t t) {
    Start(CounterMode::Decelerating, n, f, t);
}
void CCounter::InitDecelerateSpan(int32_t n) {
    Start(CounterMode::Decelerating, n, 0, n);
}
void CCounter::InitPingPong(int32_t n, int32_t f, int32_t t) {
    Start(CounterMode::PingPong, n, f, t);
}

void CCounter::Next() {
    // Four frames run through 1, 3, 6, 10 when accelerating and 4, 7, 9, 10 when decelerating;
    // between 0 and 100 that reads 10, 30, 60, 100 and 40, 70, 90, 100.
    switch (mode) {
        case CounterMode::Linear:
            if (current < total) ++current;
            break;
        case CounterMode::Accelerating:
            if (current >= total) break;
            step = Clamp32(static_cast<int64_t>(step) + 1);
            current = std::min(Clamp32(static_cast<int64_t>(current) + step), total);
            break;
        case CounterMode::Decelerating:
            if (current >= total) break;
            current = std::min(Clamp32(static_cast<int64_t>(current) + step), total);
            step = Clamp32(static_cast<int64_t>(step) - 1);
            break;
        case CounterMode::Wrap:
        case CounterMode::Cosine:
            // Wrap and Cosine leave total out, Loop takes it in: with total 4 they run 0 to 3 and
            // 0 to 4.
            current = static_cast<int64_t>(current) + 1 >= total ? 0 : current + 1;
            break;
        case CounterMode::Loop:
            current = current >= total ? 0 : current + 1;
            break;
        case CounterMode::PingPong:
            if (current >= total) {
                // Position 0 of the way back would show the value just shown at total, so it is
                // skipped: from 0 to 100 in 4 frames, 100 is followed by 75.
                std::swap(from, to);
                current = 1;
            } else {
                ++current;
            }
            break;
    }
}

void CCounter::Prev() {
    switch (mode) {
        case CounterMode::Linear:
            if (current > 0) --current;
            break;
        case CounterMode::Accelerating:
            if (current <= 0) break;
            // Undoes Next in the opposite order: here the stride is taken off before it shrinks,
            // while the decelerating case grows it back first.
            current = std::max(Clamp32(static_cast<int64_t>(current) - step), 0);
            step = Clamp32(static_cast<int64_t>(step) - 1);
            break;
        case CounterMode::Decelerating:
            if (current <= 0) break;
            step = Clamp32(static_cast<int64_t>(step) + 1);
            current = std::max(Clamp32(static_cast<int64_t>(current) - step), 0);
            break;
        case CounterMode::Wrap:
        case CounterMode::Cosine:
            current = current <= 0 ? LastBeforeTotal() : current - 1;
            break;
        case CounterMode::Loop:
            current = current <= 0 ? total : current - 1;
            break;
        case CounterMode::PingPong:
            if (current <= 0) {
                std::swap(from, to);
                current = LastBeforeTotal();
            } else {
                --current;
            }
            break;
    }
}

bool CCounter::IsEnd() const {
    if (mode == CounterMode::Loop || mode == CounterMode::PingPong) {
        // Next does not step past total in these modes, so total + 1 marks a counter ended by
        // Finish. The sum is wide so that it cannot overflow.
        return static_cast<int64_t>(current) == static_cast<int64_t>(total) + 1;
    }
    return current == total;
}

void CCounter::Finish() {
    switch (mode) {
        case CounterMode::Accelerating:
        case CounterMode::Decelerating:
            // Stepping keeps the step field consistent for a later Prev.
            StepUntil(&CCounter::IsEnd, &CCounter::Next, total);
            break;
        case CounterMode::Loop:
        case CounterMode::PingPong:
            current = Clamp32(static_cast<int64_t>(total) + 1);
            break;
        default:
            current = total;
            break;
    }
}

void CCounter::Rewind() {
    switch (mode) {
        case CounterMode::Accelerating:
        case CounterMode::Decelerating:
            StepUntil(&CCounter::IsStart, &CCounter::Prev, 0);
            break;
        default:
            // A ping-pong counter on its way back keeps its swapped ends, so this is the start of
            // the current leg.
            current = 0;
            break;
    }
}

// A counter whose fields were set by hand may stall before it gets there; it
// then just jumps.
void CCounter::StepUntil(bool (CCounter::*done)() const, void (CCounter::*move)(), int32_t target) {
    while (!(this->*done)()) {
        const int32_t before = current;
        (this->*move)();
        if (current == before) {
            current = target;
            return;
        }
    }
}

int32_t CCounter::Interpolate(int32_t a, int32_t b) const {
    const int64_t t = total;
    const int64_t c = current;
    const int64_t span = static_cast<int64_t>(b) - a;
    if (t == 0) return b;  // only reachable through fields set by hand
    switch (mode) {
        case CounterMode::Cosine: {
            // Wide arithmetic: c x 65,536 leaves 32 bits after 32,768 frames.
            // Index 65,536 (reached after Finish) is the full turn, index 0.
            const int64_t index = (c * 65536 / t) & 0xFFFF;
            // Taking the table as cosine times 1,024, as the shift implies, k falls from 2t to 0
            // and rises again, so the value goes from a to b at half the total and back. With 0,
            // 100 and total 60 it is 0 at frame 0, 50 at 15 and 100 at 30.
            const int64_t k = ((g_cosTable[index] * t + 512) >> 10) + t;
            // Both k and span can come near 2^32, so their product may need more than 64 bits.
            const __int128 q = static_cast<__int128>(k) * span / (2 * t);
            return static_cast<int32_t>(static_cast<__int128>(b) - q);
        }
        case CounterMode::Linear:
        case CounterMode::Accelerating:
        case CounterMode::Decelerating:
        case CounterMode::Wrap:
        case CounterMode::Loop:
        case CounterMode::PingPong:
            // Multiplying before dividing keeps the fraction that c / t alone would cut to 0.
            return static_cast<int32_t>(a + span * c / t);
    }
    return 0;
}
