#pragma once
#include <cstdint>
#include <memory>

#include "core/dinput_device.h"

namespace platform {
class MouseDevice;
class Window;
}

// The pointer in client pixels and the three buttons as MouseButtonState
// values, with double clicks told apart from single presses.
class CMouse : public CDInputDevice {
public:
    CMouse();
    ~CMouse() override;

    bool Init(platform::Window* window);
    bool Poll(int32_t& x, int32_t& y, uint8_t& left, uint8_t& right, uint8_t& middle);

    // A second press within this time and distance of the last single press
    // is a double click.
    static constexpr uint32_t kDoubleClickMs = 320;
    static constexpr int32_t kDoubleClickDistance = 4;

private:
    struct Button {
        uint8_t state = 0;
        bool hasPress = false;
        int32_t pressX = 0, pressY = 0;
        uint32_t pressTime = 0;
    };
    void Step(Button& b, bool down, int32_t x, int32_t y, uint32_t now);

    std::unique_ptr<platform::MouseDevice> mouse_;
    Button buttons_[3];  // physical left, right, middle
    int32_t virtualWidth_ = 0, virtualHeight_ = 0;
};
