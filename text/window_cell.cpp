/*
 * Draws and measures cells taken from the animation rows of g_systemSprite. Each draw or measure
 * first turns row and time into a pattern through PatternAt, where -1 means there is nothing to
 * show. The time belongs to the caller: StepWindowCell advances it, drawing leaves it alone.
 */
#include "text/window_cell.h"

#include <algorithm>

#include "graphics/rect.h"
#include "graphics/surface.h"

#include "app/system_resources.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"

namespace {

// The pattern the row shows at that time; -1 for none.
int32_t PatternAt(int32_t row, int32_t time) {
    CAnime* sheet = g_systemSprite.get();
    if (!sheet || row < 0 || row >= sheet->GetAnimationCount()) return -1;
    // A scratch variable with a step of 0, so asking for the pattern moves no animation on.
    int32_t t = time;
    return sheet->AdvanceAnimation(0, t, row, true);
}

}  // namespace

void StepWindowCell(int32_t row, int32_t& time) {
    CAnime* sheet = g_systemSprite.get();
    if (!sheet || row < 0 || row >= sheet->GetAnimationCount()) return;
    sheet->AdvanceAnimation(1, time, row, true);
}

void DrawWindowCell(int32_t row, int32_t time, CSurface& target, int32_t x, int32_t y, int32_t alpha) {
    const int32_t p = PatternAt(row, time);
    if (p < 0 || alpha <= 0) return;
    // A pattern of 0 or more implies that the sprite exists, so it needs no second check.
    g_systemSprite->DrawPattern(p, target, x, y, static_cast<int32_t>(DrawMode::Blend), alpha);
}

void DrawWindowCellCopy(int32_t row, int32_t time, CSurface& target, int32_t x, int32_t y) {
    const int32_t p = PatternAt(row, time);
    if (p >= 0) g_systemSprite->DrawPattern(p, target, x, y, 0, 256);
}

int32_t WindowCellWidth(int32_t row) {
    // Measured at time 0, whatever pattern is being shown.
    const int32_t p = PatternAt(row, 0);
    return p < 0 ? 0 : g_systemSprite->GetPatternWidth(p);
}

int32_t WindowCellHeight(int32_t row) {
    const int32_t p = PatternAt(row, 0);
    return p < 0 ? 0 : g_systemSprite->GetPatternHeight(p);
}

// With top 10, height 100 and cells 20, 16 and 20 high, the band runs from 30 to 90. The middle
// cell is drawn at 30, 46, 62 and 78, and the clip cuts the last one at 90, where the bottom cell
// starts.
void DrawThreePartFrame(const int32_t (&rows)[3], CSurface& target, int32_t x, int32_t top, int32_t height,
                        int32_t alpha) {
    if (alpha <= 0 || height <= 0) return;
    const int32_t topH = WindowCellHeight(rows[0]), midH = WindowCellHeight(rows[1]), bottomH = WindowCellHeight(rows[2]);
    const int32_t bandTop = top + topH, bandBottom = top + height - bottomH;
    // A middle height of 0 would keep the loop below from ending.
    if (midH > 0 && bandBottom > bandTop) {
        const Rect saved = target.GetClipRect();
        // Intersected with the target's own clip, so the band cannot draw outside what the caller
        // allowed.
        Rect band{saved.left, std::max(saved.top, bandTop), saved.right, std::min(saved.bottom, bandBottom)};
        if (band.bottom > band.top) {
            target.SetClipRect(&band);
            for (int32_t y = bandTop; y < bandBottom; y += midH) DrawWindowCell(rows[1], 0, target, x, y, alpha);
            target.SetClipRect(&saved);
        }
    }
    DrawWindowCell(rows[0], 0, target, x, top, alpha);
    DrawWindowCell(rows[2], 0, target, x, top + height - bottomH, alpha);
}
