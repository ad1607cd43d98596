#include "sysui/input/focus_search.h"

#include <cstdlib>

namespace {

// Every distance of the searches starts at this: nothing found yet. A
// distance at least as large never wins.
constexpr int64_t kNothing = 999999;

// A direction as an axis (along the move) and a side of the anchor on it.
struct Axis {
    bool horizontal;
    bool before;  // up or left: towards smaller coordinates
};

Axis AxisOf(FocusDirection d) {
    switch (d) {
        case FocusDirection::Up:
            return {false, true};
        case FocusDirection::Down:
            return {false, false};
        case FocusDirection::Left:
            return {true, true};
        case FocusDirection::Right:
            return {true, false};
    }
    return {false, true};
}

int64_t Along(const Axis& a, const FocusCandidate& c) {
    return a.horizontal ? c.x : c.y;
}
int64_t Across(const Axis& a, const FocusCandidate& c) {
    return a.horizontal ? c.y : c.x;
}

}  // namespace

int32_t FindNearestButton(FocusDirection direction, std::span<const FocusCandidate> candidates,
                          int32_t anchorX, int32_t anchorY, bool sameLine, bool* edge) {
    const Axis axis = AxisOf(direction);
    const int64_t from = axis.horizontal ? anchorX : anchorY;
    const int64_t side = axis.horizontal ? anchorY : anchorX;
    const auto onLine = [&](const FocusCandidate& c) {
        return !sameLine || Across(axis, c) == side;
    };

    // The nearest row beyond the anchor.
    int64_t nearest = kNothing;
    bool found = false;
    int64_t row = 0;
    for (const FocusCandidate& c : candidates) {
        if (!onLine(c)) continue;
        const int64_t d = axis.before ? from - Along(axis, c) : Along(axis, c) - from;
        if (d > 0 && d < nearest) {
            nearest = d;
            row = Along(axis, c);
            found = true;
        }
    }
    if (!found) {
        if (edge) {
            *edge = true;
            return -1;
        }
        // Round to the farthest row on the other side.
        row = axis.before ? -kNothing : kNothing;
        for (const FocusCandidate& c : candidates) {
            if (!onLine(c)) continue;
            const int64_t at = Along(axis, c);
            if (axis.before ? at > row : at < row) row = at;
        }
    }

    // In that row, whatever line the candidates stand on.
    int32_t best = -1;
    int64_t bestGap = kNothing;
    int64_t bestAcross = 0;
    for (const FocusCandidate& c : candidates) {
        if (Along(axis, c) != row) continue;
        const int64_t gap = std::llabs(side - Across(axis, c));
        if (gap < bestGap || (best >= 0 && gap == bestGap && Across(axis, c) > bestAcross)) {
            best = c.id;
            bestGap = gap;
            bestAcross = Across(axis, c);
        }
    }
    return best;
}

int32_t LowestListButton(std::span<const FocusCandidate> candidates, int32_t kindMask) {
    int32_t lowest = -1;
    for (const FocusCandidate& c : candidates) {
        if ((c.kind & kindMask) != 0 && (lowest < 0 || c.id < lowest)) lowest = c.id;
    }
    return lowest;
}

int32_t EdgeListButton(std::span<const FocusCandidate> candidates, bool bottom, int32_t kindMask,
                       ListLimits limits, std::optional<int32_t> focusX) {
    // Each button found narrows the band to beyond itself, so the last one
    // taken is the outermost, the first of equals.
    int64_t top = limits.top, end = limits.bottom;
    const FocusCandidate* edge = nullptr;
    for (const FocusCandidate& c : candidates) {
        if ((c.kind & kindMask) == 0 || !(c.bottom > top && c.top < end)) continue;
        edge = &c;
        if (bottom) {
            top = c.bottom;
        } else {
            end = c.top;
        }
    }
    if (!edge) return -1;
    if (!focusX) return edge->id;
    int32_t best = edge->id;
    int64_t bestGap = kNothing;
    for (const FocusCandidate& c : candidates) {
        if ((c.kind & kindMask) == 0 || c.y != edge->y) continue;
        const int64_t gap = std::llabs(int64_t{*focusX} - c.x);
        if (gap < bestGap) {
            bestGap = gap;
            best = c.id;
        }
    }
    return best;
}
