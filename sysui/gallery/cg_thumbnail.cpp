/*
 * Loads small copies of an entry's seen pictures and shows them in turn behind a moving window.
 * Refresh empties the cell, finds its entry and loads the copies; Update advances the timer, the
 * picture and the pan phase; Draw turns timer and phase into the source rectangle. The count in
 * userValue ties them together: it is the next free place while loading and the bound for shown_
 * afterwards.
 */
#include "sysui/gallery/cg_thumbnail.h"

#include <algorithm>
#include <vector>

#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/paths.h"
#include "core/user_vectors.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "scene/anime.h"
#include "sysui/gallery/gallery_layout.h"

namespace {

constexpr int32_t kPanPhases = 4;

// A number outside the list counts as unseen.
bool IsSeen(int32_t cg) {
    const std::vector<int32_t>& seen = g_userVectors.CGSeen;
    return cg >= 0 && static_cast<size_t>(cg) < seen.size() && seen[static_cast<size_t>(cg)] != 0;
}

}  // namespace

// Does not refresh, so a derived class can set listMode_ before the entry is looked up.
CCGThumbnail::CCGThumbnail(int32_t cell, int32_t px, int32_t py, int32_t slot) : CThumbnail(cell, px, py) {
    placeholder_ = CellPattern(slot);
    frame_ = CellPattern(slot + 1);
    SizeFrom(placeholder_);
}

CCGThumbnail::CCGThumbnail(int32_t cell, int32_t px, int32_t py) : CCGThumbnail(cell, px, py, 0) { Refresh(); }

// The second image name wins over the first when the picture has one.
std::string CCGThumbnail::ThumbnailName(int32_t cg) {
    if (cg < 0 || static_cast<size_t>(cg) >= CGTable.size()) return {};
    const CGDef& def = CGTable[static_cast<size_t>(cg)];
    const std::string& image = def.secondImageName.empty() ? def.imageName : def.secondImageName;
    return ChangeExtension("T_" + image, "bmp");
}

void CCGThumbnail::ClearPictures() {
    userValue = 0;
    shown_ = 0;
    panPhase_ = 0;
    // Cells of a page start apart so that they do not all change together;
    // held to one pan so that every cell of a large page changes too.
    const GalleryGrid grid = GalleryGridOf(listMode_);
    // The double remainder keeps the start within 0 to 63 even when the number exceeds the cell
    // count: 12 cells and number 70 give -58, then 6. Update tests for equality with 64, so a
    // start at or above it would miss the change.
    panTimer_ = ((grid.Cells() - number) % kPanFrames + kPanFrames) % kPanFrames;
    for (SharedSurface& p : pictures_) p.reset();
    hasEntry_ = 0;
    unlocked_ = 0;
}

// Pictures past the 32nd are dropped. An empty surface still takes its place and unlocks the cell;
// Draw checks for it.
void CCGThumbnail::LoadPicture(int32_t cg) {
    if (userValue >= kPictures) return;
    pictures_[static_cast<size_t>(userValue)] = LoadSharedSurface(ThumbnailName(cg));
    ++userValue;
    unlocked_ = 1;
}

void CCGThumbnail::Refresh() {
    ClearPictures();
    const int32_t e = GalleryListIndex(listMode_, number);
    if (e < 0 || e >= GalleryListSize(listMode_)) return;
    for (int32_t g : CGPageTable[static_cast<size_t>(e)].cgNumbers) {
        if (g >= 0 && IsSeen(g)) LoadPicture(g);
    }
    // Set even when none of the pictures was seen; the cell then shows its placeholder.
    hasEntry_ = 1;
}

void CCGThumbnail::Update() {
    CThumbnail::Update();
    if (++panTimer_ != kPanFrames) return;
    panTimer_ = 0;
    // A cell without pictures has nothing to change to.
    if (userValue > 0) shown_ = (shown_ + 1) % userValue;
    // Picture and phase step together, so a single picture is panned along all four sides in turn,
    // while with four pictures each keeps to one side.
    panPhase_ = (panPhase_ + 1) % kPanPhases;
}

void CCGThumbnail::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!hasEntry_ || !g_systemSprite) return;
    const int32_t dx = x + offsetX, dy = y + offsetY;
    const bool shown = state == 2;
    if (!shown && state != 3 && state != 6 && state != 9) return;
    const auto mode = static_cast<int32_t>(shown ? DrawMode::Copy : DrawMode::Blend);
    const int32_t param = shown ? 256 : FadeAlpha();
    if (frame_ >= 0) g_systemSprite->DrawPattern(frame_, target, dx, dy, mode, param);
    if (unlocked_) {
        const SharedSurface& picture = pictures_[static_cast<size_t>(shown_)];
        // An empty surface leaves just the frame, without the placeholder.
        if (!picture) return;
        const int32_t pw = picture->GetWidth(), ph = picture->GetHeight();
        // A copy smaller than the cell has no room to pan along that side:
        // all of it fills the cell.
        const int32_t w = std::min(width, pw), h = std::min(height, ph);
        const int32_t t = panTimer_;
        int32_t sx = 0, sy = 0;
        // The window goes round the picture: right along the top, down the right side, left along
        // the bottom and up the left side, each phase starting where the last one ends. With pw
        // 200, w 100 and t 32, phase 0 gives sx 50 and phase 2 gives 200 - 50 - 100 = 50.
        switch (panPhase_) {
            case 0: sx = (pw - w) * t / kPanFrames; break;
            case 1: sx = pw - w; sy = (ph - h) * t / kPanFrames; break;
            case 2: sx = pw - (pw - w) * t / kPanFrames - w; sy = ph - h; break;
            default: sy = ph - (ph - h) * t / kPanFrames - h; break;
        }
        const Rect dst{dx, dy, dx + width, dy + height};
        const Rect src{sx, sy, sx + w, sy + h};
        picture->BltStretch(target, dst, src, static_cast<uint32_t>(mode), param);
        // The tint is added over the finished picture, and only when the cell is not fading.
        if (shown) picture->BltStretch(target, dst, src, DrawMode::TintAdd, colour_);
        return;
    }
    if (placeholder_ < 0) return;
    g_systemSprite->DrawPattern(placeholder_, target, dx, dy, mode, param);
    if (shown) g_systemSprite->DrawPattern(placeholder_, target, dx, dy, static_cast<int32_t>(DrawMode::TintAdd), colour_);
}
