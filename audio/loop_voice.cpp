#include "audio/loop_voice.h"

#include <unordered_set>

#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "core/user_settings.h"
#include "sysui/system_menu_state.h"

namespace {

std::unordered_set<CLoopVoice*>& LoopVoiceRegistry() {
    // Never destroyed: sounds held by globals leave it during exit.
    static auto* registry = new std::unordered_set<CLoopVoice*>();
    return *registry;
}

// The backlog bit of the open menu: its voices would speak over this one.
constexpr int32_t kBacklogMenu = 1;

}  // namespace

CLoopVoice::CLoopVoice(int32_t channel, std::string_view name, int32_t fadeTime, int32_t volume,
                       int32_t startVolume, int32_t pan, int32_t frequency) {
    SetNumber(channel);
    duck_.Init(32, 256, 0);
    if (!LoadSound(name, 10)) {
        Kill();
        return;
    }
    volume_.Init(0, startVolume, startVolume);
    Ramp(volume_, fadeTime, volume);
    ApplyVolume();
    SetAt(pan_, pan);
    ApplyPan();
    SetAt(frequency_, frequency);
    ApplyFrequency();
    wave_->PlayLoop();
    LoopVoiceRegistry().insert(this);
}

CLoopVoice::~CLoopVoice() { LoopVoiceRegistry().erase(this); }

void CLoopVoice::FadeOut(int32_t time, bool wait) {
    wait_ = wait;
    StartFadeOut(time);
}

void CLoopVoice::ApplyVolume() {
    int32_t a = volume_.GetValue() * 256 / 100;
    a = a * g_settings[SettingId::LoopVoiceVolume] / 32;
    ApplyVolumeValue(duck_.GetValue() * a / 256);
}

void CLoopVoice::Update() {
    StepCounters();
    if (wait_ && volume_.IsEnd()) wait_ = false;
    const auto* voice = static_cast<const CVoice*>(g_soundHandles.voice.Get());
    if ((voice && voice->Character() == GetNumber()) || (SystemMenuType & kBacklogMenu) != 0) {
        duck_.Next();
    } else {
        duck_.Prev();
    }
    ApplyVolume();
    ApplyPan();
    ApplyFrequency();
    if (fadingOut_ && volume_.IsEnd()) Kill();
}

bool IsLoopVoiceWaiting() {
    for (const CLoopVoice* v : LoopVoiceRegistry()) {
        if (v->IsWaiting()) return true;
    }
    return false;
}

void SetLoopVoiceWait(int32_t n) {
    for (CLoopVoice* v : LoopVoiceRegistry()) {
        if (n < 0 || v->GetNumber() == n) v->SetWait();
    }
}

void KillOneShotLoopVoice() {
    for (CLoopVoice* v : LoopVoiceRegistry()) {
        if (v->GetNumber() < 0) v->Kill();
    }
}

void StopAllLoopVoices(int32_t time) {
    for (CLoopVoice* v : LoopVoiceRegistry()) v->FadeOut(time, false);
    for (CObjectHandle& handle : g_soundHandles.loopVoice) handle.Clear();
}
