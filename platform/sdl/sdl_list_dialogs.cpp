/*
 * Shows a modal list in its own SDL window and blocks the caller until there is an answer. Choose
 * lays the painter out, places and opens the window, then hands both to an OpenList, whose loop
 * polls events, turns them into calls on the ListDialogState and repaints when something changed.
 * The state yields the answer, while the painter draws and maps pointer positions to parts.
 * Polling and blitting take the video lock; sleeping and event handling do not. Events held for
 * other windows go back into the queue after the list's window is destroyed.
 */
#include "platform/sdl/sdl_list_dialogs.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/glyph_outlines.h"
#include "platform/list_dialog_state.h"
#include "platform/message_box.h"
#include "platform/sdl/list_dialog_painter.h"
#include "platform/sdl/sdl_video_lock.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text_encoding.h"

namespace platform::sdl {
namespace {

using Focus = ListDialogPainter::Focus;
using Part = ListDialogPainter::Part;

// Rows a wheel notch scrolls, as the desktop's lists do.
constexpr int32_t kWheelRows = 3;

// The source surface only borrows the pixels, so the vector must hold w * h values and stay
// unchanged until the blit is done. The pitch is w * 4 bytes: rows of a list 300 pixels wide lie
// 1200 bytes apart. The caller holds the video lock.
void Blit(SDL_Window* window, std::vector<uint32_t>& pixels, int32_t w, int32_t h) {
    // SDL owns this surface and may replace it when the window changes, so it is fetched for each
    // frame and not freed here.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    // A surface with an alpha channel blends by default; without this, pixels with a zero alpha
    // byte would not show.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window);
}

// The Tab order is a ring of List, Ok, Cancel: Tab on Cancel wraps to List, and Shift+Tab on List
// wraps to Cancel.
Focus NextFocus(Focus focus, bool backwards) {
    switch (focus) {
        case Focus::List:
            return backwards ? Focus::Cancel : Focus::Ok;
        case Focus::Ok:
            return backwards ? Focus::List : Focus::Cancel;
        case Focus::Cancel:
            return backwards ? Focus::Ok : Focus::List;
    }
    return Focus::List;
}

// An empty result means the key does not move the selection; Key then still checks whether it is
// an arrow that moves between the buttons.
std::optional<ListKey> ListKeyOf(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_UP:
            return ListKey::Up;
        case SDL_SCANCODE_DOWN:
            return ListKey::Down;
        case SDL_SCANCODE_PAGEUP:
            return ListKey::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return ListKey::PageDown;
        case SDL_SCANCODE_HOME:
            return ListKey::Home;
        case SDL_SCANCODE_END:
            return ListKey::End;
        default:
            return std::nullopt;
    }
}

// The open dialog: its window, what the player did so far, and the game
// window's messages held for later.
class OpenList {
public:
    // The painter must be laid out before this runs, because the state takes its page size from it
    // here.
    OpenList(const ListDialogRequest& request, ListDialogPainter& painter, SDL_Window* window, SdlWindow* owner)
        : request_(request), painter_(painter), window_(window), id_(SDL_GetWindowID(window)), owner_(owner),
          state_(request, painter.RowsPerPage()) {}

    // Takes one event per pass and paints before polling, so a change is on screen before the next
    // event is handled. dirty_ starts true, which gives the first frame.
    ListDialogAnswer Run() {
        while (!answer_) {
            if (dirty_) {
                painter_.Paint(state_, focus_, pressed_, pixels_);
                VideoGuard guard(VideoLock());
                Blit(window_, pixels_, painter_.Width(), painter_.Height());
                dirty_ = false;
            }
            SDL_Event e;
            bool got;
            {
                // The lock covers the poll alone. Handle can open a message box with a loop of its
                // own, and holding the lock through that would keep other threads waiting until
                // the box closes.
                VideoGuard guard(VideoLock());
                got = SDL_PollEvent(&e) != 0;
            }
            if (!got) {
                // Sleep outside the lock so the loading animation keeps running.
                SDL_Delay(10);
                continue;
            }
            Handle(e);
        }
        return *answer_;
    }

    // The messages that were not the dialog's, back in the queue.
    void GiveBackHeld() {
        // Pushed in the order they arrived, so their receivers see the same sequence.
        for (SDL_Event& e : held_) SDL_PushEvent(&e);
        held_.clear();
    }

private:
    // Shows the outcome's message first, then stores its answer, which ends Run. An outcome
    // without an answer leaves the list open.
    void Take(const ListDialogState::Outcome& outcome) {
        if (outcome.showMessage) {
            // The box runs its own loop; the list waits under it.
            pressed_ = Focus::List;
            // The message box's loop drops mouse input for other windows, so the release may never
            // get here; a drag left on would follow the pointer with no button held.
            dragging_ = false;
            GetMessageBoxes().Show(request_.noSelectionMessage, "", MessageBoxButtons::Ok, MessageBoxIcon::None,
                                   request_.ownedByMainWindow);
            dirty_ = true;
        }
        if (outcome.answer) answer_ = outcome.answer;
    }

    // Cases that return are done with the event. Those that break go on to the end, where input
    // and SDL_QUIT are dropped and the rest is held.
    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_KEYDOWN:
                // The list has the keyboard, whichever window the system
                // thinks has the focus.
                Key(e.key);
                return;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.windowID == id_ && e.button.button == SDL_BUTTON_LEFT) Press(e.button);
                return;
            case SDL_MOUSEBUTTONUP:
                if (e.button.windowID == id_ && e.button.button == SDL_BUTTON_LEFT) Release(e.button);
                return;
            case SDL_MOUSEMOTION:
                if (e.motion.windowID == id_ && dragging_) {
                    // Subtracting the offset stored at the press keeps the grabbed point under the
                    // pointer: a thumb grabbed 5 pixels below its top, with the pointer now at y
                    // 105, asks for a top of 100.
                    state_.SetTop(painter_.TopForThumb(e.motion.y - dragOffset_, state_));
                    dirty_ = true;
                }
                return;
            case SDL_MOUSEWHEEL:
                if (e.wheel.windowID == id_ && e.wheel.y != 0) {
                    // A flipped wheel reports its values negated, so the sign is turned back.
                    // Positive then means away from the user, and one such notch becomes
                    // ScrollBy(-3), towards the first row.
                    const int32_t notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                    state_.ScrollBy(-notches * kWheelRows);
                    dirty_ = true;
                }
                return;
            case SDL_WINDOWEVENT:
                if (e.window.windowID == id_) {
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) dirty_ = true;
                    // The close box destroys nothing here; the cancel outcome ends the loop and
                    // Choose then destroys the window.
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) Take(state_.Cancel());
                    return;
                }
                // The list takes the focus from its owner and gives it
                // back; the program stays active all the while, so the owner
                // hears of neither.
                if (owner_ && owner_->sdl() && e.window.windowID == SDL_GetWindowID(owner_->sdl()) &&
                    (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                     e.window.event == SDL_WINDOWEVENT_TAKE_FOCUS)) {
                    return;
                }
                break;
            default:
                break;
        }
        // Input is dropped rather than held, or clicks and keys made while the list was open would
        // act on the game afterwards.
        if (e.type == SDL_QUIT || SdlWindow::IsInputEvent(e)) return;
        held_.push_back(e);
    }

    // Auto-repeated key events are not told apart from first presses, so a held arrow keeps moving
    // the selection.
    void Key(const SDL_KeyboardEvent& key) {
        dirty_ = true;
        const SDL_Scancode code = key.keysym.scancode;
        switch (code) {
            case SDL_SCANCODE_ESCAPE:
                Take(state_.Cancel());
                return;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
                // Enter with the keyboard on the list counts as OK, so the player need not tab to
                // the button.
                Take(focus_ == Focus::Cancel ? state_.Cancel() : state_.Ok());
                return;
            case SDL_SCANCODE_SPACE:
                if (focus_ == Focus::Ok) Take(state_.Ok());
                if (focus_ == Focus::Cancel) Take(state_.Cancel());
                // A negative index means no row has the focus, and then Space selects nothing.
                if (focus_ == Focus::List && state_.Focused() >= 0) state_.Select(state_.Focused());
                return;
            case SDL_SCANCODE_TAB:
                focus_ = NextFocus(focus_, (key.keysym.mod & KMOD_SHIFT) != 0);
                return;
            default:
                break;
        }
        const std::optional<ListKey> move = ListKeyOf(code);
        if (move && focus_ == Focus::List) {
            state_.Move(*move);
        } else if (focus_ != Focus::List && (code == SDL_SCANCODE_LEFT || code == SDL_SCANCODE_RIGHT ||
                                             code == SDL_SCANCODE_UP || code == SDL_SCANCODE_DOWN)) {
            // The arrows go from one button to the other.
            focus_ = focus_ == Focus::Ok ? Focus::Cancel : Focus::Ok;
        }
    }

    // A press on a button only arms it, and Release decides whether it counts. Rows and the scroll
    // bar act at once.
    void Press(const SDL_MouseButtonEvent& button) {
        const ListDialogPainter::Hit hit = painter_.HitTest(button.x, button.y, state_);
        dirty_ = true;
        switch (hit.part) {
            case Part::Row:
                focus_ = Focus::List;
                state_.Select(hit.row);
                state_.EnsureVisible(hit.row);
                // SDL counts quick presses in a row, so the first press of a double click arrives
                // with 1 and merely selects; 2 or more ends up here.
                if (button.clicks >= 2) Take(state_.DoubleClick(hit.row));
                return;
            case Part::BelowRows:
                focus_ = Focus::List;
                state_.Select(-1);
                return;
            case Part::TrackAbove:
                // A click on the track moves by one page: with 10 rows to a page, this scrolls by
                // -10.
                state_.ScrollBy(-state_.RowsPerPage());
                return;
            case Part::TrackBelow:
                state_.ScrollBy(state_.RowsPerPage());
                return;
            case Part::Thumb:
                dragging_ = true;
                dragOffset_ = button.y - painter_.ThumbY(state_);
                return;
            case Part::Ok:
                // focus_ moves the keyboard to the button as well, and it stays there even if the
                // release falls elsewhere.
                pressed_ = focus_ = Focus::Ok;
                return;
            case Part::Cancel:
                pressed_ = focus_ = Focus::Cancel;
                return;
            case Part::Header:
            case Part::None:
                return;
        }
    }

    // A drag ends wherever the pointer is. With no button armed there is nothing more to do.
    void Release(const SDL_MouseButtonEvent& button) {
        dragging_ = false;
        if (pressed_ == Focus::List) return;
        // A button counts only when the pointer is let go on the button it
        // went down on.
        const Part part = painter_.HitTest(button.x, button.y, state_).part;
        // Cleared before the outcome is taken, so the button is up again whether or not the click
        // counts.
        const Focus was = std::exchange(pressed_, Focus::List);
        dirty_ = true;
        if (was == Focus::Ok && part == Part::Ok) Take(state_.Ok());
        if (was == Focus::Cancel && part == Part::Cancel) Take(state_.Cancel());
    }

    // The request and the painter belong to Choose and its caller and must outlive this object.
    const ListDialogRequest& request_;
    ListDialogPainter& painter_;
    // Not owned: Choose destroys it after Run returns.
    SDL_Window* window_;
    uint32_t id_;
    SdlWindow* owner_;
    ListDialogState state_;
    Focus focus_ = Focus::List;
    Focus pressed_ = Focus::List;  // List: no button held
    bool dragging_ = false;
    int32_t dragOffset_ = 0;
    bool dirty_ = true;
    std::vector<uint32_t> pixels_;
    // Empty while the list is open; setting it ends the loop in Run.
    std::optional<ListDialogAnswer> answer_;
    std::vector<SDL_Event> held_;
};

}  // namespace

// Falls back to the unattended answer when nobody is there to ask, when the layout fails and when
// the window cannot be created.
ListDialogAnswer SdlListDialogs::Choose(const ListDialogRequest& request) {
    if (IsUnattended()) return AnswerUnattendedList(request);
    SdlWindow* owner = request.ownedByMainWindow ? SdlWindow::Main() : nullptr;
    // An owner without a system window has no position to centre on and cannot be made a modal
    // parent, so it counts as none.
    if (owner && !owner->sdl()) owner = nullptr;

    // Place the list over its owner, or in the middle of the primary monitor.
    ListDialogPainter painter(GetGlyphOutlines());
    SDL_Rect area{0, 0, 1024, 768};
    SDL_Window* window = nullptr;
    {
        VideoGuard guard(VideoLock());
        // SDL gives a negative index on failure, which max turns into display 0. If the bounds
        // cannot be read either, the preset 1024 by 768 area stands.
        SDL_GetDisplayBounds(owner ? std::max(0, SDL_GetWindowDisplayIndex(owner->sdl())) : 0, &area);
    }
    if (!painter.Layout(request, area.w, area.h)) {
        std::fprintf(stderr, "[list] no font to draw the list with\n");
        return AnswerUnattendedList(request);
    }
    {
        VideoGuard guard(VideoLock());
        int cx = area.x + area.w / 2, cy = area.y + area.h / 2;
        // A hidden owner's position means nothing to the player, so the list then stays in the
        // middle of the monitor.
        if (owner && (SDL_GetWindowFlags(owner->sdl()) & SDL_WINDOW_SHOWN)) {
            int ox = 0, oy = 0, ow = 0, oh = 0;
            SDL_GetWindowPosition(owner->sdl(), &ox, &oy);
            SDL_GetWindowSize(owner->sdl(), &ow, &oh);
            cx = ox + ow / 2;
            cy = oy + oh / 2;
        }
        // Half the size is taken off the centre: a list 400 wide around x 960 opens at x 760. It
        // is created hidden so that it is already modal when it first appears.
        window = SDL_CreateWindow(Cp932ToUtf8(request.caption).c_str(), cx - painter.Width() / 2,
                                  cy - painter.Height() / 2, painter.Width(), painter.Height(),
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
        if (window) {
            if (owner) SDL_SetWindowModalFor(window, owner->sdl());
            SDL_ShowWindow(window);
            SDL_RaiseWindow(window);
        }
    }
    if (!window) {
        std::fprintf(stderr, "[list] cannot open the list's window: %s\n", SDL_GetError());
        return AnswerUnattendedList(request);
    }

    OpenList list(request, painter, window, owner);
    const ListDialogAnswer answer = list.Run();
    VideoGuard guard(VideoLock());
    // The lock taken above lasts to the return, covering the destruction, the returned events and
    // the raising of the owner.
    SDL_DestroyWindow(window);
    list.GiveBackHeld();
    if (owner) SDL_RaiseWindow(owner->sdl());
    return answer;
}

}  // namespace platform::sdl
