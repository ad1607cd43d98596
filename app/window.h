#pragma once
#include <cstdint>
#include <string_view>

#include "app/window_base.h"

// A top-level window whose messages reach the handlers of this object.
class CWindow : public CWindowBase {
public:
    CWindow() = default;
    ~CWindow() override;

    // Creates the system window hidden, with the caption (code page 932)
    // and a client area of width x height, centred on the primary monitor.
    // False when no window could be made.
    bool Create(std::string_view caption, int32_t clientWidth, int32_t clientHeight);

    // Gives the client area that size and centres the whole window on the
    // primary monitor, with the messages that wait dispatched before and
    // after.
    void SetClientSize(int32_t width, int32_t height);

protected:
    // Right after the system window exists, before it gets its size.
    virtual void OnCreate() {}
};
