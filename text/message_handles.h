#pragma once
#include <cstdint>

#include "scene/object_handle.h"

// The objects of the message on screen; a handle is empty while its object
// is gone.
struct MessageHandles {
    static constexpr int32_t kLineCount = 8;
    CObjectHandle window;      // CMessageWindow
    CObjectHandle text;        // CString of the page; a click wait lasts while it exists
    CObjectHandle nameWindow;  // CNameWindow
    CObjectHandle nameText;    // CString of the decorated name
    CObjectHandle face;        // CFace
    CObjectHandle lines[kLineCount];  // CMessageLine under each shown line
    CObjectHandle voiceGauge;
    CObjectHandle autoGauge;
};
inline MessageHandles g_messageHandles;
