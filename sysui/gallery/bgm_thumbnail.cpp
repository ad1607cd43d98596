/*
 * Draws a music list cell and decides whether its title may be seen. Refresh turns the cell's
 * number into a list entry and looks its piece up in BGMHeard; Draw relies on what it stored, so a
 * scrolled list or a newly heard piece shows only after another Refresh. Whether the piece is
 * playing is asked anew at each Draw.
 */
#include "sysui/gallery/bgm_thumbnail.h"

#include <vector>

#include "app/system_resources.h"
#include "audio/sound_handles.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/user_vectors.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "script/game_state.h"
#include "sysui/gallery/gallery_layout.h"

namespace {

constexpr int32_t kCellSlot = 4;
constexpr int32_t kMusicListMode = 1;

std::shared_ptr<CAnime> LoadSprite(size_t slot) {
    const std::string& name = g_gameDef.GallerySprites[slot];
    return name.empty() ? nullptr : GetAnime(name);
}

}  // namespace

CBGMThumbnail::CBGMThumbnail(int32_t cell, int32_t px, int32_t py) : CThumbnail(cell, px, py) {
    cellPattern_ = CellPattern(kCellSlot);
    SizeFrom(cellPattern_);
    titles_ = LoadSprite(0);
    playing_ = LoadSprite(1);
    // Last, because Refresh reads the title's pattern from titles_.
    Refresh();
}

// Everything is cleared first, so a cell beyond the list's end returns early with no entry and
// Draw skips it.
void CBGMThumbnail::Refresh() {
    hasEntry_ = 0;
    unlocked_ = 0;
    bgm_ = -1;
    title_ = -1;
    const int32_t e = GalleryListIndex(kMusicListMode, number);
    if (e < 0 || e >= GalleryListSize(kMusicListMode)) return;
    bgm_ = BGMListTable[static_cast<size_t>(e)].value;
    const std::vector<int32_t>& heard = g_userVectors.BGMHeard;
    // A number outside the heard list counts as unheard. Such a cell still has an entry and draws
    // its ground, only without a title.
    if (bgm_ >= 0 && static_cast<size_t>(bgm_) < heard.size() && heard[static_cast<size_t>(bgm_)] != 0) {
        if (titles_ && bgm_ < titles_->GetAnimationCount()) title_ = titles_->GetFramePattern(0, bgm_);
        unlocked_ = 1;
    }
    hasEntry_ = 1;
}

// The test for bgm_ keeps a cell without a piece from matching a state number of -1.
bool CBGMThumbnail::IsPlaying() const {
    return static_cast<bool>(g_soundHandles.bgm) && g_gameState.BgmState.Number == bgm_ && bgm_ >= 0;
}

void CBGMThumbnail::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!hasEntry_ || !g_systemSprite) return;
    const bool shown = state == 2;
    if (!shown && state != 3 && state != 6) return;
    const int32_t dx = x + offsetX, dy = y + offsetY;
    const auto mode = static_cast<int32_t>(shown ? DrawMode::Copy : DrawMode::Blend);
    const int32_t param = shown ? 256 : FadeAlpha();
    if (cellPattern_ >= 0) g_systemSprite->DrawPattern(cellPattern_, target, dx, dy, mode, param);
    if (unlocked_ && title_ >= 0) {
        CAnime* sprite = IsPlaying() && playing_ ? playing_.get() : titles_.get();
        // title_ was looked up in the title set but also picks the pattern in the playing set,
        // which may have fewer.
        if (sprite && title_ < sprite->GetPatternCount()) {
            sprite->DrawPattern(title_, target, dx + width / 2, dy + height / 2, mode, param);
        }
    }
    // The tint pass is left out during fades, when the pattern is blended.
    if (shown && cellPattern_ >= 0) {
        g_systemSprite->DrawPattern(cellPattern_, target, dx, dy, static_cast<int32_t>(DrawMode::TintAdd), colour_);
    }
}
