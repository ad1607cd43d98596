/*
 * Supplies the message pump in use, falling back to one whose whole queue is a single quit flag.
 */
#include "platform/message_pump.h"

namespace platform {
namespace {

// Without windows the only message there can be is the quit request.
class QuitOnlyPump final : public MessagePump {
public:
    bool PeekMessage() override { return quit_; }
    bool DispatchMessage() override {
        if (!quit_) return true;
        // Taking the request clears it, so the next call returns true again; the exit code stays
        // readable.
        quit_ = false;
        return false;
    }
    // Nothing but a quit can wait here, and that must stay queued.
    void DispatchPending() override {}
    void PostQuitMessage(int32_t exitCode) override {
        quit_ = true;
        code_ = exitCode;
    }
    int32_t QuitCode() override { return code_; }

private:
    bool quit_ = false;
    int32_t code_ = 0;
};

QuitOnlyPump g_quitOnlyPump;
MessagePump* g_pump = &g_quitOnlyPump;

}  // namespace

MessagePump& GetMessagePump() { return *g_pump; }
void SetMessagePump(MessagePump* pump) { g_pump = pump ? pump : &g_quitOnlyPump; }

}  // namespace platform
