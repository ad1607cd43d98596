#include "audio/se.h"

#include <unordered_set>

#include "audio/sound_handles.h"
#include "core/skip_level.h"
#include "core/user_settings.h"

namespace {

std::unordered_set<CSE*>& SeRegistry() {
    // Never destroyed: sounds held by globals leave it during exit.
    static auto* registry = new std::unordered_set<CSE*>();
    return *registry;
}

}  // namespace

CSE::CSE(int32_t channel, std::string_view name, int32_t fadeTime, int32_t volume, int32_t startVolume, int32_t pan,
         int32_t frequency, bool wait, bool once)
    : once_(once) {
    SetNumber(channel);
    // A one-shot effect never loops, whatever it was asked.
    const bool looping = channel >= 0 && !once;
    duck_.Init(32, 256, 128);
    if (!LoadSound(name, 10)) {
        Kill();
        return;
    }
    if (channel < 0) {
        SetAt(volume_, volume);
        wait_ = wait;
    } else {
        // A channel effect is waited for only once SetSeWait marks it.
        volume_.Init(0, startVolume, startVolume);
        Ramp(volume_, fadeTime, volume);
    }
    ApplyVolume();
    SetAt(pan_, pan);
    ApplyPan();
    SetAt(frequency_, frequency);
    ApplyFrequency();
    if (looping) {
        wave_->PlayLoop();
    } else {
        wave_->PlayOnce();
    }
    SeRegistry().insert(this);
}

CSE::~CSE() { SeRegistry().erase(this); }

void CSE::FadeOut(int32_t time, bool wait) {
    wait_ = wait;
    StartFadeOut(time);
}

void CSE::ApplyVolume() {
    int32_t a = volume_.GetValue() * 256 / 100;
    a = a * g_settings[SettingId::SEVolume] / 32;
    ApplyVolumeValue(duck_.GetValue() * a / 256);
}

void CSE::Update() {
    StepCounters();
    if (GetNumber() >= 0 && wait_ && volume_.IsEnd()) wait_ = false;
    if (g_soundHandles.voice && g_settings[SettingId::SEDucking] != 0) {
        duck_.Next();
    } else {
        duck_.Prev();
    }
    ApplyVolume();
    ApplyPan();
    ApplyFrequency();
    if (fadingOut_ && volume_.IsEnd()) {
        Kill();
        return;
    }
    if (GetNumber() >= 0) return;
    if (SkipLevel != kMaxSkipLevel && wave_ && wave_->IsPlaying()) return;
    Kill();
}

bool IsSeWaiting() {
    for (const CSE* se : SeRegistry()) {
        if (se->IsWaiting()) return true;
    }
    return false;
}

void SetSeWait(int32_t n) {
    for (CSE* se : SeRegistry()) {
        if (n < 0 || se->GetNumber() == n) se->SetWait();
    }
}

void KillOneShotSe() {
    for (CSE* se : SeRegistry()) {
        if (se->GetNumber() < 0) se->Kill();
    }
}

void StopAllSe(int32_t time) {
    for (CSE* se : SeRegistry()) se->FadeOut(time, false);
    for (CObjectHandle& handle : g_soundHandles.se) handle.Clear();
}
