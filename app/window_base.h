#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/base.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "platform/window_handler.h"

// A system window with one virtual handler per message (the handlers of
// platform::WindowHandler, each empty unless a window overrides it) and thin
// operations on the window it wraps.
class CWindowBase : public CBase, public platform::WindowHandler {
public:
    CWindowBase() = default;
    ~CWindowBase() override;
    CWindowBase(const CWindowBase&) = delete;
    CWindowBase& operator=(const CWindowBase&) = delete;

    // Null until created and after DestroyWindow.
    platform::Window* GetWindow() const { return window_.get(); }
    bool IsWindow() const { return window_ != nullptr; }
    // Destroys the system window; the object stays.
    virtual void DestroyWindow();

    // Back from minimised.
    void OpenIcon();
    // Minimises.
    void CloseWindow();
    // Places and sizes the whole window in desktop coordinates.
    void MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height);
    void ShowWindow(bool show);
    // A box owned by this window. Text and caption are code page 932.
    platform::MessageBoxResult MessageBox(std::string_view text, std::string_view caption,
                                          platform::MessageBoxButtons buttons, platform::MessageBoxIcon icon);

protected:
    std::unique_ptr<platform::Window> window_;
};
