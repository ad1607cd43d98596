#pragma once
#include <cstdint>

#include "script/wait_state.h"

// What the main script waits for and the parameters of that wait, as the
// main game object holds them: CMain derives from this, so they are
// CMain::Wait, CMain::WaitFrames and so on. The command that starts a wait
// writes its parameters; UpdateWaitState reads them. A number below 0 means
// every stand, object, group or channel.
struct MainWait {
    WaitState Wait = WaitState::None;
    int32_t WaitFrames = 0;  // frames left of a time wait
    int32_t EffectWait = 0;  // the EffectWaitKind, or the mode of a time wait
    int32_t VisualWait = 0;  // the VisualWaitKind
    int32_t StandWait = 0;   // the StandWaitKind
    int32_t WaitStandNumber = -1;
    int32_t ObjectWait = 0;  // the ObjectWaitKind, or the group wait's kind
    int32_t WaitObjectNumber = -1;
    int32_t WaitSoundChannel = -1;  // the effect channel, or the system sound
    int32_t WaitLoopVoiceChannel = -1;
    // The music's position in ms that a music wait waits for; 0 or less:
    // until no music plays.
    int32_t WaitBGMMark = 0;
    // Frames the page has waited in auto mode.
    int32_t AutoWaitFrames = 0;
    // A frame has been drawn since a tone or scroll wait cleared it: set by
    // every render, and what the redraw wait waits for.
    uint8_t RedrawDone = 1;
};
