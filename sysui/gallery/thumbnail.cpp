/*
 * Gives a list cell its fades, its highlight and its hit test. State 3 fades in to 2, 6 fades out
 * and kills the cell, 9 fades out to 8. Close, Show and Hide set only the state and share one
 * counter, so a fade reversed midway carries on from where it stands. Activate and ClearHighlight
 * set a flag that Update turns into a colour in state 2 alone.
 */
#include "sysui/gallery/thumbnail.h"

#include "app/system_resources.h"
#include "core/game_definition.h"
#include "scene/anime.h"
#include "sysui/bars/bar.h"

namespace {

constexpr int32_t kThumbnailPriority = 103013;
constexpr int32_t kHighlightTop = 192, kHighlightFrames = 8;
constexpr int32_t kPulseTop = 64, kPulseFrames = 64;

}  // namespace

CThumbnail::CThumbnail(int32_t cell, int32_t px, int32_t py) {
    priority = kThumbnailPriority;
    number = cell;
    x = px;
    y = py;
    state = 3;
    const int32_t n = CBar::FadeFrames();
    uiCounter.Init(n, 0, 256);
    highlight_.Init(kHighlightFrames, 0, kHighlightTop);
    pulse_.mode = CounterMode::Cosine;
    pulse_.total = kPulseFrames;
    pulse_.current = 0;
    pulse_.from = 0;
    pulse_.to = kPulseTop;
}

int32_t CThumbnail::CellPattern(int32_t slot) {
    const int32_t row = g_gameDef.GalleryCellRows[static_cast<size_t>(slot)];
    if (row < 0 || !g_systemSprite || row >= g_systemSprite->GetAnimationCount()) return -1;
    return g_systemSprite->GetFramePattern(0, row);
}

void CThumbnail::SizeFrom(int32_t pattern) {
    // A missing pattern, CellPattern's -1, leaves the size as it was.
    if (pattern < 0 || !g_systemSprite) return;
    width = g_systemSprite->GetPatternWidth(pattern);
    height = g_systemSprite->GetPatternHeight(pattern);
}

void CThumbnail::Update() {
    switch (state) {
        case 2: {
            if (highlighted_) {
                highlight_.Next();
            } else {
                highlight_.Prev();
            }
            pulse_.Next();
            const int32_t v = pulse_.GetValueTo(highlight_.GetValue());
            const auto& rgb = g_gameDef.UIColorTriples[0];
            // Scales each channel by v / 255 and packs them with the first in the high byte: v 192
            // turns a channel of 100 into 75.
            colour_ = ((v * rgb[0] / 255 & 0xFF) << 16) | ((v * rgb[1] / 255 & 0xFF) << 8) | (v * rgb[2] / 255 & 0xFF);
            break;
        }
        case 3:
            uiCounter.Next();
            if (uiCounter.IsEnd()) state = 2;
            break;
        case 6:
            uiCounter.Prev();
            if (uiCounter.IsStart()) Kill();
            break;
        case 9:
            uiCounter.Prev();
            if (uiCounter.IsStart()) state = 8;
            break;
        default: break;
    }
}

void CThumbnail::Close() { state = 6; }
void CThumbnail::Show() { state = 3; }
void CThumbnail::Hide() { state = 9; }

void CThumbnail::Activate() {
    highlighted_ = 1;
    pulse_.Rewind();
}

void CThumbnail::ClearHighlight() { highlighted_ = 0; }

bool CThumbnail::HitTest(int32_t px, int32_t py) {
    if (!hasEntry_) return false;
    // The far edges are outside: a cell at x 20 with width 100 takes 20 to 119.
    return px - x >= 0 && px - x < width && py - y >= 0 && py - y < height;
}
