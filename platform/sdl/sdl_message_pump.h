#pragma once
#include "platform/message_pump.h"

namespace platform::sdl {

// SDL's event queue as the main thread's message queue. Events go to the
// window they name; a window's pending repaint is delivered once nothing else
// waits, as the system's paint messages are.
class SdlMessagePump final : public MessagePump {
public:
    bool PeekMessage() override;
    bool DispatchMessage() override;
    void DispatchPending() override;
    void PostQuitMessage(int32_t exitCode) override;
    int32_t QuitCode() override { return code_; }

private:
    bool DispatchOne();

    bool quit_ = false;
    int32_t code_ = 0;
};

}  // namespace platform::sdl
