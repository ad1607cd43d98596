#include "platform/sdl_platform.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/clipboard.h"
#include "platform/cursor.h"
#include "platform/display.h"
#include "platform/font_catalog.h"
#include "platform/glyph_outlines.h"
#include "platform/input.h"
#include "platform/list_dialog.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/movie_player.h"
#include "platform/sound_device.h"
#include "platform/scripted_input.h"
#include "platform/sdl/ffmpeg_movie_player.h"
#include "platform/sdl/fontconfig_font_catalog.h"
#include "platform/sdl/sdl_clipboard.h"
#include "platform/sdl/sdl_cursor.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_input_system.h"
#include "platform/sdl/sdl_list_dialogs.h"
#include "platform/sdl/sdl_message_boxes.h"
#include "platform/sdl/sdl_message_pump.h"
#include "platform/sdl/sdl_sound_device.h"
#include "platform/sdl/sdl_scripted_messages.h"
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
    sdl::SdlListDialogs lists;
    sdl::SdlClipboard clipboard;
    sdl::FontconfigFontCatalog fonts;
    sdl::SdlScriptedMessages scriptedMessages;
    ScriptedInputSystem* scripted = nullptr;
    sdl::SdlSoundDevice sound;
};

std::unique_ptr<Installed>& Current() {
    static std::unique_ptr<Installed> installed;
    return installed;
}

bool InvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

}  // namespace

bool InstallSdlPlatform(SdlVideo video) {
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
    // A double click is a second press close to the first in time and place
    // (see sdl_scripted_messages.h).
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, std::to_string(sdl::kDoubleClickMs).c_str());
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, std::to_string(sdl::kDoubleClickRadius).c_str());
    // Exclusive full screen stays when the game loses the focus; the game
    // itself decides whether to minimise.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The driver of an earlier start in this process is forgotten.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (video == SdlVideo::Offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // Without a display SDL falls back to a driver that shows nothing; a game
    // running there would wait for answers to boxes nobody sees. A person's
    // game takes such a driver only when it was asked for by name.
    bool invisible = started && InvisibleDriver();
    if (video == SdlVideo::Headless && (!started || invisible)) {
        if (started) SDL_Quit();
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        invisible = true;
    }
    if (!started) {
        SDL_Log("SDL_Init: %s", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (video == SdlVideo::Display && invisible && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_Log("no display to show the game on (video driver %s)", driver);
        SDL_Quit();
        return false;
    }
    SetUnattended(video != SdlVideo::Display || invisible);
    // Joypads are optional; the game runs without them. A run that must
    // repeat exactly reads none.
    if (video != SdlVideo::Offscreen && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        SDL_Log("joysticks: %s", SDL_GetError());
    }
    // Text input is on only while the save comment is edited.
    SDL_StopTextInput();

    Current() = std::make_unique<Installed>();
    Installed& i = *Current();
    SetDisplay(&i.display);
    SetMessagePump(&i.pump);
    SetInputSystem(&i.input);
    SetCursor(&i.cursor);
    SetMessageBoxes(&i.boxes);
    SetListDialogs(&i.lists);
    SetClipboard(&i.clipboard);
    SetFontCatalog(&i.fonts);
    SetSoundDevice(&i.sound);
    SetGlyphOutlines(&SystemGlyphOutlines());
    SetWindowFactory([](const WindowDesc& desc) { return sdl::SdlWindow::Create(desc); });
    SetMoviePlayerFactory([](Window* window, SoundMixer* mixer) -> std::unique_ptr<MoviePlayer> {
        return std::make_unique<sdl::FfmpegMoviePlayer>(window, mixer);
    });
    return true;
}

void UseScriptedInput(ScriptedInputSystem& input) {
    if (!Current()) return;
    Current()->scripted = &input;
    input.SetMessageSink(&Current()->scriptedMessages);
    SetInputSystem(&input);
}

void ShutdownSdlPlatform() {
    if (!Current()) return;
    if (Current()->scripted) Current()->scripted->SetMessageSink(nullptr);
    SetMoviePlayerFactory(nullptr);
    SetWindowFactory(nullptr);
    SetSoundDevice(nullptr);
    SetFontCatalog(nullptr);
    SetGlyphOutlines(nullptr);
    SetClipboard(nullptr);
    SetListDialogs(nullptr);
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
    SetUnattended(false);
}

}  // namespace platform
