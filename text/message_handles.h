#pragma once
#include <cstdint>

#include "scene/object_handle.h"
#include "script/wait_state.h"

// The objects of the message on screen; a handle is empty while its object
// is gone.
struct MessageHandles {
    static constexpr int32_t kLineCount = 8;
    CObjectHandle window;      // CMessageWindow
    CObjectHandle text;        // CString of the page
    CObjectHandle nameWindow;  // CNameWindow
    CObjectHandle nameText;    // CString of the decorated name
    CObjectHandle face;        // CFace
    CObjectHandle lines[kLineCount];  // CMessageLine under each shown line
    CObjectHandle voiceGauge;
    CObjectHandle autoGauge;
};
inline MessageHandles g_messageHandles;

// The message logic's own counters beside the main game object's.
struct MessageAdvanceState {
    int32_t lineCount = 0;     // message lines placed on the page
    int32_t pressFrames = 0;   // frames the advance input has been held
    uint8_t readFastForward = 0;
    int32_t voiceWaitMark = 0; // "@t": hundredths into the voice to wait for
    // The wait a voice wait replaces, back once the voice passes the mark
    // (or a click takes the voice there).
    WaitState voiceWaitSaved = WaitState::Click;
    int32_t skipPacing = 0;
};
inline MessageAdvanceState g_messageAdvance;
