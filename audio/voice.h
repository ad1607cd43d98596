#pragma once
#include <cstdint>
#include <string_view>

#include "audio/sound_object.h"

// The spoken line of a message, played once (Ogg first, then WAV) at the
// player's voice speed; it ends itself when the file is missing or the line
// is over. At most one is current (the voice handle).
class CVoice : public CSoundObject {
public:
    CVoice(std::string_view fileName, int32_t character, int32_t volume, int32_t pan, int32_t frequency);

    void Update() override;

    void FadeOut(int32_t time) { StartFadeOut(time); }
    using CSoundObject::FadeOut;
    int32_t Character() const { return character_; }

    // The length and position in ms as the line was recorded, before the
    // speed change of its load, so waits keep their length while it plays
    // faster.
    uint32_t GetWaitLength() const;
    uint32_t GetWaitPosition() const;

private:
    int32_t character_ = -1;
};
