#include "app/main.h"

// Stand-ins until the starters of the single-picture transitions replace them.
void CMain::StartWaveFade(TransitionKind, int32_t, int32_t, int32_t) {}
void CMain::StartTurnFade(TransitionKind, int32_t, int32_t) {}
void CMain::StartRuleFade(TransitionKind, int32_t, int32_t) {}
void CMain::StartScrollFade(TransitionKind, int32_t, int32_t) {}
void CMain::StartMosaicFade(TransitionKind, int32_t) {}
void CMain::StartFade(TransitionKind, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t) {}
void CMain::PrepareTransitionOut() {}
void CMain::PrepareTransitionIn() {}
void CMain::PrepareCrossTransition() {}
