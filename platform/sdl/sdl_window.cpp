#include "platform/sdl/sdl_window.h"

#include <cmath>
#include <map>
#include <string>

#include "platform/scan_codes.h"
#include "platform/sdl/sdl_mouse_device.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_video_lock.h"
#include "platform/text_encoding.h"
#include "platform/window_handler.h"

namespace platform::sdl {
namespace {

// Live windows by SDL id, in creation order of their ids.
std::map<uint32_t, SdlWindow*>& Registry() {
    static std::map<uint32_t, SdlWindow*> windows;
    return windows;
}

KeyMessage ToKeyMessage(const SDL_KeyboardEvent& e) {
    KeyMessage key;
    key.virtualKey = VirtualKeyFromUsbUsage(e.keysym.scancode);
    key.scanCode = ScanCodeFromUsbUsage(e.keysym.scancode);
    key.repeat = e.repeat != 0;
    return key;
}

}  // namespace

std::unique_ptr<Window> SdlWindow::Create(const WindowDesc& desc) {
    VideoGuard guard(VideoLock());
    uint32_t flags = SDL_WINDOW_HIDDEN;
    if (desc.style == WindowStyle::Popup) flags |= SDL_WINDOW_BORDERLESS;
    const int w = desc.clientWidth > 0 ? desc.clientWidth : 1;
    const int h = desc.clientHeight > 0 ? desc.clientHeight : 1;
    SDL_Window* window = SDL_CreateWindow(Cp932ToUtf8(desc.caption).c_str(), 0, 0, w, h, flags);
    if (!window) {
        SDL_Log("CreateWindow: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Window>(new SdlWindow(window));
}

SdlWindow::SdlWindow(SDL_Window* window)
    : window_(window), id_(SDL_GetWindowID(window)), target_(std::make_shared<RenderTarget>()) {
    target_->window = window;
    Registry()[id_] = this;
}

SdlWindow::~SdlWindow() {
    VideoGuard guard(VideoLock());
    Registry().erase(id_);
    if (!window_) return;
    if (screenSaverBlocked_) SDL_EnableScreenSaver();
    if (textInput_) SDL_StopTextInput();
    if (target_->renderer) SDL_DestroyRenderer(target_->renderer);  // and every presenter's texture
    target_->renderer = nullptr;
    target_->window = nullptr;
    SDL_DestroyWindow(window_);
}

void SdlWindow::DetachAll() {
    VideoGuard guard(VideoLock());
    for (auto& [id, w] : Registry()) {
        if (w->screenSaverBlocked_) SDL_EnableScreenSaver();
        if (w->target_->renderer) SDL_DestroyRenderer(w->target_->renderer);
        w->target_->renderer = nullptr;
        w->target_->window = nullptr;
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
        w->handler_ = nullptr;
    }
    Registry().clear();
}

SdlWindow* SdlWindow::FromId(uint32_t id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}

SdlWindow* SdlWindow::Main() { return Registry().empty() ? nullptr : Registry().begin()->second; }

void SdlWindow::SetHandler(WindowHandler* handler) {
    handler_ = handler;
    toldSize_.reset();
    // A window's first message tells its size. The handler is bound after
    // the window was made, and SDL speaks only of changes: a window that
    // keeps the size it was made with would leave its handler with none.
    ReportSize();
}

void SdlWindow::ReportSize() {
    if (!handler_ || !window_) return;
    ToldSize now{SizeType::Minimized, 0, 0};
    {
        VideoGuard guard(VideoLock());
        const uint32_t flags = SDL_GetWindowFlags(window_);
        if (!(flags & SDL_WINDOW_MINIMIZED)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            now = {(flags & SDL_WINDOW_MAXIMIZED) ? SizeType::Maximized : SizeType::Restored, w, h};
        }
    }
    // Told outside the video lock: the handler may present, and a present
    // from the loading thread takes the draw back-end's lock before it.
    if (toldSize_ == now) return;
    toldSize_ = now;
    handler_->OnSize(now.type, now.width, now.height);
}

bool SdlWindow::SetCaption(std::string_view cp932) {
    const std::string utf8 = Cp932ToUtf8(cp932);
    VideoGuard guard(VideoLock());
    SDL_SetWindowTitle(window_, utf8.c_str());
    return true;
}

void SdlWindow::SetIcon(const uint32_t* pixels, int32_t width, int32_t height) {
    if (!pixels || width <= 0 || height <= 0 || width > 1024 || height > 1024) return;
    VideoGuard guard(VideoLock());
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlWindow::SetStyle(WindowStyle style) {
    VideoGuard guard(VideoLock());
    SDL_SetWindowBordered(window_, style == WindowStyle::Framed ? SDL_TRUE : SDL_FALSE);
}

bool SdlWindow::SetClientSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return false;
    {
        VideoGuard guard(VideoLock());
        SDL_SetWindowSize(window_, width, height);
    }
    // The size message comes at once, as the system's own resizing sends
    // it; the event that follows finds it told already.
    ReportSize();
    return true;
}

bool SdlWindow::GetClientSize(int32_t& width, int32_t& height) {
    VideoGuard guard(VideoLock());
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) {
        width = height = 0;
        return true;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    width = w;
    height = h;
    return true;
}

void SdlWindow::Borders(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
    int t = 0, l = 0, b = 0, r = 0;
    // Fails without a window manager (no frame) or before the frame is known.
    if (SDL_GetWindowBordersSize(window_, &t, &l, &b, &r) != 0) t = l = b = r = 0;
    left = l;
    top = t;
    right = r;
    bottom = b;
}

Rect SdlWindow::GetClientRect() {
    VideoGuard guard(VideoLock());
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    return {x, y, x + w, y + h};
}

Rect SdlWindow::GetWindowRect() {
    VideoGuard guard(VideoLock());
    Rect r = GetClientRect();
    int32_t left, top, right, bottom;
    Borders(left, top, right, bottom);
    return {r.left - left, r.top - top, r.right + right, r.bottom + bottom};
}

void SdlWindow::MoveTo(int32_t x, int32_t y) {
    VideoGuard guard(VideoLock());
    int32_t left, top, right, bottom;
    Borders(left, top, right, bottom);
    // SDL places the client area; the caller places the frame.
    SDL_SetWindowPosition(window_, x + left, y + top);
}

void SdlWindow::SetBounds(const Rect& windowRect) {
    {
        VideoGuard guard(VideoLock());
        int32_t left, top, right, bottom;
        Borders(left, top, right, bottom);
        const int w = windowRect.Width() - left - right;
        const int h = windowRect.Height() - top - bottom;
        if (w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
        SDL_SetWindowPosition(window_, windowRect.left + left, windowRect.top + top);
    }
    ReportSize();
}

int32_t SdlWindow::MonitorIndex() {
    VideoGuard guard(VideoLock());
    const int index = SDL_GetWindowDisplayIndex(window_);
    return index < 0 ? 0 : index;
}

void SdlWindow::Show() {
    VideoGuard guard(VideoLock());
    SDL_ShowWindow(window_);
}

void SdlWindow::Hide() {
    VideoGuard guard(VideoLock());
    SDL_HideWindow(window_);
}

void SdlWindow::Minimize() {
    {
        VideoGuard guard(VideoLock());
        SDL_MinimizeWindow(window_);
    }
    ReportSize();
}

void SdlWindow::Restore() {
    {
        VideoGuard guard(VideoLock());
        SDL_RestoreWindow(window_);
    }
    ReportSize();
}

bool SdlWindow::IsVisible() {
    VideoGuard guard(VideoLock());
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

bool SdlWindow::IsMinimized() {
    VideoGuard guard(VideoLock());
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlWindow::SetTopmost(bool topmost) {
    VideoGuard guard(VideoLock());
    SDL_SetWindowAlwaysOnTop(window_, topmost ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::Activate() {
    VideoGuard guard(VideoLock());
    SDL_RaiseWindow(window_);
}

bool SdlWindow::HasFocus() {
    VideoGuard guard(VideoLock());
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlWindow::SetFullScreen(FullScreenMode mode, const DisplayMode* exclusiveMode) {
    const bool done = ApplyFullScreen(mode, exclusiveMode);
    ReportSize();
    return done;
}

bool SdlWindow::ApplyFullScreen(FullScreenMode mode, const DisplayMode* exclusiveMode) {
    VideoGuard guard(VideoLock());
    if (mode == FullScreenMode::Off) return SDL_SetWindowFullscreen(window_, 0) == 0;
    const int display = MonitorIndex();
    if (mode == FullScreenMode::Desktop) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) == 0) CoverFromCorner(bounds.x, bounds.y, bounds.w, bounds.h);
        return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    if (!exclusiveMode) return false;
    // The mode the caller chose from the monitor's list; the closest one if
    // the list changed since.
    SDL_DisplayMode wanted{};
    wanted.w = exclusiveMode->width;
    wanted.h = exclusiveMode->height;
    wanted.refresh_rate = exclusiveMode->refreshRate;
    SDL_DisplayMode chosen{};
    bool found = false;
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n && !found; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        if (m.w == wanted.w && m.h == wanted.h && (wanted.refresh_rate == 0 || m.refresh_rate == wanted.refresh_rate)) {
            chosen = m;
            found = true;
        }
    }
    if (!found && !SDL_GetClosestDisplayMode(display, &wanted, &chosen)) return false;
    if (SDL_SetWindowDisplayMode(window_, &chosen) != 0) return false;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) == 0) CoverFromCorner(bounds.x, bounds.y, chosen.w, chosen.h);
    return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
}

void SdlWindow::CoverFromCorner(int x, int y, int width, int height) {
    // Full screen is a request to the window manager. Without one (a bare X
    // server) nobody moves the window, though SDL takes it for the size of
    // the screen from then on: it is placed there first, so that it covers
    // the screen either way. A window already full screen keeps its place.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) return;
    SDL_SetWindowPosition(window_, x, y);
    SDL_SetWindowSize(window_, width, height);
}

FullScreenMode SdlWindow::GetFullScreen() {
    VideoGuard guard(VideoLock());
    const uint32_t flags = SDL_GetWindowFlags(window_);
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) return FullScreenMode::Desktop;
    if (flags & SDL_WINDOW_FULLSCREEN) return FullScreenMode::Exclusive;
    return FullScreenMode::Off;
}

void SdlWindow::Invalidate() { paintRequested_ = true; }

bool SdlWindow::TakePaintRequest() {
    const bool requested = paintRequested_;
    paintRequested_ = false;
    return requested;
}

void SdlWindow::StartTextInput(const Rect& area) {
    VideoGuard guard(VideoLock());
    SDL_StartTextInput();
    SDL_Rect r{area.left, area.top, area.Width(), area.Height()};
    SDL_SetTextInputRect(&r);
    textInput_ = true;
}

void SdlWindow::SetTextInputArea(const Rect& area) {
    VideoGuard guard(VideoLock());
    SDL_Rect r{area.left, area.top, area.Width(), area.Height()};
    SDL_SetTextInputRect(&r);
}

void SdlWindow::StopTextInput() {
    VideoGuard guard(VideoLock());
    SDL_StopTextInput();
    textInput_ = false;
}

std::unique_ptr<Presenter> SdlWindow::CreatePresenter(int32_t width, int32_t height) {
    VideoGuard guard(VideoLock());
    if (!window_) return nullptr;
    if (!target_->renderer) {
        // The software renderer draws into the window's own X image, which is
        // safe to drive from any thread under the video lock; a GL renderer's
        // context could only be used from the thread that made it current.
        target_->renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!target_->renderer) {
            SDL_Log("CreateRenderer: %s", SDL_GetError());
            return nullptr;
        }
    }
    return SdlPresenter::Create(target_, width, height);
}

void SdlWindow::UpdateScreenSaver() {
    // The system only asks the active window, so only an active window
    // refuses.
    const bool block = handler_ && HasFocus() && handler_->OnSysCommand(SysCommand::ScreenSave);
    if (block == screenSaverBlocked_) return;
    screenSaverBlocked_ = block;
    VideoGuard guard(VideoLock());
    if (block) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlWindow::NotifyDisplayChange() {
    if (handler_) handler_->OnDisplayChange();
}

bool SdlWindow::IsInputEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return true;
        default:
            return false;
    }
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONDOWN) NoteMouseButtonPress(event.button.button);
    if (!handler_) return;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            if (textInput_) {
                const std::string cp932 = Utf8ToCp932Dropping(event.text.text);
                if (!cp932.empty()) handler_->OnTextInput(cp932);
            }
            break;
        case SDL_TEXTEDITING:
            if (textInput_) {
                handler_->OnTextEditing(Utf8ToCp932Dropping(event.edit.text),
                                        Cp932OffsetOfUtf8Position(event.edit.text, event.edit.start));
            }
            break;

        case SDL_MOUSEMOTION:
            handler_->OnMouseMove(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleButton(event.button);
            break;
        case SDL_MOUSEWHEEL: {
            float notches = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            const int32_t delta = static_cast<int32_t>(std::lround(notches * 120.0f));
            if (delta != 0) handler_->OnMouseWheel(delta);
            break;
        }
        default:
            break;
    }
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            paintRequested_ = false;
            handler_->OnPaint();
            break;
        case SDL_WINDOWEVENT_MOVED:
            handler_->OnMove(e.data1, e.data2);
            break;
        // The window as it is now, not as the event saw it: a resize of our
        // own may have come since, and was told already.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            ReportSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            // Only real changes count: a message box of our own takes the
            // focus and gives it back without the program ever leaving.
            const bool active = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (active == active_) break;
            active_ = active;
            handler_->OnActivateApp(active);
            if (active) {
                handler_->OnSetFocus();
            } else {
                handler_->OnKillFocus();
            }
            UpdateScreenSaver();
            break;
        }
        case SDL_WINDOWEVENT_CLOSE:
            handler_->OnClose();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            handler_->OnDisplayChange();
            break;
        default:
            break;
    }
}

void SdlWindow::HandleKey(const SDL_KeyboardEvent& e) {
    const KeyMessage key = ToKeyMessage(e);
    if (e.type == SDL_KEYUP) {
        handler_->OnKeyUp(key);
        return;
    }
    const bool alt = (e.keysym.mod & KMOD_ALT) != 0 || key.virtualKey == vk::kMenu;
    if (!alt && key.virtualKey != vk::kF10) {
        handler_->OnKeyDown(key);
        return;
    }
    // What the system does with a system key nobody swallowed: Alt+F4 asks
    // the window to close; there is no system menu to open.
    if (!handler_->OnSysKeyDown(key) && key.virtualKey == vk::kF4 && alt && !key.repeat) handler_->OnClose();
}

void SdlWindow::HandleButton(const SDL_MouseButtonEvent& e) {
    const int32_t x = e.x, y = e.y;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // Every second click of a quick pair is the double click; a third click
    // starts a new pair.
    const bool doubleClick = down && e.clicks >= 2 && e.clicks % 2 == 0;
    switch (e.button) {
        case SDL_BUTTON_LEFT:
            if (!down) handler_->OnLButtonUp(x, y);
            else if (doubleClick) handler_->OnLButtonDblClk(x, y);
            else handler_->OnLButtonDown(x, y);
            break;
        case SDL_BUTTON_RIGHT:
            if (!down) handler_->OnRButtonUp(x, y);
            else if (doubleClick) handler_->OnRButtonDblClk(x, y);
            else handler_->OnRButtonDown(x, y);
            break;
        case SDL_BUTTON_MIDDLE:
            // The middle double click has no handler of its own; the window
            // sees only the first press of such a pair.
            if (!down) handler_->OnMButtonUp(x, y);
            else if (!doubleClick) handler_->OnMButtonDown(x, y);
            break;
        default:
            break;
    }
}

}  // namespace platform::sdl
