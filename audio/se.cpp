/*
 * Sets an effect's levels before it starts to play, then steps them each frame. Update moves the
 * counters and the duck level first and hands the results to the wave after. Loaded effects join a
 * registry, which the free functions walk to wait, mark, kill or fade.
 */
#include "audio/se.h"

#include "audio/sound_handles.h"
#include "app/skip_level.h"
#include "core/user_settings.h"

using SeRegistry = SoundRegistry<CSE>;

CSE::CSE(int32_t channel, std::string_view name, int32_t fadeTime, int32_t volume, int32_t startVolume, int32_t pan,
         int32_t frequency, bool wait, bool once)
    : CSoundObject(SettingId::SEVolume), once_(once) {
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
    StartLevels(pan, frequency);
    if (looping) {
        wave_->PlayLoop();
    } else {
        wave_->PlayOnce();
    }
    // An effect whose load failed has returned by now, so the waits and stops never meet it.
    SeRegistry::Members().insert(this);
}

CSE::~CSE() { SeRegistry::Members().erase(this); }

void CSE::Update() {
    StepCounters();
    // On a channel the mark lasts only as long as the volume ramp; a one-shot keeps its mark until
    // it dies.
    if (GetNumber() >= 0 && wait_ && volume_.IsEnd()) wait_ = false;
    if (g_soundHandles.voice && g_settings[SettingId::SEDucking] != 0) {
        duck_.Next();
    } else {
        duck_.Prev();
    }
    // The levels are applied before the number is tested, so channel effects get theirs too.
    if (ApplyAndEndFadeOut() || GetNumber() >= 0) return;
    if (SkipLevel != kMaxSkipLevel && wave_ && wave_->IsPlaying()) return;
    Kill();
}

bool IsSeWaiting() { return SeRegistry::AnyWaiting(); }

void SetSeWait(int32_t n) { SeRegistry::SetWait(n); }

void KillOneShotSe() { SeRegistry::KillOneShots(); }

void StopAllSe(int32_t time) { SeRegistry::FadeOutAll(time, g_soundHandles.se); }
