/*
 * Maps a grid cell to an event and draws it locked or unlocked. Refresh does the lookup: the cell
 * number gives a list index, that an event, and the event its seen flag, title and icon patterns,
 * with -1 for whatever is missing. Draw uses those cached results, so newly set seen flags show
 * after the next Refresh. The balloon follows the same fields and is shown again when a
 * highlighted, unlocked cell is refreshed.
 */
#include "sysui/gallery/event_thumbnail.h"

#include <vector>

#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/user_vectors.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "sysui/gallery/gallery_layout.h"
#include "sysui/system_ui.h"

namespace {

constexpr int32_t kCellSlot = 5;
constexpr int32_t kEventListMode = 3;
constexpr int32_t kIconX = 40, kIconY = 33;
constexpr int32_t kBalloonGap = 20;

std::shared_ptr<CAnime> LoadSprite(size_t slot) {
    const std::string& name = g_gameDef.GallerySprites[slot];
    return name.empty() ? nullptr : GetAnime(name);
}

int32_t FirstFrame(const std::shared_ptr<CAnime>& sprite, int32_t row) {
    if (!sprite || row < 0 || row >= sprite->GetAnimationCount()) return -1;
    return sprite->GetFramePattern(0, row);
}

}  // namespace

CEventThumbnail::CEventThumbnail(int32_t cell, int32_t px, int32_t py) : CThumbnail(cell, px, py) {
    cellPattern_ = CellPattern(kCellSlot);
    SizeFrom(cellPattern_);
    titles_ = LoadSprite(2);
    icons_ = LoadSprite(3);
    // Comes last, because it looks up patterns in titles_ and icons_ and may place a balloon from
    // the cell's width and height.
    Refresh();
}

void CEventThumbnail::Refresh() {
    hasEntry_ = 0;
    unlocked_ = 0;
    event_ = iconRow_ = title_ = icon_ = -1;
    const int32_t e = GalleryListIndex(kEventListMode, number);
    // A cell past the end of the list leaves with hasEntry_ at 0 and is not drawn at all; a locked
    // event still gets its backing.
    if (e < 0 || e >= GalleryListSize(kEventListMode)) return;
    event_ = EventListTable[static_cast<size_t>(e)].value;
    const std::vector<int32_t>& seen = g_userVectors.EventSeen;
    if (event_ >= 0 && static_cast<size_t>(event_) < seen.size() && seen[static_cast<size_t>(event_)] != 0) {
        unlocked_ = 1;
        if (static_cast<size_t>(event_) < EventTable.size()) {
            iconRow_ = EventTable[static_cast<size_t>(event_)].characters[0];
        }
        title_ = FirstFrame(titles_, event_);
        icon_ = FirstFrame(icons_, iconRow_);
        ShowBalloon();
    }
    hasEntry_ = 1;
}

void CEventThumbnail::Activate() {
    CThumbnail::Activate();
    ShowBalloon();
}

void CEventThumbnail::ClearHighlight() {
    CThumbnail::ClearHighlight();
    CloseHelpChip();
}

void CEventThumbnail::ShowBalloon() {
    if (!unlocked_ || !highlighted_) return;
    const int32_t anchorX = x + width / 2;
    const bool below = y < g_gameDef.ScreenHeight / 2;
    // With a screen height of 600, a cell at y 100 and 80 high anchors at 100 + 40 + 20 = 160; one
    // at y 400 anchors at 400 + 40 - 20 = 420.
    const int32_t anchorY = below ? y + height / 2 + kBalloonGap : y + height / 2 - kBalloonGap;
    ShowEventInfo(event_, anchorX, anchorY, !below);
}

void CEventThumbnail::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!hasEntry_ || !g_systemSprite) return;
    const bool shown = state == 2;
    if (!shown && state != 3 && state != 6) return;
    const int32_t dx = x + offsetX, dy = y + offsetY;
    const auto mode = static_cast<int32_t>(shown ? DrawMode::Copy : DrawMode::Blend);
    const int32_t param = shown ? 256 : FadeAlpha();
    if (cellPattern_ >= 0) g_systemSprite->DrawPattern(cellPattern_, target, dx, dy, mode, param);
    if (unlocked_) {
        // An icon or title pattern of 0 or more can only come from a loaded sprite, so the
        // pointers need no test.
        if (icon_ >= 0) icons_->DrawPattern(icon_, target, dx + kIconX, dy + kIconY, mode, param);
        if (title_ >= 0) titles_->DrawPattern(title_, target, dx + width / 2, dy + height / 2, mode, param);
    }
    if (shown && cellPattern_ >= 0) {
        g_systemSprite->DrawPattern(cellPattern_, target, dx, dy, static_cast<int32_t>(DrawMode::TintAdd), colour_);
    }
}
