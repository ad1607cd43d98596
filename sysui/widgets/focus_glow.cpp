#include "sysui/widgets/focus_glow.h"

#include <algorithm>

#include "core/game_definition.h"
#include "core/math_tables.h"

CFocusGlow::CFocusGlow() {
    fade_.Init(kFadeFrames, 0, 256);
    pulse_.mode = CounterMode::Cosine;
    pulse_.total = kPulseFrames;
    pulse_.current = 0;
    pulse_.from = 0;
    pulse_.to = 0;
}

void CFocusGlow::SetFocus(bool gained) {
    focused_ = gained;
    if (gained) pulse_.Rewind();
}

void CFocusGlow::Step() {
    if (focused_) {
        fade_.Next();
    } else {
        fade_.Prev();
    }
    pulse_.Next();
    colour_ = ColourAt(fade_.GetValue(), pulse_.current);
}

int32_t CFocusGlow::PulseLevel(int32_t fade, int32_t pulseStep) {
    // The pulse runs from the fade's strength down to nothing and back
    // within its 64 frames: one turn of the cosine table.
    const int32_t k = std::clamp(pulseStep, 0, kPulseFrames - 1);
    const int32_t wave = (64 * g_cosTable[k * (65536 / kPulseFrames)] + 512) >> 10;
    return (64 + wave) * std::clamp(fade, 0, 256) / 128;
}

Pixel32 CFocusGlow::ColourAt(int32_t fade, int32_t pulseStep) {
    const int32_t p = PulseLevel(fade, pulseStep);
    const auto& rgb = g_gameDef.UIColorTriples[0];
    // At its peak the product reaches 256/255 of a channel; it stays at the
    // channel's full strength rather than wrapping to dark for that frame.
    const auto channel = [p](int32_t c) {
        return static_cast<Pixel32>(std::clamp(std::clamp(c, 0, 255) * p / 255, 0, 255));
    };
    return channel(rgb[0]) << 16 | channel(rgb[1]) << 8 | channel(rgb[2]);
}
