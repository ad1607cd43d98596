#include "app/main.h"

// Stand-ins until the cross and curtain transitions replace them.
void CMain::StartCurtainFade(TransitionKind, int32_t) {}
void CMain::StartCrossFade(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                           int32_t, uint8_t) {}
void CMain::StartWaveCrossFade(int32_t, int32_t, int32_t) {}
void CMain::StartRuleCrossFade(int32_t, int32_t) {}
void CMain::StartScrollCrossFade(TransitionKind, int32_t, int32_t, int32_t) {}
void CMain::StartMosaicCrossFade(int32_t) {}
