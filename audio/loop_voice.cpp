/*
 * Plays a looping voice on a numbered channel and ducks it to silence under other speech. The
 * constructor loads the sound, sets the ramps and joins the registry, and Update steps them each
 * frame. The free functions act on the registry's members, so a voice that failed to load is not
 * among them.
 */
#include "audio/loop_voice.h"

#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "core/user_settings.h"
#include "sysui/system_ui.h"

namespace {

using LoopVoiceRegistry = SoundRegistry<CLoopVoice>;

}  // namespace

CLoopVoice::CLoopVoice(int32_t channel, std::string_view name, int32_t fadeTime, int32_t volume,
                       int32_t startVolume, int32_t pan, int32_t frequency)
    : CSoundObject(SettingId::LoopVoiceVolume) {
    SetNumber(channel);
    duck_.Init(32, 256, 0);
    if (!LoadSound(name, 10)) {
        Kill();
        return;
    }
    // The volume is first set level at the start volume, from where Ramp leads it to the target.
    volume_.Init(0, startVolume, startVolume);
    Ramp(volume_, fadeTime, volume);
    StartLevels(pan, frequency);
    wave_->PlayLoop();
    LoopVoiceRegistry::Members().insert(this);
}

CLoopVoice::~CLoopVoice() { LoopVoiceRegistry::Members().erase(this); }

void CLoopVoice::Update() {
    StepCounters();
    // A wait lasts until the volume ramp ends, not until the sound does, since the sound loops.
    if (wait_ && volume_.IsEnd()) wait_ = false;
    // It ducks under its character's voice, and under the backlog, whose
    // voices would speak over it.
    const auto* voice = static_cast<const CVoice*>(g_soundHandles.voice.Get());
    // The channel doubles as the character's number: channel 5 ducks while character 5 speaks and
    // plays on under character 6.
    if ((voice && voice->Character() == GetNumber()) || (g_systemUi.SystemMenuType & SystemMenu::Backlog) != 0) {
        duck_.Next();
    } else {
        duck_.Prev();
    }
    ApplyAndEndFadeOut();
}

bool IsLoopVoiceWaiting() { return LoopVoiceRegistry::AnyWaiting(); }

void SetLoopVoiceWait(int32_t n) { LoopVoiceRegistry::SetWait(n); }

void KillOneShotLoopVoice() { LoopVoiceRegistry::KillOneShots(); }

void StopAllLoopVoices(int32_t time) { LoopVoiceRegistry::FadeOutAll(time, g_soundHandles.loopVoice); }
