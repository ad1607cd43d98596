#pragma once
#include <cstdint>
#include <optional>
#include <span>

// The directions of the keys and the pad, as the focus moves take them.
enum class FocusDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

// What the focus search sees of a live button: its id, where it stands
// (its x and y as the button reports them), its kind bits, and the top and
// bottom of its hit rectangle on the screen.
struct FocusCandidate {
    int32_t id = -1;
    int32_t x = 0, y = 0;
    int32_t kind = 0;
    int32_t top = 0, bottom = 0;
};

// The band of the screen a list shows its items in; a button counts as
// shown when its bottom lies below the top and its top above the bottom.
struct ListLimits {
    int32_t top = -999999, bottom = 999999;
};

// The searches of the focus over the live buttons, pure so that their
// tables test them alone. They take the candidates in the registry's
// order, which decides among equals where the rules leave it open.

// The button the focus goes to from the anchor in a direction: the nearest
// row (for up and down; the nearest column for left and right) strictly
// beyond the anchor, of the candidates on the anchor's own column (row)
// when sameLine is set; in that row, the candidate nearest to the anchor
// across it, the one further right (further down) on a tie, sameLine or
// not. With no row beyond the anchor, the search sets *edge and gives -1
// when an edge flag is given, else wraps to the farthest row on the other
// side. -1 when nothing is found.
int32_t FindNearestButton(FocusDirection direction, std::span<const FocusCandidate> candidates,
                          int32_t anchorX, int32_t anchorY, bool sameLine, bool* edge = nullptr);

// The lowest id among the candidates of those kinds; -1 for none.
int32_t LowestListButton(std::span<const FocusCandidate> candidates, int32_t kindMask);

// The topmost (bottom false) or bottommost list button of those kinds
// within the limits, the first of equals; then, when a focus stands at
// focusX, the one of that button's row nearest to it (the first of equals).
// -1 for none.
int32_t EdgeListButton(std::span<const FocusCandidate> candidates, bool bottom, int32_t kindMask,
                       ListLimits limits, std::optional<int32_t> focusX);
