/*
 * Lets the player set an integer between 0 and the table row's value by moving a knob along a
 * track. The number lives in the setting that Bound looks up, not in the slider: SetValue clamps
 * and stores it there, and Draw derives the knob's place from it on each call. A pointer position
 * goes through ValueAt to SetValue. Sliders of the config menu are drawn and hit only within the
 * list area.
 */
#include "sysui/widgets/slider.h"

#include <algorithm>

#include "app/main.h"
#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/system_button_table.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "scene/anime.h"
#include "sysui/widgets/button_setting.h"

namespace {

// The arrows stand this far from the knob, and bob out by up to 16 more.
constexpr int32_t kArrowGap = 24;
constexpr int32_t kArrowSwing = 16;
// The pointer catches the track this far beyond its ends and its line.
constexpr int32_t kReachX = 6;
constexpr int32_t kReachY = 12;
// The config menu slides in over 48 pixels; its sliders fade with it.
constexpr int32_t kConfigSlideWidth = 48;
// SliderState while the keys adjust a slider.
constexpr int32_t kKeyAdjusting = 2;

int32_t FirstFramePattern(int32_t row) {
    if (row < 0 || !g_systemSprite) return -1;
    return g_systemSprite->GetFramePattern(0, row);
}

void DrawPart(int32_t p, CSurface& target, int32_t x, int32_t y, uint32_t mode, int32_t parameter) {
    if (p >= 0 && g_systemSprite) g_systemSprite->DrawPattern(p, target, x, y, static_cast<int32_t>(mode), parameter);
}

}  // namespace

CSlider::CSlider(CObject* parent, int32_t id) : CButton(parent, id) {
    const SystemButtonDef* def = Definition();
    const SystemButtonDef none{};
    const SystemButtonDef& d = def ? *def : none;
    // The off and focused rows are the arrows, not cells of their own.
    leftArrow_ = FirstFramePattern(d.cellOff);
    rightArrow_ = FirstFramePattern(d.cellFocused);
    offCell_ = -1;
    focusedCell_ = -1;
    width = d.width;
    height = cell >= 0 && g_systemSprite ? g_systemSprite->GetPatternHeight(cell) : 0;
    hitLeft = 0;
    hitTop = cell >= 0 && g_systemSprite ? g_systemSprite->GetPatternRect(cell, 0, 0).top : 0;
    setting_ = d.setting;
    maximum_ = d.value;
    // Writes the stored value back through the clamp, so a setting of 150 with a maximum of 100
    // becomes 100 as soon as the slider is made; setting_ and maximum_ have to be in place by now.
    if (IsUsable()) SetValue(Value());
}

int32_t* CSlider::Bound() const { return ButtonSetting(setting_); }

int32_t CSlider::Value() const {
    const int32_t* bound = Bound();
    return bound ? *bound : 0;
}

void CSlider::SetValue(int32_t v) {
    if (!IsUsable()) return;
    if (int32_t* bound = Bound()) *bound = std::clamp(v, 0, maximum_);
}

// Half a step is added before dividing. With a maximum of 4 and a width of 200 a step is 50 wide:
// 80 into the track gives 4 * (25 + 80) / 200 = 2, while 74 gives 396 / 200 = 1. Beyond either end
// the result is clamped.
int32_t CSlider::ValueAt(int32_t pointerX, int32_t trackX, int32_t w, int32_t maximum) {
    if (maximum < 1 || w < 1) return 0;
    // In that order of integer divisions, so that the knob snaps to the
    // nearest step; wide, so that no pointer or track wraps.
    const int64_t v = int64_t{maximum} * (w / maximum / 2 + int64_t{pointerX} - trackX) / w;
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, maximum));
}

void CSlider::SetValueFromPointer(int32_t pointerX) {
    if (IsUsable()) SetValue(ValueAt(pointerX, GetX(), width, maximum_));
}

bool CSlider::HitTest(int32_t px, int32_t py) {
    if (!IsUsable()) return false;
    if (GetKind() == ButtonKind::ConfigSlider ? !InListArea(px, py) : !OnScreen(px, py)) return false;
    const int64_t left = GetX(), top = GetY();
    return px >= left - kReachX && px < left + width + kReachX && py >= top - kReachY && py < top + kReachY;
}

void CSlider::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    CObject* parent = Parent();
    if (!parent || !IsUsable()) return;
    // The setting can change without SetValue, so the clamp is repeated here to keep the knob on
    // the track; value 2 of 4 on a width of 200 puts it 100 in.
    const int32_t value = std::clamp(Value(), 0, maximum_);
    const int32_t knobX = GetX() + static_cast<int32_t>(int64_t{value} * width / maximum_) + offsetX;
    const int32_t knobY = GetY() + offsetY;
    const int32_t d = Pulse().GetValueTo(kArrowSwing);
    const int32_t f = FocusLevel();
    auto arrows = [&] {
        if (!g_pMain || g_pMain->SliderState != kKeyAdjusting) return;
        DrawPart(leftArrow_, target, knobX - d - kArrowGap, knobY, DrawMode::Blend, f);
        DrawPart(rightArrow_, target, knobX + d + kArrowGap, knobY, DrawMode::Blend, f);
    };
    const int32_t glow = static_cast<int32_t>(FocusColour());
    if (GetKind() != ButtonKind::ConfigSlider) {
        DrawPart(cell, target, knobX, knobY, DrawMode::Blend, parent->GetAlpha());
        DrawPart(cell, target, knobX, knobY, DrawMode::TintAdd, glow);
        arrows();
        return;
    }
    // The target's clip is replaced by the list area and put back at the end, so no branch in
    // between may return early.
    const Rect saved = target.GetClipRect();
    target.SetClip(0, ListAreaTop(), g_gameDef.ScreenWidth, g_gameDef.ListAreaBottom);
    if (parent->state == 2) {
        DrawPart(cell, target, knobX, knobY, DrawMode::Copy, 256);
        DrawPart(cell, target, knobX, knobY, DrawMode::TintAdd, glow);
        arrows();
    } else if (parent->state == 3 || parent->state == 6) {
        // The parent's x tells how far the slide has come: -48 gives 0, -24 gives 128 and 0 gives
        // 256.
        const int64_t fade = 256 + int64_t{parent->GetX()} * 256 / kConfigSlideWidth;
        DrawPart(cell, target, knobX, knobY, DrawMode::Blend, static_cast<int32_t>(std::clamp<int64_t>(fade, 0, 256)));
    }
    target.SetClipRect(&saved);
}
