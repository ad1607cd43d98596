/*
 * Steps an arrow through a small state machine and draws it from one pattern of the system sheet.
 * State 3 fades it in, 2 is the steady state with the glow, 6 fades it out and kills it, 9 fades
 * it out and parks it in the undrawn state 8. Show, Hide and Close set the starting alpha and
 * state; Update does the stepping and Draw reads the result. The field alpha is shared: opacity
 * while fading, glow strength in state 2.
 */
#include "sysui/gallery/chara_mode_arrow.h"

#include "app/system_resources.h"
#include "core/game_definition.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"

namespace {

constexpr int32_t kArrowPriority = 103013;
constexpr int32_t kAlphaStep = 32;
constexpr int32_t kGlowTop = 192;
constexpr int32_t kPulseStep = 4;

}  // namespace

CCharaModeArrow::CCharaModeArrow(int32_t index, int32_t px, int32_t py) {
    number = index;
    x = px;
    y = py;
    priority = kArrowPriority;
    state = 3;
    cell = -1;
    const int32_t row = g_gameDef.CharaArrowRows[index % 2 == 0 ? 0 : 1];
    // A missing sheet or a row outside it leaves cell at -1, which Draw and HitTest take as
    // nothing to show or hit.
    if (g_systemSprite && row >= 0 && row < g_systemSprite->GetAnimationCount()) {
        cell = g_systemSprite->GetFramePattern(0, row);
    }
    if (cell >= 0) {
        width = g_systemSprite->GetPatternWidth(cell);
        height = g_systemSprite->GetPatternHeight(cell);
    }
}

void CCharaModeArrow::Update() {
    switch (state) {
        case 3:
            alpha += kAlphaStep;
            if (alpha > 255) {
                // From here on the alpha is the glow's strength.
                alpha = 0;
                state = 2;
            }
            break;
        case 2: {
            if (glowing_) {
                if (alpha <= kGlowTop - 1) {
                    alpha += kAlphaStep;
                } else {
                    pulse_ += pulseStep_;
                    // From Activate the pulse climbs 4, 8 and so on to 192 in 48 updates, then
                    // turns and runs back to 0, so i below swings between 192 and 0.
                    if (pulse_ <= 0 || pulse_ >= kGlowTop) pulseStep_ = -pulseStep_;
                }
            } else if (alpha > 0) {
                alpha -= kAlphaStep;
                if (alpha < 0) alpha = 0;
            }
            const int32_t i = alpha - pulse_;
            const auto& rgb = g_gameDef.UIColorTriples[0];
            // Each channel is scaled by i: 96 with a channel of 200 gives 96 * 200 / 255 = 75.
            colour_ = ((i * rgb[0] / 255 & 0xFF) << 16) | ((i * rgb[1] / 255 & 0xFF) << 8) | (i * rgb[2] / 255 & 0xFF);
            break;
        }
        case 6:
            alpha -= kAlphaStep;
            if (alpha <= 0) Kill();
            break;
        case 9:
            alpha -= kAlphaStep;
            if (alpha <= 0) {
                alpha = 0;
                state = 8;
            }
            break;
        default: break;
    }
}

void CCharaModeArrow::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (cell < 0 || !g_systemSprite) return;
    const int32_t dx = x + offsetX, dy = y + offsetY;
    if (state == 2) {
        g_systemSprite->DrawPattern(cell, target, dx, dy, static_cast<int32_t>(DrawMode::Copy), 256);
        g_systemSprite->DrawPattern(cell, target, dx, dy, static_cast<int32_t>(DrawMode::TintAdd), colour_);
    } else if (state == 3 || state == 6 || state == 9) {
        g_systemSprite->DrawPattern(cell, target, dx, dy, static_cast<int32_t>(DrawMode::Blend), alpha);
    }
}

void CCharaModeArrow::Close() {
    alpha = 256;
    state = 6;
}

void CCharaModeArrow::Show() {
    alpha = 0;
    state = 3;
    pulse_ = 0;
    colour_ = 0;
}

void CCharaModeArrow::Hide() {
    alpha = 256;
    state = 9;
}

void CCharaModeArrow::Activate() {
    glowing_ = 1;
    pulse_ = 0;
    pulseStep_ = kPulseStep;
}

void CCharaModeArrow::StopGlow() {
    // Alpha is left alone, so Update drains the glow by 32 an update instead of cutting it off.
    glowing_ = 0;
    pulse_ = 0;
}

bool CCharaModeArrow::HitTest(int32_t px, int32_t py) {
    return cell >= 0 && g_systemSprite && g_systemSprite->PatternContains(cell, px, py, x, y);
}
