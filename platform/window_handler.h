#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

class Window;

// What the size message says about the window.
enum class SizeType { Restored, Minimized, Maximized };

// System commands the window is asked about before the system acts on them.
enum class SysCommand { ScreenSave, MonitorPower };

// One key message. `virtualKey` is the Windows virtual-key code the window
// procedure would have seen (VK_RETURN 0x0D, 'A' 0x41, VK_F10 0x79 ...);
// `scanCode` is the DirectInput scan code of the same physical key (0 when it
// has none).
struct KeyMessage {
    uint32_t virtualKey = 0;
    uint8_t scanCode = 0;
    bool repeat = false;
};

// Virtual-key codes the engine's handlers test for.
namespace vk {
constexpr uint32_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
                   kMenu = 0x12, kEscape = 0x1B, kSpace = 0x20, kLeft = 0x25, kUp = 0x26,
                   kRight = 0x27, kDown = 0x28, kF4 = 0x73, kF10 = 0x79;
}

// The messages of the main window. Every handler has an empty default, so a
// window reacts only to what it overrides. Coordinates are client pixels.
class WindowHandler {
public:
    virtual ~WindowHandler() = default;

    // The application became active or inactive (another program took over).
    virtual void OnActivateApp(bool /*active*/) {}
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}
    virtual void OnSize(SizeType /*type*/, int32_t /*width*/, int32_t /*height*/) {}
    virtual void OnMove(int32_t /*x*/, int32_t /*y*/) {}
    // The client area needs drawing (exposed, or invalidated by the program).
    virtual void OnPaint() {}
    // The player asked to close the window; nothing closes it but the
    // program itself.
    virtual void OnClose() {}
    // True refuses the command (the screen saver stays off while the window is
    // active and the handler refuses it). Asked on every look at the queue,
    // so it should only read a setting.
    virtual bool OnSysCommand(SysCommand /*command*/) { return false; }
    // Keys pressed without Alt, and their releases.
    virtual void OnKeyDown(const KeyMessage& /*key*/) {}
    virtual void OnKeyUp(const KeyMessage& /*key*/) {}
    // Keys pressed while Alt is down, Alt itself and F10. True swallows the
    // key; otherwise the system's default applies, which closes the window
    // (through OnClose) on Alt+F4 and does nothing else.
    virtual bool OnSysKeyDown(const KeyMessage& /*key*/) { return false; }
    virtual void OnMouseMove(int32_t /*x*/, int32_t /*y*/) {}
    virtual void OnLButtonDown(int32_t /*x*/, int32_t /*y*/) {}
    virtual void OnLButtonUp(int32_t /*x*/, int32_t /*y*/) {}
    virtual void OnLButtonDblClk(int32_t /*x*/, int32_t /*y*/) {}
    virtual void OnRButtonDown(int32_t /*x*/, int32_t /*y*/) {}
    virtual void OnRButtonUp(int32_t /*x*/, int32_t /*y*/) {}
    virtual void OnRButtonDblClk(int32_t /*x*/, int32_t /*y*/) {}
    virtual void OnMButtonDown(int32_t /*x*/, int32_t /*y*/) {}
    virtual void OnMButtonUp(int32_t /*x*/, int32_t /*y*/) {}
    // 120 per notch, positive away from the player.
    virtual void OnMouseWheel(int32_t /*delta*/) {}
    // The monitors or their modes changed.
    virtual void OnDisplayChange() {}
    // Text typed while text input is on (code page 932), and the text being
    // composed by an input method before it is committed.
    virtual void OnTextInput(std::string_view /*cp932*/) {}
    virtual void OnTextEditing(std::string_view /*cp932*/, int32_t /*cursor*/) {}
};

}  // namespace platform
