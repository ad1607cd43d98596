/*
 * Moves text between SDL's UTF-8 clipboard and callers that use code page 932, with the SDL calls
 * made under the video lock.
 */
#include "platform/sdl/sdl_clipboard.h"

#include <SDL.h>

#include "platform/sdl/sdl_video_lock.h"
#include "platform/text_encoding.h"

namespace platform::sdl {

std::string SdlClipboard::GetText() {
    VideoGuard guard(VideoLock());
    char* utf8 = SDL_GetClipboardText();
    if (!utf8) return {};
    std::string cp932 = Utf8ToCp932Dropping(utf8);
    // SDL allocated this string, so SDL_free must release it, after the conversion has read it.
    SDL_free(utf8);
    return cp932;
}

bool SdlClipboard::SetText(std::string_view cp932) {
    const std::string utf8 = Cp932ToUtf8(cp932);
    VideoGuard guard(VideoLock());
    if (SDL_SetClipboardText(utf8.c_str()) == 0) return true;
    SDL_Log("clipboard: %s", SDL_GetError());
    return false;
}

}  // namespace platform::sdl
