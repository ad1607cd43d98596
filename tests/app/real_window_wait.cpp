/*
 * Waits for real window events by dispatching messages in the waiting thread, for at most about
 * ten seconds.
 */
#include "real_window_wait.h"

#include <chrono>
#include <thread>

#include "platform/message_pump.h"

bool PumpUntil(const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        platform::GetMessagePump().DispatchPending();
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A last look, for a condition that came true during the final sleep.
    return ready();
}

std::optional<X11Session::TopWindow> WaitForTopWindow(X11Session& x11, const std::string& name) {
    std::optional<X11Session::TopWindow> shown;
    PumpUntil([&] {
        for (const X11Session::TopWindow& w : x11.TopWindows()) {
            // Unmapped windows are passed over; among equal names the last listed wins.
            if (w.mapped && w.name == name) shown = w;
        }
        return shown.has_value();
    });
    return shown;
}
