#pragma once
#include <cstdint>
#include <string_view>

#include "audio/sound_object.h"

// A looping voice (breathing and the like) on one of 64 numbered channels.
// It goes silent while the voice of the character its number names speaks,
// and while the backlog is open; it never ends by itself.
class CLoopVoice : public CSoundObject {
public:
    CLoopVoice(int32_t channel, std::string_view name, int32_t fadeTime, int32_t volume, int32_t startVolume,
               int32_t pan, int32_t frequency);
    ~CLoopVoice() override;

    void Update() override;

    void FadeVolume(int32_t time, int32_t volume) { Ramp(volume_, time, volume); }
    void FadePan(int32_t time, int32_t pan) { Ramp(pan_, time, pan); }
    void FadeFrequency(int32_t time, int32_t frequency) { Ramp(frequency_, time, frequency); }
    void FadeOut(int32_t time, bool wait);

    bool IsWaiting() const { return wait_; }
    void SetWait() { wait_ = true; }

private:
    void ApplyVolume();

    bool wait_ = false;
};

inline constexpr int32_t kLoopVoiceChannelCount = 64;

bool IsLoopVoiceWaiting();
void SetLoopVoiceWait(int32_t n);
void KillOneShotLoopVoice();
void StopAllLoopVoices(int32_t time);
