/*
 * Returns the text layer's globals to their start values, dropping the message handles without
 * calling Close on their objects.
 */
#include "text/text_globals.h"

#include "text/backlog.h"
#include "text/backlog_manager.h"
#include "text/glyph_cache.h"
#include "text/message_display.h"
#include "text/message_handles.h"

void ResetTextGlobals() {
    g_messageHandles = MessageHandles{};
    g_faceImageHeight = 0;
    ClearBacklog();
    BackLogManagerHandle.Reset();
    GetGlyphCache().Clear();
}
