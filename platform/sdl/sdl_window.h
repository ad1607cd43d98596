#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/window.h"
#include "platform/window_handler.h"

namespace platform::sdl {

// What a window shares with the presenters made for it: the window's one
// renderer. When the window goes first (shutdown destroys the system window
// before the draw back-end), the renderer and every texture go with it, and
// presenters find a null renderer and show nothing. Read under VideoLock().
struct RenderTarget {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

class SdlWindow final : public Window {
public:
    static std::unique_ptr<Window> Create(const WindowDesc& desc);
    ~SdlWindow() override;

    // The live window with this SDL id, or null. The main thread only.
    static SdlWindow* FromId(uint32_t id);
    // The first live window (the game has one), or null.
    static SdlWindow* Main();
    // Destroys every system window before SDL stops; the objects stay and do
    // nothing from then on.
    static void DetachAll();

    SDL_Window* sdl() const { return window_; }
    // Hands an event that names this window to its handler. Called by the
    // pump without the video lock.
    void HandleEvent(const SDL_Event& event);
    // Mouse and keyboard messages are held back while a modal box is open.
    static bool IsInputEvent(const SDL_Event& event);
    // A paint request waits; Take... also clears it.
    bool PaintRequested() const { return paintRequested_; }
    bool TakePaintRequest();
    // Refuses or allows the screen saver as the handler wants while the
    // window is active.
    void UpdateScreenSaver();
    // The monitors changed.
    void NotifyDisplayChange();

    void SetHandler(WindowHandler* handler) override;
    bool SetCaption(std::string_view cp932) override;
    void SetIcon(const uint32_t* pixels, int32_t width, int32_t height) override;
    void SetStyle(WindowStyle style) override;
    bool SetClientSize(int32_t width, int32_t height) override;
    bool GetClientSize(int32_t& width, int32_t& height) override;
    Rect GetClientRect() override;
    Rect GetWindowRect() override;
    void MoveTo(int32_t x, int32_t y) override;
    void SetBounds(const Rect& windowRect) override;
    int32_t MonitorIndex() override;
    void Show() override;
    void Hide() override;
    void Minimize() override;
    void Restore() override;
    bool IsVisible() override;
    bool IsMinimized() override;
    void SetTopmost(bool topmost) override;
    void Activate() override;
    bool HasFocus() override;
    bool SetFullScreen(FullScreenMode mode, const DisplayMode* exclusiveMode) override;
    FullScreenMode GetFullScreen() override;
    void Invalidate() override;
    void StartTextInput(const Rect& area) override;
    void SetTextInputArea(const Rect& area) override;
    void StopTextInput() override;
    bool IsTextInputOn() override { return textInput_; }
    std::unique_ptr<Presenter> CreatePresenter(int32_t width, int32_t height) override;

private:
    explicit SdlWindow(SDL_Window* window);
    void Borders(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
    bool ApplyFullScreen(FullScreenMode mode, const DisplayMode* exclusiveMode);
    // Places the client area at (x, y) with that size, unless the window is
    // full screen already.
    void CoverFromCorner(int x, int y, int width, int height);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void HandleButton(const SDL_MouseButtonEvent& event);
    // Tells the handler the client size when it differs from what it was
    // last told (always, right after it is bound).
    void ReportSize();

    SDL_Window* window_;
    uint32_t id_;
    WindowHandler* handler_ = nullptr;
    std::shared_ptr<RenderTarget> target_;
    bool paintRequested_ = false;
    bool textInput_ = false;
    bool screenSaverBlocked_ = false;
    bool active_ = false;  // as last told to the handler
    // The size as last told to the handler; none yet for a new handler.
    struct ToldSize {
        SizeType type;
        int32_t width, height;
        bool operator==(const ToldSize&) const = default;
    };
    std::optional<ToldSize> toldSize_;
};

}  // namespace platform::sdl
