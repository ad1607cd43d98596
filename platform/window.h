#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/display_mode.h"
#include "platform/rect.h"

namespace platform {

class Presenter;
class WindowHandler;

// Caption, system menu and minimise box, or no frame at all (the full-screen
// look).
enum class WindowStyle { Framed, Popup };

// Off: a normal window. Desktop: the window covers its monitor in the
// desktop's own mode. Exclusive: the monitor is switched to a display mode
// for the window; leaving it puts the desktop mode back.
enum class FullScreenMode { Off, Desktop, Exclusive };

struct WindowDesc {
    std::string_view caption;  // code page 932
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    WindowStyle style = WindowStyle::Framed;
};

// The game's top-level window. It starts hidden. Its messages reach the
// handler bound with SetHandler (none before that) when the message pump
// dispatches them; size messages come at once as well, from the window's own
// sizing calls, as the system's resizing sends them.
class Window {
public:
    virtual ~Window() = default;

    // The handler is told the client size at once (OnSize), as a new
    // window's first message, and again whenever the size changes: it always
    // knows the size, even of a window that never changes it.
    virtual void SetHandler(WindowHandler* handler) = 0;

    virtual bool SetCaption(std::string_view cp932) = 0;
    // 0xAARRGGBB pixels, width × height.
    virtual void SetIcon(const uint32_t* pixels, int32_t width, int32_t height) = 0;
    virtual void SetStyle(WindowStyle style) = 0;

    // The client area, 0 × 0 while minimised.
    virtual bool SetClientSize(int32_t width, int32_t height) = 0;
    virtual bool GetClientSize(int32_t& width, int32_t& height) = 0;
    // The client area and the whole window with its frame, in desktop
    // coordinates.
    virtual Rect GetClientRect() = 0;
    virtual Rect GetWindowRect() = 0;
    // Places the frame's top-left corner.
    virtual void MoveTo(int32_t x, int32_t y) = 0;
    // Places and sizes the whole window (a popup's client area is all of it).
    virtual void SetBounds(const Rect& windowRect) = 0;
    // The monitor the window lies on, by its largest part.
    virtual int32_t MonitorIndex() = 0;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Minimize() = 0;
    // Back from minimised (or maximised) to a normal window.
    virtual void Restore() = 0;
    virtual bool IsVisible() = 0;
    virtual bool IsMinimized() = 0;
    virtual void SetTopmost(bool topmost) = 0;
    // Brings the window to the front and gives it the keyboard.
    virtual void Activate() = 0;
    virtual bool HasFocus() = 0;

    // Exclusive needs the mode to switch to; the others ignore it.
    virtual bool SetFullScreen(FullScreenMode mode, const DisplayMode* exclusiveMode) = 0;
    virtual FullScreenMode GetFullScreen() = 0;

    // Asks for a paint message once the queue has nothing else.
    virtual void Invalidate() = 0;

    // While text input is on, typed text and the input method's composition
    // reach the handler as text messages of their own (OnTextInput,
    // OnTextEditing, code page 932; characters it has no form for are left
    // out), besides the key messages. `area` (client pixels, the caller maps
    // the game's pixels through the letterbox) is where the text is being
    // edited: the input method puts its candidate list beside it.
    virtual void StartTextInput(const Rect& area) = 0;
    // Moves that area while input goes on (the caret moved).
    virtual void SetTextInputArea(const Rect& area) = 0;
    virtual void StopTextInput() = 0;
    virtual bool IsTextInputOn() = 0;

    // A presenter for frames of width × height into this window.
    virtual std::unique_ptr<Presenter> CreatePresenter(int32_t width, int32_t height) = 0;
};

// Creates the main window through the installed windowing; null when there is
// none or creation failed.
std::unique_ptr<Window> CreateMainWindow(const WindowDesc& desc);

using WindowFactory = std::function<std::unique_ptr<Window>(const WindowDesc&)>;
// Installs the windowing (the SDL start-up or a test); an empty factory
// removes it.
void SetWindowFactory(WindowFactory factory);

}  // namespace platform
