/*
 * Starts the curtain and cross transitions on behalf of CMain. Each starter prepares the scene,
 * constructs the transition object and passes it to Publish, which adds it to the object manager
 * and stores the handle. The preparation has to come before the construction, because the curtain
 * and the cross fade capture the screen in their constructors.
 */
#include "app/main.h"
#include "scene/cross_fade.h"
#include "scene/curtain_fade.h"
#include "scene/mosaic_cross_fade.h"
#include "scene/object_manager.h"
#include "scene/rule_cross_fade.h"
#include "scene/scene_handles.h"
#include "scene/scroll_cross_fade.h"
#include "scene/wave_cross_fade.h"

namespace {

// The new transition becomes the running one (a transition whose
// constructor failed leaves the handle empty); a kind that uncovers the
// screen clears the fill now, after its capture has seen it.
void Publish(TransitionKind kind, CObject* transition) {
    TransitionHandle = g_pObjectManager->Add(transition);
    if (UncoversScreen(kind)) ScreenFilled = 0;
}

}  // namespace

// A kind that is not the starter's own starts nothing.
void CMain::StartCurtainFade(TransitionKind kind, int32_t t) {
    // Each direction has its own preparation, chosen together with the mode; another kind returns
    // with nothing prepared or published.
    if (kind == TransitionKind::CurtainOut) {
        PrepareTransitionOut();
        Publish(kind, new CCurtainFade(t, CCurtainFade::kOut));
    } else if (kind == TransitionKind::CurtainIn) {
        PrepareTransitionIn();
        Publish(kind, new CCurtainFade(t, CCurtainFade::kIn));
    }
}

void CMain::StartCrossFade(int32_t t, int32_t newAngle, int32_t newZoomX, int32_t newZoomY, int32_t newCentreX,
                           int32_t newCentreY, int32_t oldAngle, int32_t oldZoomX, int32_t oldZoomY,
                           int32_t oldCentreX, int32_t oldCentreY, uint8_t skippable) {
    PrepareCrossTransition();
    Publish(TransitionKind::CrossFade, new CCrossFade(t, newAngle, newZoomX, newZoomY, newCentreX, newCentreY,
                                                      oldAngle, oldZoomX, oldZoomY, oldCentreX, oldCentreY, skippable));
}

void CMain::StartWaveCrossFade(int32_t t, int32_t frequencyShift, int32_t amplitudeShift) {
    PrepareCrossTransition();
    // The constructor takes these in the reverse of the order used here, amplitude first and time
    // word last. All are int32_t, so the compiler would accept a swap.
    Publish(TransitionKind::WaveCross, new CWaveCrossFade(amplitudeShift, frequencyShift, t));
}

void CMain::StartRuleCrossFade(int32_t t, int32_t ruleWord) {
    PrepareCrossTransition();
    Publish(TransitionKind::RuleCross, new CRuleCrossFade(t, ruleWord));
}

void CMain::StartScrollCrossFade(TransitionKind kind, int32_t t, int32_t newDirection, int32_t oldDirection) {
    const bool blend = kind == TransitionKind::ScrollCrossBlend;
    // The kind is checked before the preparation, so a wrong one leaves the scene as it was.
    if (!blend && kind != TransitionKind::ScrollCross) return;
    PrepareCrossTransition();
    // One class serves both kinds: the flag is 1 for ScrollCrossBlend and 0 for ScrollCross, while
    // Publish still gets the kind itself to decide about the fill.
    Publish(kind, new CScrollCrossFade(blend ? 1 : 0, t, newDirection, oldDirection));
}

void CMain::StartMosaicCrossFade(int32_t t) {
    PrepareCrossTransition();
    Publish(TransitionKind::MosaicCross, new CMosaicCrossFade(t));
}
