#pragma once
#include <cstdint>
#include <string_view>

#include "audio/sound_object.h"

// A sound effect: one-shot (channel -1, gone when it ends) or on one of the
// 64 numbered channels (it stays, silent once a single play has ended,
// until it is stopped or replaced). It ducks to half while a voice speaks.
class CSE : public CSoundObject {
public:
    CSE(int32_t channel, std::string_view name, int32_t fadeTime, int32_t volume, int32_t startVolume, int32_t pan,
        int32_t frequency, bool wait, bool once);
    ~CSE() override;

    void Update() override;

    bool IsOnce() const { return once_; }

private:
    bool once_ = false;
};

// True while any sound effect carries its wait mark.
bool IsSeWaiting();
// Marks every effect numbered n, or every effect when n is negative.
void SetSeWait(int32_t n);
void KillOneShotSe();
// Fades every effect out over a script time and clears the channel handles.
void StopAllSe(int32_t time);
