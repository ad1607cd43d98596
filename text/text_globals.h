#pragma once

// The text layer's mutable globals and their owner, text/: the message's
// objects (g_messageHandles, text/message_handles.h), the face picture's
// height (text/message_display.h), the backlog's records (text/backlog.h),
// its screen (BackLogManagerHandle, text/backlog_manager.h) and the glyph
// coverage cache (text/glyph_cache.h). The glyph-font cache
// (g_pGFontManager) is the main game object's start-up and shutdown's.

// Every one of them back at its value when the program starts: no message
// object, no face height, no backlog record, an empty glyph cache. For a
// world with no live object (tests between their plays); a new game
// (CMain::Reset) resets none of them.
void ResetTextGlobals();
