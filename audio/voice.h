#pragma once
#include <cstdint>
#include <string_view>

#include "scene/object.h"

// A voice played once (Ogg first, then WAV); it ends itself when the file is
// missing.
//
// Stand-in until the voice objects replace it: no sound plays, so every voice
// ends at once.
class CVoice : public CObject {
public:
    CVoice(std::string_view fileName, int32_t character, int32_t volume, int32_t pan, int32_t frequency) {
        (void)fileName, (void)character, (void)volume, (void)pan, (void)frequency;
        layer = ObjectLayer::Sound;
        Kill();
    }
};
