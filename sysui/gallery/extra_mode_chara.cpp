// The gallery's character viewer: its page, its labels and its arrows.
#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/game_definition.h"
#include "core/time_word.h"
#include "graphics/draw_mode.h"
#include "scene/action_record.h"
#include "scene/anime.h"
#include "scene/anime_manager.h"
#include "scene/object_manager.h"
#include "scene/stand.h"
#include "sysui/gallery/chara_mode_arrow.h"
#include "sysui/gallery/extra_mode.h"

namespace {

constexpr int32_t kSelectSound = 1;
constexpr int32_t kStandDepth = 256;
constexpr int32_t kMoveTime = 30;
constexpr int32_t kChangeFrames = 12;
constexpr int32_t kLabelFadeFrames = 10;
// Row 5's label comes from the chosen set's own sprite, kept last.
constexpr size_t kSetLabel = CExtraMode::kLabels - 1;

// Quarter points are multiples of w / 4 rounded down, so a width of 1280 gives 320, 640 and 960.
// Any value other than Left or Right lands in the middle.
int32_t PositionX(CharaPosition p) {
    const int32_t w = g_gameDef.ScreenWidth;
    switch (p) {
        case CharaPosition::Left: return w / 4;
        case CharaPosition::Right: return 3 * (w / 4);
        default: return w / 2;
    }
}

// An empty name gives a null sprite, which Draw skips, so a set without a label leaves its row
// blank.
std::shared_ptr<CAnime> LabelSprite(const std::string& name) { return name.empty() ? nullptr : GetAnime(name); }

}  // namespace

// Can run again on a page that already has a stand: the old one is killed and its handle emptied
// first, so a negative picture number leaves the page with no stand. PressArrow therefore tests
// the stand before using it.
void CExtraMode::BuildCharaPage() {
    if (CObject* old = stand_.Get()) old->Kill();
    stand_.Reset();
    const int32_t picture = tree_.Picture();
    if (picture >= 0 && g_pObjectManager) {
        auto* stand = new CStand(picture, -1, PositionX(tree_.Position()), g_gameDef.ScreenHeight, kStandDepth, 0, 0,
                                 0, 100, 100, 100);
        stand_ = g_pObjectManager->AddChild(this, stand);
    }
    // Arrows go in pairs, even numbers left and odd numbers right, and i / 2 is the row. Arrow 5
    // is the right arrow of row 2 and stands at that row's fields 4 and 5; fields 0 and 1 place
    // the label in Draw.
    for (int32_t i = 0; i < kArrows && g_pObjectManager; ++i) {
        const auto& row = g_gameDef.CharaRows[static_cast<size_t>(i / 2)];
        const bool left = i % 2 == 0;
        arrows_[static_cast<size_t>(i)] =
            g_pObjectManager->Add(new CCharaModeArrow(i, left ? row[2] : row[4], left ? row[3] : row[5]));
    }
    labels_[kSetLabel] = LabelSprite(tree_.LabelSprite());
}

void CExtraMode::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    (void)offsetX, (void)offsetY;
    if (!g_pMain || g_pMain->Mode != SystemMode::GalleryChara) return;
    int32_t alpha = 0;
    if (state_ == ExtraModeState::List) {
        alpha = 256;
    } else if (state_ == ExtraModeState::Opening) {
        // The labels fade in over the first frames of Opening: frame 5 of 10 gives 5 * 256 / 10 =
        // 128. The cap holds them at 256 if the state lasts longer.
        alpha = std::min(256, frames_ * 256 / kLabelFadeFrames);
    } else {
        return;
    }
    for (int32_t k = 0; k < kLabels; ++k) {
        // Rows 0 to 4 and 6 have the mode's own label sets; row 5 the set's.
        const size_t slot = k == 5 ? kSetLabel : k == 6 ? 5 : static_cast<size_t>(k);
        CAnime* sprite = labels_[slot].get();
        const int32_t row = tree_.LabelRow(k);
        // The tree's row picks an animation of the sprite, so it is checked against the animation
        // count before its first frame is read; a missing sprite or row drops only that label.
        if (!sprite || row < 0 || row >= sprite->GetAnimationCount()) continue;
        const int32_t p = sprite->GetFramePattern(0, row);
        if (p < 0) continue;
        const auto& place = g_gameDef.CharaRows[static_cast<size_t>(k)];
        sprite->DrawPattern(p, target, place[0], place[1], static_cast<int32_t>(DrawMode::Blend), alpha);
    }
}

void CExtraMode::PressArrow() {
    const CObject* focused = FocusedArrow();
    if (!focused || !g_pMain) return;
    const int32_t a = focused->number;
    PlaySystemSE(kSelectSound);
    // Copied before Press changes the tree, so that the set's sprite is fetched again only when
    // its name really differs.
    const std::string oldLabel = tree_.LabelSprite();
    const CharaChange change = tree_.Press(a, static_cast<int32_t>(backgrounds_.size()));
    if (tree_.LabelSprite() != oldLabel) labels_[kSetLabel] = LabelSprite(tree_.LabelSprite());
    auto* stand = static_cast<CStand*>(stand_.Get());
    switch (change) {
        case CharaChange::Background:
            g_pMain->ShowVisual(backgrounds_[static_cast<size_t>(tree_.Background())], 0, 100, 100, 100);
            if (stand) stand->LoadImage(0, 100, 100, 100);
            StartPageCrossFade();
            break;
        // Only x changes: y stays at the screen height, where BuildCharaPage put the stand.
        case CharaChange::Position:
            if (stand) stand->Move(PositionX(tree_.Position()), g_gameDef.ScreenHeight, ScriptFrames(kMoveTime),
                                   kEaseDecelerate, false);
            break;
        // Both directions end in the same swap, since the tree already holds the new picture
        // number. A negative number leaves the shown picture alone.
        case CharaChange::Picture:
        case CharaChange::PictureBackwards:
            if (stand && tree_.Picture() >= 0) stand->ChangeImage(kChangeFrames, tree_.Picture());
            break;
        case CharaChange::None: break;
    }
}
