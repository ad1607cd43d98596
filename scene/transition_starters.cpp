// The starters of the one-picture transitions and the scene's preparation
// before any transition captures it.
#include "app/main.h"
#include "scene/fade.h"
#include "scene/mosaic_fade.h"
#include "scene/object_manager.h"
#include "scene/rule_fade.h"
#include "scene/scene_handles.h"
#include "scene/scroll_fade.h"
#include "scene/stand.h"
#include "scene/transition.h"
#include "scene/turn_fade.h"
#include "scene/visual.h"
#include "scene/wave_fade.h"
#include "text/message_display.h"
#include "text/message_handles.h"

namespace {

// The class mode a kind starts.
struct KindMode {
    TransitionKind kind;
    int32_t mode;
};

constexpr KindMode kKindModes[] = {
    {TransitionKind::WaveOutWhite, 3},   {TransitionKind::WaveInWhite, 1},
    {TransitionKind::WaveOutBlack, 2},   {TransitionKind::WaveInBlack, 0},
    {TransitionKind::TurnOutWhite, 3},   {TransitionKind::TurnInWhite, 2},
    {TransitionKind::TurnOutBlack, 1},   {TransitionKind::TurnInBlack, 0},
    {TransitionKind::RuleOutWhite, 3},   {TransitionKind::RuleInWhite, 1},
    {TransitionKind::RuleOutBlack, 2},   {TransitionKind::RuleInBlack, 0},
    {TransitionKind::ScrollOut, 7},      {TransitionKind::ScrollIn, 6},
    {TransitionKind::ScrollOutBand, 5},  {TransitionKind::ScrollInBand, 4},
    {TransitionKind::ScrollOutWhite, 3}, {TransitionKind::ScrollInWhite, 1},
    {TransitionKind::ScrollOutBlack, 2}, {TransitionKind::ScrollInBlack, 0},
    {TransitionKind::MosaicOutFlash, 5}, {TransitionKind::MosaicInFlash, 4},
    {TransitionKind::MosaicOutWhite, 3}, {TransitionKind::MosaicInWhite, 1},
    {TransitionKind::MosaicOutBlack, 2}, {TransitionKind::MosaicInBlack, 0},
    {TransitionKind::FadeOutFlash, 5},   {TransitionKind::FadeInFlash, 4},
    {TransitionKind::FadeOutWhite, 3},   {TransitionKind::FadeInWhite, 1},
    {TransitionKind::FadeOutBlack, 2},   {TransitionKind::FadeInBlack, 0},
};

// The row of a kind, when it belongs to the family running from first to
// last in the enumeration; a starter handed another family's kind starts
// nothing.
const KindMode* Find(TransitionKind kind, TransitionKind first, TransitionKind last) {
    if (kind < first || kind > last) return nullptr;
    for (const KindMode& row : kKindModes) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

// Prepares the scene for the row, then makes the transition the running
// one; an in clears the fill only now, after its capture has seen it.
template <class Make>
void Start(CMain& main, const KindMode* row, Make make) {
    if (!row || !g_pObjectManager) return;
    const bool in = UncoversScreen(row->kind);
    if (in)
        main.PrepareTransitionIn();
    else
        main.PrepareTransitionOut();
    TransitionHandle = g_pObjectManager->Add(make(row->mode));
    if (in) ScreenFilled = 0;
}

void KillRunningTransition() {
    if (CObject* running = TransitionHandle.Get()) running->Kill();
}

// Without a message on the page, a name left over from the last one would
// stand alone through the transition.
void CloseNameWithoutMessage() {
    if (g_messageHandles.text) return;
    CloseNameText();
    CloseNameWindow();
}

void FinishScreenTone(CMain& main) {
    for (CCounter& c : main.ScreenTone) c.Finish();
}

void MarkVisualShown() {
    if (CVisual* visual = LiveVisual()) visual->shown = 1;
}

}  // namespace

void SettleSceneForCapture() {
    FinishStandFades();
    RefreshStandImages();
    if (g_pMain) FinishScreenTone(*g_pMain);
    if (!g_pObjectManager) return;
    // The killed transition goes now, so the fill its destructor leaves is
    // in the next capture.
    g_pObjectManager->CommitNew();
    g_pObjectManager->DeleteKilled();
}

void CMain::StartWaveFade(TransitionKind kind, int32_t t, int32_t amplitudeShift, int32_t frequencyShift) {
    Start(*this, Find(kind, TransitionKind::WaveOutWhite, TransitionKind::WaveInBlack),
          [&](int32_t mode) { return new CWaveFade(frequencyShift, amplitudeShift, mode, t); });
}

void CMain::StartTurnFade(TransitionKind kind, int32_t t, int32_t direction) {
    Start(*this, Find(kind, TransitionKind::TurnOutWhite, TransitionKind::TurnInBlack),
          [&](int32_t mode) { return new CTurnFade(t, mode, direction); });
}

void CMain::StartRuleFade(TransitionKind kind, int32_t t, int32_t ruleWord) {
    Start(*this, Find(kind, TransitionKind::RuleOutWhite, TransitionKind::RuleInBlack),
          [&](int32_t mode) { return new CRuleFade(t, mode, ruleWord); });
}

void CMain::StartScrollFade(TransitionKind kind, int32_t t, int32_t direction) {
    Start(*this, Find(kind, TransitionKind::ScrollOut, TransitionKind::ScrollInBlack),
          [&](int32_t mode) { return new CScrollFade(t, mode, direction); });
}

void CMain::StartMosaicFade(TransitionKind kind, int32_t t) {
    Start(*this, Find(kind, TransitionKind::MosaicOutFlash, TransitionKind::MosaicInBlack),
          [&](int32_t mode) { return new CMosaicFade(t, mode); });
}

void CMain::StartFade(TransitionKind kind, int32_t t, int32_t angle, int32_t zoomX, int32_t zoomY, int32_t centreX,
                      int32_t centreY, uint8_t skippable) {
    // Only the plain outs and the fade in from black may be made to run
    // their whole length at the top skip level (a load's rebuild does).
    const bool mayHold = kind == TransitionKind::FadeOutWhite || kind == TransitionKind::FadeOutBlack ||
                         kind == TransitionKind::FadeInBlack;
    const uint8_t skip = mayHold ? skippable : 1;
    Start(*this, Find(kind, TransitionKind::FadeOutFlash, TransitionKind::FadeInBlack), [&](int32_t mode) {
        return new CFade(zoomX, zoomY, mode, t, angle, centreX, centreY, skip);
    });
}

void CMain::PrepareTransitionOut() {
    KillRunningTransition();
    CloseNameWithoutMessage();
    SettleSceneForCapture();
}

void CMain::PrepareTransitionIn() {
    PrepareTransitionOut();
    if (!LiveVisual()) return;
    MarkVisualShown();
    ScreenFilled = 0;
}

void CMain::PrepareCrossTransition() {
    // The cross transition commits and deletes between its two captures
    // itself: the old picture is drawn from the objects as they were.
    KillRunningTransition();
    CloseNameWithoutMessage();
    FinishScreenTone(*this);
    MarkVisualShown();
}
