/*
 * Draws the old picture opaque and blends the new one over it, using the rule loaded into its
 * alpha at construction and uiCounter scaled to 256.
 */
#include "scene/rule_cross_fade.h"

#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "scene/transition_pictures.h"

CRuleCrossFade::CRuleCrossFade(int32_t timeWord, int32_t ruleWord) : CCrossFade(timeWord) {
    if (newPicture_) LoadRuleIntoAlpha(*newPicture_, ruleWord);
}

void CRuleCrossFade::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    // Nothing more is drawn once DrawEnd returns true.
    if (DrawEnd(target, offsetX, offsetY) || !image || !newPicture_) return;
    image->BltWhole(target, offsetX, offsetY, DrawMode::Copy, 256);
    newPicture_->RuleBltWhole(target, offsetX, offsetY, DrawMode::Blend, uiCounter.GetValueTo(256));
}
