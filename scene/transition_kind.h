#pragma once
#include <cstdint>

// The transitions the scripts start, one starter each on the main game
// object; the starter turns the kind into its class and mode.
enum class TransitionKind : int32_t {
    WaveOutWhite,
    WaveInWhite,
    WaveOutBlack,
    WaveInBlack,
    TurnOutWhite,
    TurnInWhite,
    TurnOutBlack,
    TurnInBlack,
    RuleOutWhite,
    RuleInWhite,
    RuleOutBlack,
    RuleInBlack,
    ScrollOut,
    ScrollIn,
    ScrollOutBand,
    ScrollInBand,
    ScrollOutWhite,
    ScrollInWhite,
    ScrollOutBlack,
    ScrollInBlack,
    CurtainOut,
    CurtainIn,
    MosaicOutFlash,
    MosaicInFlash,
    MosaicOutWhite,
    MosaicInWhite,
    MosaicOutBlack,
    MosaicInBlack,
    FadeOutFlash,
    FadeInFlash,
    FadeOutWhite,
    FadeInWhite,
    FadeOutBlack,
    FadeInBlack,
    CrossFade,
    WaveCross,
    RuleCross,
    ScrollCross,
    ScrollCrossBlend,
    MosaicCross,
};

// Whether a transition of the kind clears, after its capture, the fill an out
// transition left: every in, and the crosses but the plain cross-fade and the
// unblended scroll. Its out counterparts leave the screen filled instead.
constexpr bool UncoversScreen(TransitionKind kind) {
    switch (kind) {
        case TransitionKind::WaveInWhite:
        case TransitionKind::WaveInBlack:
        case TransitionKind::TurnInWhite:
        case TransitionKind::TurnInBlack:
        case TransitionKind::RuleInWhite:
        case TransitionKind::RuleInBlack:
        case TransitionKind::ScrollIn:
        case TransitionKind::ScrollInBand:
        case TransitionKind::ScrollInWhite:
        case TransitionKind::ScrollInBlack:
        case TransitionKind::CurtainIn:
        case TransitionKind::MosaicInFlash:
        case TransitionKind::MosaicInWhite:
        case TransitionKind::MosaicInBlack:
        case TransitionKind::FadeInFlash:
        case TransitionKind::FadeInWhite:
        case TransitionKind::FadeInBlack:
        case TransitionKind::WaveCross:
        case TransitionKind::RuleCross:
        case TransitionKind::ScrollCrossBlend:
        case TransitionKind::MosaicCross: return true;
        default: return false;
    }
}
