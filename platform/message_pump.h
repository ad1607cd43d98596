#pragma once
#include <cstdint>

namespace platform {

// The message queue of the main thread: window events, pending repaints and
// the quit request. The application's loop peeks, dispatches one message when
// one waits and runs a frame when none does.
class MessagePump {
public:
    virtual ~MessagePump() = default;

    // True when a message waits (the quit request counts as one).
    virtual bool PeekMessage() = 0;
    // Takes one message and hands it to its window's handler. False when the
    // message taken was the quit request: the loop ends.
    virtual bool DispatchMessage() = 0;
    // Dispatches everything that waits, but leaves a quit request in place
    // for the main loop to find.
    virtual void DispatchPending() = 0;
    // Asks the loop to end; the exit code is kept for the caller.
    virtual void PostQuitMessage(int32_t exitCode) = 0;
    virtual int32_t QuitCode() = 0;
};

// Until a windowing implementation is installed the pump knows only the
// quit request.
MessagePump& GetMessagePump();
void SetMessagePump(MessagePump* pump);

}  // namespace platform
