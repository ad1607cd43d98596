/*
 * Shows which part of a list is on screen, as a track with a thumb that slides and fades in at the
 * right edge. The constructor clamps the list figures, paints the thumb, makes the arrow buttons
 * and registers the bar. From then on Update turns one counter into x and alpha and lays out the
 * track and thumb rectangles, which HitTest and the drawing of the thumb use as they stand. Close
 * sets state 6, in which Update runs the counter back and calls Kill at its start.
 */
#include "sysui/widgets/scroll_bar.h"

#include <algorithm>

#include "app/main.h"
#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/image_limits.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/anime.h"
#include "scene/object_manager.h"
#include "sysui/system_ui_state.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

constexpr int32_t kScrollBarPriority = 105021;

const SystemButtonDef& RowOf(int32_t id) {
    static const SystemButtonDef none{};
    return static_cast<size_t>(id) < SystemButtonTable.size() ? SystemButtonTable[static_cast<size_t>(id)] : none;
}

// A higher speed gives fewer frames: 0 gives 16, 16 gives 8, and from 31 up the division reaches 0
// or less and is held at 1.
int32_t FadeFrames() { return std::max(1, (32 - g_settings[SettingId::MenuFadeSpeed]) * 8 / 16); }

// The first layer of frame 0 of a row; -1 for no row or a row without
// frames.
int32_t FirstPatternOf(int32_t row) {
    if (row < 0 || !g_systemSprite || row >= g_systemSprite->GetAnimationCount()) return -1;
    return g_systemSprite->GetFramePattern(0, row);
}

int32_t HeightOf(int32_t p) { return p >= 0 && g_systemSprite ? g_systemSprite->GetPatternHeight(p) : 0; }

}  // namespace

// With 40 items, 10 to a page and a track of 400, the thumb is 10 * 400 / 40 = 100 high. With 1000
// items the share is only 4, and a minimum of 24 takes over.
int32_t CScrollBar::ThumbHeightFor(int32_t total, int32_t page, int32_t trackHeight, int32_t minHeight) {
    const int64_t share = total > 0 ? int64_t{page} * trackHeight / total : 0;
    return static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(share, minHeight), INT32_MIN, INT32_MAX));
}

int32_t CScrollBar::ThumbOffsetFor(int32_t total, int32_t position, int32_t page, int32_t trackHeight,
                                   int32_t thumbHeight) {
    // A page that holds the whole list leaves nothing to scroll, and returning here also keeps the
    // divisor below above 0. For 40 items, a page of 10, a track of 400 and a thumb of 100,
    // position 15 gives 300 * 15 / 30 = 150, and the last position, 30, gives 300, where the thumb
    // ends flush with the track.
    if (page >= total) return 0;
    const int64_t span = int64_t{trackHeight} - thumbHeight;
    return static_cast<int32_t>(span * position / (int64_t{total} - page));
}

CScrollBar::CScrollBar(int32_t total, int32_t position, int32_t page)
    : CButton(RowOf(SystemButtonId::ScrollTrack).kind,
              SystemModeMask::FromBits(RowOf(SystemButtonId::ScrollTrack).modeMask),
              WaitStateMask::FromBits(RowOf(SystemButtonId::ScrollTrack).waitMask)) {
    number = SystemButtonId::ScrollTrack;
    priority = kScrollBarPriority;
    x = g_gameDef.ScreenWidth;
    y = 0;
    width = g_gameDef.EdgeBandSize;
    height = g_gameDef.ListAreaBottom - ListAreaTop();
    total_ = std::max(1, total);
    state = 3;
    const int32_t n = FadeFrames();
    uiCounter.Init(n, 0, n);

    // A page below 0 shows nothing of the list; one above it shows it all.
    page_ = std::clamp(page, 0, total_);
    position_ = std::min(std::max(position, 0), total_ - page_);

    thumbHeight_ = ThumbHeightFor(total_, page_, height, g_gameDef.ScrollThumbMinHeight);
    // The sizes come from the game's definition: a thumb the engine could not
    // hold is not made, and the bar shows its track alone.
    if (IsImageSizeAllowed(width, thumbHeight_)) thumbImage_ = CreateSharedSurface(width, thumbHeight_, SurfaceKind::Texture);
    Refresh();

    for (int32_t id : {SystemButtonId::ScrollUp, SystemButtonId::ScrollDown}) {
        const SystemButtonDef& row = RowOf(id);
        if (row.cellNormal < 0 && row.cellFocused < 0) continue;
        // The arrow copies the bar's priority while it is being built, so priority must be set
        // before this loop.
        auto* arrow = new CButton(this, id);
        if (g_pObjectManager) {
            g_pObjectManager->AddChild(this, arrow);
        } else {
            delete arrow;
        }
    }
    // Lays out the rectangles that HitTest needs before the first frame, and already takes one
    // step of the slide.
    Update();
    RegisterSystemButton(SystemButtonId::ScrollTrack, *this);
    g_systemUi.ScrollBarHandle = this;
}

void CScrollBar::Refresh() {
    const auto& rows = g_gameDef.ScrollBarRows;
    cell = FirstPatternOf(rows[0]);
    CSurface* image = thumbImage_.get();
    if (!image || !g_systemSprite) return;
    const int32_t top = FirstPatternOf(rows[1]), middle = FirstPatternOf(rows[2]), bottom = FirstPatternOf(rows[3]);
    const int32_t imageHeight = image->GetHeight();
    const int32_t topHeight = HeightOf(top), middleHeight = HeightOf(middle), bottomHeight = HeightOf(bottom);
    if (top >= 0) g_systemSprite->DrawPatternPlain(top, *image, 0, 0, 0, 256);
    // A middle piece without height would never reach the bottom cap.
    if (middle >= 0 && middleHeight >= 1) {
        // The tiles may run past the middle part: with an image of 100, caps of 10 and a middle of
        // 32 they start at 10, 42 and 74, and the last would end at 106. The bottom cap is
        // therefore drawn last, over it at 90.
        for (int32_t at = topHeight; at < imageHeight - bottomHeight; at += middleHeight) {
            g_systemSprite->DrawPatternPlain(middle, *image, 0, at, 0, 256);
        }
    }
    if (bottom >= 0) g_systemSprite->DrawPatternPlain(bottom, *image, 0, imageHeight - bottomHeight, 0, 256);
}

void CScrollBar::SetPosition(int32_t p) { position_ = std::clamp(p, 0, total_ - page_); }

void CScrollBar::Update() {
    if (state == 3) {
        uiCounter.Next();
        if (uiCounter.IsEnd()) state = 2;
    } else if (state == 6) {
        // The same counter runs back, so a bar closed halfway in leaves from where it stands.
        uiCounter.Prev();
        if (uiCounter.IsStart()) {
            Kill();
            return;
        }
    }
    x = g_gameDef.ScreenWidth - uiCounter.GetValueTo(width);
    alpha = uiCounter.GetValueTo(256);
    const int32_t trackTop = ListAreaTop() + y;
    track_ = Rect{x, trackTop, x + width, trackTop + height};
    const int32_t thumbTop = trackTop + ThumbOffsetFor(total_, position_, page_, height, thumbHeight_);
    thumb_ = Rect{track_.left, thumbTop, track_.right, thumbTop + thumbHeight_};
}

void CScrollBar::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (alpha <= 0) return;
    if (cell >= 0 && g_systemSprite) {
        g_systemSprite->DrawPattern(cell, target, x + offsetX, y + offsetY, static_cast<int32_t>(DrawMode::Blend), alpha);
    }
    if (thumbImage_) thumbImage_->AlphaBltWhole(target, thumb_.left + offsetX, thumb_.top + offsetY, DrawMode::Blend, alpha);
}

bool CScrollBar::HitTest(int32_t px, int32_t py) {
    return px >= track_.left && px < track_.right && py >= track_.top && py < track_.bottom;
}

void CScrollBar::Close() {
    state = 6;
    UnregisterSystemButton(SystemButtonId::ScrollTrack, *this);
    if (g_pMain && g_pMain->FocusHandle.Get() == this) g_pMain->ClearFocus();
}
