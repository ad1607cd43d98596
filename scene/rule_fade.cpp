#include "scene/rule_fade.h"

#include <cstdio>

#include "core/pack.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_kind.h"
#include "scene/scene_handles.h"
#include "scene/transition.h"

namespace {

constexpr int32_t kRuleMirrorX = 0x10000, kRuleMirrorY = 0x20000, kRuleInvert = 0x40000;

}  // namespace

CRuleFade::CRuleFade(int32_t timeWord, int32_t mode, int32_t ruleWord) : mode_(mode) {
    BeginTransition(*this, timeWord, true);
    ClearFillWhilePictureShown();
    image = CaptureTransitionScreen(SurfaceKind::RenderTexture);
    if (mode_ == static_cast<int32_t>(FadeMode::InFromWhite) || mode_ == static_cast<int32_t>(FadeMode::OutToWhite))
        ruleWord ^= kRuleInvert;
    if (!image) return;
    // A rule smaller than the screen (or none at all) leaves the rest of the
    // capture at level 0 rather than at whatever alpha the scene drew.
    image->ClearAlpha(false);
    char name[32];
    std::snprintf(name, sizeof name, "Rule%02d.fil", (ruleWord & 0xFFFF) + 1);
    if (g_pPack)
        image->LoadAlphaMaskFromPack(*g_pPack, name, (ruleWord & kRuleMirrorX) != 0, (ruleWord & kRuleMirrorY) != 0,
                                     (ruleWord & kRuleInvert) != 0);
}

CRuleFade::~CRuleFade() { LeaveFadeFill(mode_); }

void CRuleFade::Update() { UpdateTransition(*this, true); }

void CRuleFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (uiCounter.IsEnd()) state = kTransitionEndState;
    if (!image) return;
    // The threshold blit takes the level the fade would blend by.
    const FadeBlend blend = FadeModeBlend(mode_, uiCounter.GetValueTo(256));
    image->RuleBltWhole(target, offsetX, offsetY, blend.mode, blend.param);
}
