/*
 * Shows a marked entry's list number as a badge with digits over it. The state decides what
 * happens: 3 fades in to 2, 6 fades out and kills the badge, 9 fades out to 8, which draws
 * nothing. The digit patterns are looked up in Refresh and kept, while Draw works out the page
 * position anew from the list's scrolled top and leaves out badges that fall outside the grid.
 */
#include "sysui/gallery/play_list_badge.h"

#include "app/main.h"
#include "app/system_resources.h"
#include "core/game_definition.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "sysui/gallery/gallery_layout.h"

namespace {

constexpr int32_t kDigitGap = 2;
// From 0, eight steps reach 256, so a full fade takes eight frames.
constexpr int32_t kAlphaStep = 32;

// The first frame's pattern of a sheet row; -1 for a row the sheet lacks.
int32_t RowPattern(int32_t row) {
    if (row < 0 || !g_systemSprite || row >= g_systemSprite->GetAnimationCount()) return -1;
    return g_systemSprite->GetFramePattern(0, row);
}

}  // namespace

CPlayList::CPlayList(int32_t index, int32_t px, int32_t py, int32_t listNumber) : listNumber_(listNumber) {
    number = index;
    x = px;
    y = py;
    state = 3;
    badge_ = RowPattern(g_gameDef.PlayListBadgeRow);
    Refresh();
}

void CPlayList::Refresh() {
    digitCount_ = 0;
    centring_ = 0;
    bool leading = true;
    // Eight divisors fit the eight slots of digits_. For 12 the leading zeros are skipped and 1
    // and 2 are stored; a plain 0 still gets one digit, since divisor 1 is not skipped.
    for (int32_t divisor = 10000000; divisor >= 1; divisor /= 10) {
        const int32_t d = listNumber_ / divisor % 10;
        if (leading && d == 0 && divisor > 1) continue;
        leading = false;
        const int32_t p = RowPattern(g_gameDef.PlayListDigitRows[static_cast<size_t>(d)]);
        digits_[static_cast<size_t>(digitCount_)] = p;
        // The first digit's width is left out. With digits 10 wide, 12 gives 10 + 2 = 12, and Draw
        // starts 6 to the left of the badge.
        if (digitCount_ > 0 && p >= 0) centring_ += g_systemSprite->GetPatternWidth(p) + kDigitGap;
        ++digitCount_;
    }
}

void CPlayList::Update() {
    if (state == 3) {
        alpha += kAlphaStep;
        if (alpha > 255) {
            alpha = 256;
            state = 2;
        }
    } else if (state == 6 || state == 9) {
        alpha -= kAlphaStep;
        if (alpha <= 0) {
            alpha = 0;
            if (state == 6) {
                Kill();
            } else {
                state = 8;
            }
        }
    }
}

// A hidden badge has nothing to fade and goes at once. Otherwise the fade starts from full, even
// if the badge was still fading in.
void CPlayList::Close() {
    if (state == 8) {
        Kill();
        return;
    }
    alpha = 256;
    state = 6;
}

void CPlayList::Show() {
    alpha = 0;
    state = 3;
}

void CPlayList::Hide() { state = 8; }

void CPlayList::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!g_systemSprite || !g_pMain) return;
    // Badges belong to the list modes; the event list stands for any other.
    int32_t k = GalleryListModeOf(g_pMain->Mode);
    if (k < 0) k = 3;
    const GalleryGrid grid = GalleryGridOf(k);
    const int32_t top = GalleryListTopOf(k);
    // Takes off the rows scrolled past: with stepY 100, top 3, y 450 and no offset, the badge
    // lands at 150.
    const int32_t pageY = offsetY + y - grid.stepY * top;
    if (pageY < grid.y || pageY >= grid.y + grid.stepY * grid.rows) return;
    const auto& offsets = g_gameDef.PlayListBadgeOffsets[static_cast<size_t>(k)];
    const int32_t bx = offsetX + x + offsets[0];
    const int32_t by = pageY + offsets[1];
    int32_t mode = 0, param = 0;
    if (state == 2) {
        mode = static_cast<int32_t>(DrawMode::Copy);
        param = 256;
    } else if (state == 3 || state == 6 || state == 9) {
        mode = static_cast<int32_t>(DrawMode::Blend);
        param = alpha;
    } else {
        return;
    }
    if (badge_ >= 0) g_systemSprite->DrawPattern(badge_, target, bx, by, mode, param);
    int32_t dx = bx - centring_ / 2;
    for (int32_t i = 0; i < digitCount_; ++i) {
        const int32_t p = digits_[static_cast<size_t>(i)];
        if (p < 0) continue;
        g_systemSprite->DrawPattern(p, target, dx, by, mode, param);
        dx += g_systemSprite->GetPatternWidth(p) + kDigitGap;
    }
}
