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
};

bool IsLoopVoiceWaiting();
void SetLoopVoiceWait(int32_t n);
void KillOneShotLoopVoice();
void StopAllLoopVoices(int32_t time);
