#pragma once
#include <cstdint>

#include "graphics/surface_manager.h"
#include "text/backlog_button.h"

class CString;

// The button beside a backlog record with a speaker picture or a voice: it
// shows the speaker's face and replays the record's voice.
class CBackLogVoice : public CBacklogButton {
public:
    CBackLogVoice(int32_t px, int32_t bottom, int32_t h, int32_t picture, bool hasVoice, CString* entryText);

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    // Replays the record's voice, fading out the one playing.
    void PlayVoice();
    bool HasVoice() const { return hasVoice_ != 0; }

private:
    CObjectHandle text_;
    SharedSurface picture_;
    int32_t pictureNumber_;
    uint8_t pictureTried_ = 0;
    uint8_t hasVoice_;
};
