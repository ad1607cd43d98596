#include "platform/sdl_platform.h"

#include <SDL.h>

#include <memory>

#include "platform/cursor.h"
#include "platform/display.h"
#include "platform/font_catalog.h"
#include "platform/glyph_outlines.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/sdl/fontconfig_font_catalog.h"
#include "platform/sdl/sdl_cursor.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_input_system.h"
#include "platform/sdl/sdl_message_boxes.h"
#include "platform/sdl/sdl_message_pump.h"
#include "platform/sdl/sdl_video_lock.h"
#include "platform/sdl/sdl_window.h"
#include "platform/system_glyph_outlines.h"
#include "platform/window.h"

namespace platform {
namespace {

struct Installed {
    sdl::SdlDisplay display;
    sdl::SdlMessagePump pump;
    sdl::SdlInputSystem input;
    sdl::SdlCursor cursor;
    sdl::SdlMessageBoxes boxes;
    sdl::FontconfigFontCatalog fonts;
};

std::unique_ptr<Installed>& Current() {
    static std::unique_ptr<Installed> installed;
    return installed;
}

}  // namespace

bool InstallSdlPlatform() {
    if (Current()) return true;
    sdl::VideoGuard guard(sdl::VideoLock());
    // The window framebuffer is the X server's own image, not a texture of a
    // GL renderer that only one thread could use (see sdl_video_lock.h).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The screen saver runs unless the game window refuses it.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Ctrl+C and a closed last window are not quit requests of their own:
    // the process ends the ordinary way, and closing goes through the
    // window's close handler.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A double click is a second press within 500 ms and 4 × 4 pixels of the
    // first, the desktop defaults the game was made for.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, "500");
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2");
    // Exclusive full screen stays when the game loses the focus; the game
    // itself decides whether to minimise.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("SDL_Init: %s", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing; a game
    // running there would wait for answers to boxes nobody sees. Such a
    // driver is only taken when it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_Log("no display to show the game on (video driver %s)", driver);
        SDL_Quit();
        return false;
    }
    // Joypads are optional; the game runs without them.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) SDL_Log("joysticks: %s", SDL_GetError());
    // Text input is on only while the save comment is edited.
    SDL_StopTextInput();

    Current() = std::make_unique<Installed>();
    Installed& i = *Current();
    SetDisplay(&i.display);
    SetMessagePump(&i.pump);
    SetInputSystem(&i.input);
    SetCursor(&i.cursor);
    SetMessageBoxes(&i.boxes);
    SetFontCatalog(&i.fonts);
    SetGlyphOutlines(&SystemGlyphOutlines());
    SetWindowFactory([](const WindowDesc& desc) { return sdl::SdlWindow::Create(desc); });
    return true;
}

void ShutdownSdlPlatform() {
    if (!Current()) return;
    SetWindowFactory(nullptr);
    SetFontCatalog(nullptr);
    SetGlyphOutlines(nullptr);
    SetMessageBoxes(nullptr);
    SetCursor(nullptr);
    SetInputSystem(nullptr);
    SetMessagePump(nullptr);
    SetDisplay(nullptr);
    sdl::VideoGuard guard(sdl::VideoLock());
    // Windows still alive lose their system windows now, so nothing of them
    // outlives SDL.
    sdl::SdlWindow::DetachAll();
    Current().reset();
    SDL_Quit();
}

}  // namespace platform
