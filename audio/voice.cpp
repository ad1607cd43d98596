#include "audio/voice.h"

#include "core/user_settings.h"

namespace {

uint32_t VoiceSpeed() { return static_cast<uint32_t>(g_settings[SettingId::VoiceWait] + 10); }

}  // namespace

CVoice::CVoice(std::string_view fileName, int32_t character, int32_t volume, int32_t pan, int32_t frequency)
    : CSoundObject(SettingId::VoiceVolume), character_(character) {
    if (!LoadSound(fileName, static_cast<int32_t>(VoiceSpeed()))) {
        Kill();
        return;
    }
    SetAt(volume_, volume);
    StartLevels(pan, frequency);
    wave_->PlayOnce();
}

void CVoice::Update() {
    StepCounters();
    if (ApplyAndEndFadeOut() || (wave_ && wave_->IsPlaying())) return;
    Kill();
}

uint32_t CVoice::GetWaitLength() const {
    if (!wave_ || !wave_->Buffer()) return 0;
    const uint32_t hundredth = static_cast<uint32_t>(wave_->SampleRate()) / 100;
    const uint32_t align = static_cast<uint32_t>(wave_->BlockAlign());
    if (hundredth == 0 || align == 0) return 0;
    return static_cast<uint32_t>(wave_->DataBytes()) * 10 / hundredth / align * VoiceSpeed() / 10;
}

uint32_t CVoice::GetWaitPosition() const {
    if (!wave_) return 0;
    return wave_->GetPositionMs() * VoiceSpeed() / 10;
}
