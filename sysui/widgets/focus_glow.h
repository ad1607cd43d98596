#pragma once
#include <cstdint>

#include "core/counter.h"
#include "graphics/pixel32.h"

// The focus look every widget of the player's system shares (the buttons,
// the choice menu's items): a fade that rises over 8 frames while the focus
// is held and falls back when it leaves, and a pulse of 64 frames. Their
// product tints the first interface colour; the owner draws its picture a
// second time with DrawMode::TintAdd in Colour(), so the focused widget
// glows, strongest right after the focus arrives.
class CFocusGlow {
public:
    static constexpr int32_t kFadeFrames = 8;
    static constexpr int32_t kPulseFrames = 64;

    CFocusGlow();

    // Gaining the focus starts the pulse again from its brightest step.
    void SetFocus(bool gained);
    bool IsFocused() const { return focused_; }
    // One frame of a shown widget: the fade towards the focus, the pulse on,
    // the colour anew.
    void Step();

    // 0 (no focus look) to 256 (the focus fully in).
    int32_t Fade() const { return fade_.GetValue(); }
    // The pulse, for widgets that move with it (a slider's arrows).
    const CCounter& Pulse() const { return pulse_; }
    // 0x00RRGGBB, black while the fade is out.
    Pixel32 Colour() const { return colour_; }

    // The tint of a fade (0..256) at a pulse step (0..63), from the first
    // triple of GameDefinition.UIColorTriples.
    static Pixel32 ColourAt(int32_t fade, int32_t pulseStep);
    // The glow's strength for a fade f (0..256) at a pulse step: f at step
    // 0, falling to 0 at step 32 and back to f.
    static int32_t PulseLevel(int32_t fade, int32_t pulseStep);

private:
    CCounter fade_;
    CCounter pulse_;
    bool focused_ = false;
    Pixel32 colour_ = 0;
};
