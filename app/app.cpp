/*
 * A false return from DispatchMessage is the sole way out, returning the pump's quit code.
 */
#include "app/app.h"

#include "platform/message_pump.h"

int CApp::Run() {
    platform::MessagePump& pump = platform::GetMessagePump();
    for (;;) {
        if (pump.PeekMessage()) {
            if (!pump.DispatchMessage()) return pump.QuitCode();
        } else {
            OnIdle();
        }
    }
}
