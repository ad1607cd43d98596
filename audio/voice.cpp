/*
 * Plays one spoken line and reports its timing for waits and the gauge. The constructor loads
 * first, because the length is worked out from the loaded data, and starts playback last, once the
 * levels are set.
 */
#include "audio/voice.h"

#include <algorithm>
#include <cstdint>

#include "app/main.h"
#include "core/user_settings.h"
#include "scene/object_manager.h"
#include "sysui/overlays/time_gauge.h"
#include "text/message_handles.h"

namespace {

// In tenths of normal speed: a setting of 5 gives 15, one and a half times as fast.
uint32_t VoiceSpeed() { return static_cast<uint32_t>(g_settings[SettingId::VoiceWait] + 10); }

}  // namespace

CVoice::CVoice(std::string_view fileName, int32_t character, int32_t volume, int32_t pan, int32_t frequency)
    : CSoundObject(SettingId::VoiceVolume), character_(character) {
    if (!LoadSound(fileName, static_cast<int32_t>(VoiceSpeed()))) {
        Kill();
        return;
    }
    // The gauge of the line; one already there follows the new voice.
    if (g_settings[SettingId::VoiceGauge] != 0 && !(g_pMain && g_pMain->Mode == SystemMode::MenuOpen) &&
        !g_messageHandles.voiceGauge && g_pObjectManager) {
        const auto total = static_cast<int32_t>(std::min<uint32_t>(GetWaitLength(), INT32_MAX));
        g_messageHandles.voiceGauge = g_pObjectManager->Add(new CTimeGauge(0, total));
    }
    SetAt(volume_, volume);
    StartLevels(pan, frequency);
    wave_->PlayOnce();
}

void CVoice::Update() {
    StepCounters();
    // A wave without a buffer never counts as playing, so without a sound device the voice ends at
    // its first update.
    if (ApplyAndEndFadeOut() || (wave_ && wave_->IsPlaying())) return;
    Kill();
}

uint32_t CVoice::GetWaitLength() const {
    if (!wave_ || !wave_->Buffer()) return 0;
    const uint32_t hundredth = static_cast<uint32_t>(wave_->SampleRate()) / 100;
    const uint32_t align = static_cast<uint32_t>(wave_->BlockAlign());
    if (hundredth == 0 || align == 0) return 0;
    // One second of 44100 Hz 16-bit stereo is 176400 bytes: 1000 ms as played, and 1500 at speed
    // 15.
    return static_cast<uint32_t>(wave_->DataBytes()) * 10 / hundredth / align * VoiceSpeed() / 10;
}

uint32_t CVoice::GetWaitPosition() const {
    if (!wave_) return 0;
    return wave_->GetPositionMs() * VoiceSpeed() / 10;
}
