#pragma once
#include <cstdint>

#include "graphics/surface_manager.h"

class CCounter;

// What the fade-like transitions do with their one captured picture.
enum class FadeMode : int32_t {
    InFromBlack = 0,
    InFromWhite = 1,
    OutToBlack = 2,
    OutToWhite = 3,
    InFlash = 4,   // the scrolls: in with a white band
    OutFlash = 5,  // the scrolls: out with a white band
    InPlain = 6,   // the scrolls only
    OutPlain = 7,  // the scrolls only
};

// The state a transition takes once it has drawn its final picture; the next
// update kills it.
inline constexpr int32_t kTransitionEndState = 15;

// Time word bits choosing how the progress runs.
inline constexpr int32_t kTransitionAccelerate = 0x10000;
inline constexpr int32_t kTransitionDecelerate = 0x20000;

// The frame count of a time word: 3/5 of its low 16 bits (1 stays 1),
// scaled by the player's transition speed (16 unchanged, 0 twice as long, 32
// instant) unless the script has fixed the speed.
int32_t TransitionFrames(int32_t timeWord);

// Sets the progress counter up for a time word: accelerating, decelerating or
// linear over TransitionFrames, and finished at once when the player skips
// everything and the transition may be skipped.
void InitTransitionCounter(CCounter& progress, int32_t timeWord, bool skippable);

// A screen-sized surface of that kind holding the scene as it is composed
// now, without overlays, at the current scroll (or at the one given); the
// screen-wide effects only when asked (the frozen screen behind the menus
// keeps them).
SharedSurface CaptureTransitionScreen(uint32_t kind, bool withEffects = false);
SharedSurface CaptureTransitionScreen(uint32_t kind, int32_t scrollX, int32_t scrollY, bool withEffects = false);

// The common logic step: advance, finish when skipping, and kill once the
// final picture has been drawn.
class CObject;
void UpdateTransition(CObject& transition, bool skippable);

// A shown event picture stands in for the fill an out transition left.
void ClearFillWhilePictureShown();

// What every transition sets before its capture: layer 1 at priority 0, not
// moved by the scroll, and the progress counter of its time word.
void BeginTransition(CObject& transition, int32_t timeWord, bool skippable);

// The blend of FadeMode 0 to 3 at progress p: Darken p or 256 - p towards
// black, Lighten towards white; any other mode copies.
struct FadeBlend {
    uint32_t mode;
    int32_t param;
};
FadeBlend FadeModeBlend(int32_t fadeMode, int32_t p);

// The fill an out fade leaves: black after mode 2, white after mode 3 and
// the out flash 5.
void LeaveFadeFill(int32_t fadeMode);

// What a capture of the scene needs first: the standing characters' fades
// and the screen tone at their ends, new objects committed and killed ones
// deleted (a transition killed just now leaves its fill before the capture).
void SettleSceneForCapture();
