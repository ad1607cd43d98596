// Blits of a surface onto a split surface, tile by tile. Placeholders until
// the split-surface code (which knows its tiles) fills them: nothing is drawn.
#include "graphics/surface.h"

void CSurface::BltToSplit(CSplitSurface&, int32_t, int32_t, Rect&, uint32_t, int32_t) {}  // split-surface code
void CSurface::BltWholeToSplit(CSplitSurface&, int32_t, int32_t, uint32_t, int32_t) {}  // split-surface code
void CSurface::AlphaBltToSplit(CSplitSurface&, int32_t, int32_t, Rect&, uint32_t, int32_t) {}  // split-surface code
void CSurface::AlphaBltWholeToSplit(CSplitSurface&, int32_t, int32_t, uint32_t, int32_t) {}  // split-surface code
