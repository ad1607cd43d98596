#pragma once
#include "platform/glyph_outlines.h"

namespace platform {

// The installed faces through fontconfig and FreeType (in vemra_platform_sdl).
// Windows Japanese face names ("ＭＳ ゴシック", "MS Mincho", "メイリオ" ...)
// stand for the installed Japanese face of their style; any other name is
// matched with the Japanese language, so that a face always covers kana and
// kanji when one is installed.
GlyphOutlines& SystemGlyphOutlines();

}  // namespace platform
