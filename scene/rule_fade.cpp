/*
 * Captures the screen once, writes a rule picture into its alpha channel and then draws it through
 * a threshold taken from the transition counter. The rule needs the captured image to write into,
 * so the capture comes first, and without one Draw shows nothing.
 */
#include "scene/rule_fade.h"

#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/scene_handles.h"
#include "scene/transition.h"
#include "scene/transition_pictures.h"

CRuleFade::CRuleFade(int32_t timeWord, int32_t mode, int32_t ruleWord) : mode_(mode) {
    BeginTransition(*this, timeWord, true);
    ClearFillWhilePictureShown();
    image = CaptureTransitionScreen(SurfaceKind::RenderTexture);
    // Flipped, not set: in the white modes a word that already asks for inversion ends up
    // uninverted.
    if (mode_ == static_cast<int32_t>(FadeMode::InFromWhite) || mode_ == static_cast<int32_t>(FadeMode::OutToWhite))
        ruleWord ^= kRuleInvert;
    if (image) LoadRuleIntoAlpha(*image, ruleWord);
}

CRuleFade::~CRuleFade() { LeaveFadeFill(mode_); }

void CRuleFade::Update() { UpdateTransition(*this, true); }

void CRuleFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    // Comes before the image test, so the transition still ends when the capture failed.
    if (uiCounter.IsEnd()) state = kTransitionEndState;
    if (!image) return;
    // The threshold blit takes the level the fade would blend by.
    const FadeBlend blend = FadeModeBlend(mode_, uiCounter.GetValueTo(256));
    image->RuleBltWhole(target, offsetX, offsetY, blend.mode, blend.param);
}
