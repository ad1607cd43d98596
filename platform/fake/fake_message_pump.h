#pragma once
#include <deque>
#include <functional>

#include "platform/message_pump.h"
#include "platform/fake/scoped_fake.h"

namespace platform {

// A queue of messages posted by the test, each a call to make when it is
// dispatched (typically a handler call on a fake window).
class FakeMessagePump final : public MessagePump {
public:
    void Post(std::function<void()> message) { queue_.push_back(std::move(message)); }
    size_t Pending() const { return queue_.size(); }

    bool PeekMessage() override { return quit_ || !queue_.empty(); }
    bool DispatchMessage() override {
        if (quit_) {
            quit_ = false;
            return false;
        }
        if (queue_.empty()) return true;
        auto message = std::move(queue_.front());
        queue_.pop_front();
        message();
        return true;
    }
    void DispatchPending() override {
        while (!queue_.empty()) {
            auto message = std::move(queue_.front());
            queue_.pop_front();
            message();
        }
    }
    void PostQuitMessage(int32_t exitCode) override {
        quit_ = true;
        code_ = exitCode;
    }
    int32_t QuitCode() override { return code_; }

private:
    std::deque<std::function<void()>> queue_;
    bool quit_ = false;
    int32_t code_ = 0;
};

using ScopedFakeMessagePump = ScopedFake<FakeMessagePump, &SetMessagePump>;

}  // namespace platform
