#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/fake/scoped_fake.h"

namespace platform {

// Records every box and answers from a queue of scripted results; with the
// queue empty it answers the first button.
class FakeMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        std::string text, caption;
        MessageBoxButtons buttons;
        MessageBoxIcon icon;
        bool ownedByMainWindow;
    };

    MessageBoxResult Show(std::string_view text, std::string_view caption, MessageBoxButtons buttons,
                          MessageBoxIcon icon, bool ownedByMainWindow) override {
        shown.push_back({std::string(text), std::string(caption), buttons, icon, ownedByMainWindow});
        if (!answers.empty()) {
            MessageBoxResult r = answers.front();
            answers.pop_front();
            return r;
        }
        return buttons == MessageBoxButtons::YesNo ? MessageBoxResult::Yes : MessageBoxResult::Ok;
    }

    std::deque<MessageBoxResult> answers;
    std::vector<Shown> shown;
};

using ScopedFakeMessageBoxes = ScopedFake<FakeMessageBoxes, &SetMessageBoxes>;

}  // namespace platform
