/*
 * Supplies the steps that transition objects share, from timing and capture to the closing fill. A
 * time word becomes a frame count and then a counter; UpdateTransition advances that counter, and
 * a draw that finds it finished sets the end state that leads to the kill. The fill lives in
 * ScreenFilled and ScreenFillColour, outside the transition object, so it outlasts the transition
 * that set it.
 */
#include "scene/transition.h"

#include <algorithm>

#include "app/screen_parameters.h"
#include "app/skip_level.h"
#include "core/counter.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "scene/object.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "script/game_state.h"

int32_t TransitionFrames(int32_t timeWord) {
    // The comparison with 1 sees the whole word, so 1 combined with a flag bit takes the 3/5 path
    // and gives 0 frames. A plain 100 gives 60.
    const int32_t base = timeWord == 1 ? 1 : (timeWord & 0xFFFF) * 3 / 5;
    if (g_gameState.FixedEffectSpeed) return base;
    // A settings file can hold any number; past 0..32 the scale would turn
    // negative or explode.
    const int32_t speed = std::clamp(g_settings[SettingId::TransitionSpeed], 0, 32);
    // With a base of 60, speed 8 gives 60 * 24 / 16 = 90 frames; a base of 1 drops to 0 above
    // speed 16.
    return base * (32 - speed) / 16;
}

void InitTransitionCounter(CCounter& progress, int32_t timeWord, bool skippable) {
    const int32_t n = TransitionFrames(timeWord);
    // Acceleration wins when both bits are set.
    if (timeWord & kTransitionAccelerate)
        progress.InitAccelerate(n, 0, n);
    else if (timeWord & kTransitionDecelerate)
        progress.InitDecelerateSpan(n);
    else
        progress.Init(n, 0, n);
    if (SkipLevel == kMaxSkipLevel && skippable) progress.Finish();
}

SharedSurface CaptureTransitionScreen(uint32_t kind, bool withEffects) {
    const ScreenParameters* screen = MainScreenParameters();
    const int32_t scrollX = screen ? screen->ScreenScroll[0].GetValue() : 0;
    const int32_t scrollY = screen ? screen->ScreenScroll[1].GetValue() : 0;
    return CaptureTransitionScreen(kind, scrollX, scrollY, withEffects);
}

SharedSurface CaptureTransitionScreen(uint32_t kind, int32_t scrollX, int32_t scrollY, bool withEffects) {
    SharedSurface capture = CreateSharedSurface(g_gameDef.ScreenWidth, g_gameDef.ScreenHeight, kind);
    // A failed allocation comes back as null, so callers check the result before using its size.
    if (capture && g_pObjectManager) g_pObjectManager->RenderFrame(*capture, scrollX, scrollY, false, withEffects);
    return capture;
}

void UpdateTransition(CObject& transition, bool skippable) {
    transition.uiCounter.Next();
    if (SkipLevel == kMaxSkipLevel && skippable) transition.uiCounter.Finish();
    // The end state is set while drawing, so a counter finished just above still gets its final
    // picture drawn before a later update kills the object.
    if (transition.state == kTransitionEndState) transition.Kill();
}

void ClearFillWhilePictureShown() {
    if (!VisualHandle) return;
    ScreenFilled = 0;
    ScreenFillColour = 0;
}

void BeginTransition(CObject& transition, int32_t timeWord, bool skippable) {
    transition.layer = ObjectLayer::Transition;
    transition.priority = 0;
    transition.parallaxNumX = transition.parallaxNumY = 0;
    InitTransitionCounter(transition.uiCounter, timeWord, skippable);
}

// At p = 64 an in from black darkens with 64 and an in from white lightens with 192; at p = 256
// both show the plain picture.
FadeBlend FadeModeBlend(int32_t fadeMode, int32_t p) {
    switch (static_cast<FadeMode>(fadeMode)) {
        case FadeMode::InFromBlack: return {DrawMode::Darken, p};
        case FadeMode::InFromWhite: return {DrawMode::Lighten, 256 - p};
        case FadeMode::OutToBlack: return {DrawMode::Darken, 256 - p};
        case FadeMode::OutToWhite: return {DrawMode::Lighten, p};
        default: return {DrawMode::Copy, 256};
    }
}

void LeaveFadeFill(int32_t fadeMode) {
    switch (static_cast<FadeMode>(fadeMode)) {
        case FadeMode::OutToBlack:
            ScreenFilled = 1;
            ScreenFillColour = 0;
            break;
        case FadeMode::OutToWhite:
        case FadeMode::OutFlash:
            ScreenFilled = 1;
            ScreenFillColour = 0xFFFFFF;
            break;
        default: break;
    }
}
