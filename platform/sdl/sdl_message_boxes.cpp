/*
 * Shows a modal message box in its own window and blocks until it has a result. Show converts the
 * CP932 strings to UTF-8, opens the painter's font on first use, lays out and places the box, then
 * runs a poll loop in which keys go through ApplyBoxKey and clicks through the painter's hit test.
 * Without a font or a window it turns to SDL's built-in box and, if that gives no button, to the
 * unattended answer. Held events for other windows are pushed back once the box is destroyed.
 */
#include "platform/sdl/sdl_message_boxes.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/message_box_keys.h"
#include "platform/sdl/sdl_video_lock.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text_encoding.h"

namespace platform::sdl {
namespace {

// When no box window can be made the answer still has to come from
// somewhere: SDL's own box (readable unless the text is Japanese), else
// nobody can give it and the log takes the box.
MessageBoxResult ShowFallback(std::string_view cp932Text, std::string_view cp932Caption, const std::string& text,
                              const std::string& caption, MessageBoxButtons buttons, SDL_Window* owner) {
    // Each button's id is the numeric value of its MessageBoxResult, so the id SDL reports can be
    // cast straight back.
    std::vector<SDL_MessageBoxButtonData> data;
    switch (buttons) {
        case MessageBoxButtons::Ok:
            data = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                     static_cast<int>(MessageBoxResult::Ok), "OK"}};
            break;
        case MessageBoxButtons::OkCancel:
            data = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxResult::Ok), "OK"},
                    {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxResult::Cancel), "Cancel"}};
            break;
        case MessageBoxButtons::YesNo:
            // Neither button is marked for Escape, since a yes/no box has no cancel result to
            // give.
            data = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxResult::Yes), "Yes"},
                    {0, static_cast<int>(MessageBoxResult::No), "No"}};
            break;
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, owner, caption.c_str(), text.c_str(),
                                 static_cast<int>(data.size()), data.data(), nullptr};
    // Stays negative when the box ends without a button being chosen; the unattended answer then
    // stands in.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) == 0 && pressed >= 0) return static_cast<MessageBoxResult>(pressed);
    return AnswerUnattended(cp932Text, cp932Caption, buttons);
}

// The temporary surface points into the vector, which must not be resized before the surface is
// freed. If either surface is missing, the window keeps what it showed. The caller holds the video
// lock.
void Blit(SDL_Window* window, std::vector<uint32_t>& pixels, int32_t w, int32_t h) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    // Copies the pixels as they are; default alpha blending would let their alpha byte decide what
    // shows.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window);
}

}  // namespace

// The loop's state is local to each call, while the painter and the font flags are kept from one
// call to the next.
MessageBoxResult SdlMessageBoxes::Show(std::string_view text, std::string_view caption, MessageBoxButtons buttons,
                                       MessageBoxIcon icon, bool ownedByMainWindow) {
    if (IsUnattended()) return AnswerUnattended(text, caption, buttons);
    const std::string utf8Text = Cp932ToUtf8(text);
    // A box without a caption carries the system's default title, as the
    // game's own boxes did on their original platform.
    const std::string utf8Caption = caption.empty() ? std::string(kDefaultBoxCaptionUtf8) : Cp932ToUtf8(caption);
    SdlWindow* owner = ownedByMainWindow ? SdlWindow::Main() : nullptr;
    // The font is tried once and the outcome remembered, so after a failure later boxes go
    // straight to the fallback and the log line appears only once.
    if (!fontTried_) {
        fontTried_ = true;
        fontOpen_ = painter_.Open();
        if (!fontOpen_) std::fprintf(stderr, "[message] no Japanese font found for message boxes\n");
    }
    if (!fontOpen_) return ShowFallback(text, caption, utf8Text, utf8Caption, buttons, owner ? owner->sdl() : nullptr);

    // Place the box over its owner, or in the middle of the primary monitor.
    SDL_Rect area{0, 0, 1024, 768};
    SDL_Window* box = nullptr;
    {
        VideoGuard guard(VideoLock());
        // A failed index lookup is negative and becomes display 0.
        SDL_GetDisplayBounds(owner ? std::max(0, SDL_GetWindowDisplayIndex(owner->sdl())) : 0, &area);
        // Caps the width at five eighths of the monitor less 120: 1920 gives 1080, 1024 gives 520,
        // and below 576 the floor of 240 holds. Layout must run before Width and Height are used
        // to place and size the window.
        painter_.Layout(utf8Text, buttons, icon, std::max(area.w * 5 / 8 - 120, 240));
        int cx = area.x + area.w / 2, cy = area.y + area.h / 2;
        if (owner) {
            int ox = 0, oy = 0, ow = 0, oh = 0;
            SDL_GetWindowPosition(owner->sdl(), &ox, &oy);
            SDL_GetWindowSize(owner->sdl(), &ow, &oh);
            // Only a shown owner is worth centring on; otherwise the monitor's centre stays.
            if (SDL_GetWindowFlags(owner->sdl()) & SDL_WINDOW_SHOWN) {
                cx = ox + ow / 2;
                cy = oy + oh / 2;
            }
        }
        // Created hidden, so the modal link to the owner is in place before the box is first seen.
        box = SDL_CreateWindow(utf8Caption.c_str(), cx - painter_.Width() / 2, cy - painter_.Height() / 2,
                               painter_.Width(), painter_.Height(), SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
        if (box) {
            if (owner) SDL_SetWindowModalFor(box, owner->sdl());
            SDL_ShowWindow(box);
            SDL_RaiseWindow(box);
        }
    }
    if (!box) return ShowFallback(text, caption, utf8Text, utf8Caption, buttons, owner ? owner->sdl() : nullptr);
    const uint32_t boxId = SDL_GetWindowID(box);

    std::vector<uint32_t> pixels;
    // The frame starts on the first button; -1 means no button is held down by the mouse.
    int32_t focused = 0, pressed = -1;
    bool dirty = true;
    std::optional<MessageBoxResult> result;
    std::vector<SDL_Event> held;  // the game window's messages, for later
    const int32_t count = painter_.ButtonCount();
    // The range check keeps -1, the value for no button, from being looked up as a result.
    auto take = [&](int32_t button) {
        if (button >= 0 && button < count) result = painter_.ButtonResult(button);
    };

    while (!result) {
        if (dirty) {
            // Drawing into the pixel buffer needs no lock; only the copy to the window takes it.
            painter_.Paint(focused, pressed, pixels);
            VideoGuard guard(VideoLock());
            Blit(box, pixels, painter_.Width(), painter_.Height());
            dirty = false;
        }
        SDL_Event e;
        bool got;
        {
            VideoGuard guard(VideoLock());
            got = SDL_PollEvent(&e) != 0;
        }
        if (!got) {
            // Sleep outside the lock so the loading animation keeps running.
            SDL_Delay(10);
            continue;
        }
        // The old frame position is compared before it is overwritten, and |= keeps a repaint that
        // was already due. The loop goes on while the outcome has no result.
        auto apply = [&](BoxKey key) {
            const BoxKeyOutcome o = ApplyBoxKey(buttons, focused, key);
            dirty |= o.focused != focused;
            focused = o.focused;
            result = o.result;
        };
        if (e.type == SDL_KEYDOWN) {
            // The box has the keyboard, whichever window the system thinks
            // has the focus.
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
                case SDL_SCANCODE_SPACE:
                    apply(BoxKey::Enter);
                    break;
                case SDL_SCANCODE_ESCAPE:
                    apply(BoxKey::Escape);
                    break;
                case SDL_SCANCODE_LEFT:
                case SDL_SCANCODE_UP:
                    apply(BoxKey::Previous);
                    break;
                case SDL_SCANCODE_RIGHT:
                case SDL_SCANCODE_DOWN:
                // The modifiers are not read, so Shift+Tab also moves forward.
                case SDL_SCANCODE_TAB:
                    apply(BoxKey::Next);
                    break;
                case SDL_SCANCODE_Y:
                    apply(BoxKey::Yes);
                    break;
                case SDL_SCANCODE_N:
                    apply(BoxKey::No);
                    break;
                default:
                    break;
            }
            // Key presses stop here, even those without a meaning for the box, so none is held for
            // the game.
            continue;
        }
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.windowID == boxId && e.button.button == SDL_BUTTON_LEFT) {
            pressed = painter_.ButtonAt(e.button.x, e.button.y);
            // A press beside the buttons leaves the frame where it was.
            if (pressed >= 0) focused = pressed;
            dirty = true;
            continue;
        }
        if (e.type == SDL_MOUSEBUTTONUP && e.button.windowID == boxId && e.button.button == SDL_BUTTON_LEFT) {
            // A click counts only when it is released on the button it began on.
            if (pressed >= 0 && painter_.ButtonAt(e.button.x, e.button.y) == pressed) take(pressed);
            // Cleared whether or not the click counted, so a later release without a press does
            // nothing.
            pressed = -1;
            dirty = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == boxId) {
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) dirty = true;
            // Closing goes through the same rules as the keys, which decide whether this set of
            // buttons gets a result from it.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) apply(BoxKey::Close);
            // Nothing about the box's own window may be held, as that window will be gone when
            // held events return to the queue.
            continue;
        }
        if (e.type == SDL_QUIT || SdlWindow::IsInputEvent(e)) continue;
        // The box takes the focus from its owner and gives it back; the
        // program stays active all the while, so the owner hears of neither.
        if (e.type == SDL_WINDOWEVENT && owner && e.window.windowID == SDL_GetWindowID(owner->sdl()) &&
            (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
             e.window.event == SDL_WINDOWEVENT_TAKE_FOCUS)) {
            continue;
        }
        held.push_back(e);
    }

    VideoGuard guard(VideoLock());
    SDL_DestroyWindow(box);
    // Returned in order of arrival, under the lock that lasts to the end of the function.
    for (SDL_Event& e : held) SDL_PushEvent(&e);
    if (owner) SDL_RaiseWindow(owner->sdl());
    return *result;
}

}  // namespace platform::sdl
