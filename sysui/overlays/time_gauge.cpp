/*
 * Draws a progress bar that follows either the auto-mode wait or the playing voice, and removes
 * itself once that run is over. Update first advances the sprite cells, then copies the run's
 * length and position into userValue and progress_, and only then steps the fade by state. Draw
 * turns those two numbers into a clip over the bar pattern. Close, Show and Hide merely set the
 * state, so their effect starts with the next Update.
 */
#include "sysui/overlays/time_gauge.h"

#include <algorithm>

#include "app/main.h"
#include "app/system_resources.h"
#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "scene/object_layer.h"
#include "text/message_display.h"

namespace {

// GameDefinition.AutoGaugeLayout and VoiceGaugeLayout by place.
enum GaugeLayout : size_t { GaugeX, GaugeY, FrameRow, BarRow };

// The cast is unchecked, so the handle must hold nothing but a CVoice; callers test the result for
// null.
const CVoice* CurrentVoice() { return static_cast<const CVoice*>(g_soundHandles.voice.Get()); }

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

// A speed of 20 gives 12 frames; 32 or more still gives 1.
int32_t CTimeGauge::FadeFrames() { return std::max(1, 32 - g_settings[SettingId::WindowFadeSpeed]); }

CTimeGauge::CTimeGauge(int32_t kind, int32_t total) : kind_(kind) {
    layer = ObjectLayer::Message;
    priority = 103009;
    userValue = total;
    state = 11;
    // The fade length is fixed here, so a later change of the setting affects only gauges made
    // afterwards.
    uiCounter.Init(FadeFrames(), 0, 256);
    const auto& l = kind != 0 ? g_gameDef.AutoGaugeLayout : g_gameDef.VoiceGaugeLayout;
    x = l[GaugeX];
    y = l[GaugeY];
    frameRow_ = l[FrameRow];
    barRow_ = l[BarRow];
    if (g_systemSprite) {
        cell = g_systemSprite->GetFramePattern(0, frameRow_);
        barCell_ = g_systemSprite->GetFramePattern(0, barRow_);
    } else {
        cell = -1;
    }
}

bool CTimeGauge::Running() const {
    if (kind_ != 0) return g_pMain && g_pMain->AutoWaitFrames != 0 && g_pMain->Mode == SystemMode::Auto;
    return progress_ < userValue && CurrentVoice();
}

void CTimeGauge::Update() {
    if (g_systemSprite) {
        cell = g_systemSprite->AdvanceAnimation(1, frameTime_, frameRow_, true);
        barCell_ = g_systemSprite->AdvanceAnimation(1, barTime_, barRow_, true);
    }
    // This must precede the state switch, because Running compares progress_ with userValue for a
    // voice. When the wait or voice is gone, the last values stay and the bar keeps its length
    // while fading out.
    if (kind_ != 0) {
        if (g_pMain && g_pMain->AutoWaitFrames > 0) {
            userValue = AutoDelayFrames();
            progress_ = g_pMain->AutoWaitFrames;
        }
    } else if (const CVoice* voice = CurrentVoice()) {
        userValue = static_cast<int32_t>(std::min<uint32_t>(voice->GetWaitLength(), INT32_MAX));
        progress_ = static_cast<int32_t>(std::min<uint32_t>(voice->GetWaitPosition(), INT32_MAX));
    }
    switch (state) {
        case 11:
            if (Running()) {
                uiCounter.Next();
                break;
            }
            [[fallthrough]];
        case 5:
            uiCounter.Prev();
            if (uiCounter.IsStart()) Kill();
            break;
        // No Kill here, so Show can bring the gauge back.
        case 8: uiCounter.Prev(); break;
        default: break;
    }
}

int64_t CTimeGauge::BarRight(int32_t left, int32_t right, int32_t progress, int32_t total) {
    if (total < 1) return left;
    // Multiplying before dividing keeps the fraction: left 10, right 110, progress 30 of 120 gives
    // 35.
    return int64_t{left} + (int64_t{right} - left) * progress / total;
}

void CTimeGauge::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    CAnime* sheet = g_systemSprite.get();
    if (!sheet) return;
    const int32_t fade = uiCounter.GetValue();
    const int32_t px = Clamp32(int64_t{x} + offsetX), py = Clamp32(int64_t{y} + offsetY);
    const auto blend = static_cast<int32_t>(DrawMode::Blend);
    sheet->DrawPattern(cell, target, px, py, blend, fade);
    const Rect hit = sheet->GetPatternRect(barCell_, 0, 0);
    // A bar of no width has nothing to show, however far the run is.
    if (hit.right - int64_t{hit.left} < 1) return;
    const int64_t right = BarRight(hit.left, hit.right, progress_, userValue);
    if (right <= hit.left) return;
    const Rect clip{hit.left, hit.top, Clamp32(right), hit.bottom};
    sheet->DrawPatternClipped(barCell_, target, px, py, clip, blend, fade);
}

void CTimeGauge::Close() { state = 5; }

void CTimeGauge::Show() { state = 11; }

void CTimeGauge::Hide() { state = 8; }
