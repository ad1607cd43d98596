#pragma once
#include <cstdint>

#include "script/wait_state.h"

// The message logic's counters, as the main game object holds them: CMain
// derives from this, so they are CMain::MessageLineCount and so on.
// CMain::UpdateMessage and the page's text block keep them.
struct MessageAdvanceState {
    // Message lines placed under the page so far.
    int32_t MessageLineCount = 0;
    // Frames the advance input has been held; past 60 it is a long press.
    int32_t PressFrames = 0;
    uint8_t LongPress = 0;
    // The page was read before and the player fast-forwards over read text:
    // until the next input, the frame runs at the top skip level.
    uint8_t ReadFastForward = 0;
    // "@t" and the voice wait: hundredths into the voice to wait for, and
    // the wait the voice wait replaces, back once the voice passes the mark
    // (or a click takes the voice there).
    int32_t VoiceWaitMark = 0;
    WaitState VoiceWaitSaved = WaitState::Click;
    // Frames since skipping last advanced the page.
    int32_t SkipPacing = 0;
};
