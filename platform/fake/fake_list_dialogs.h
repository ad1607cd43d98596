#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/list_dialog.h"
#include "platform/fake/scoped_fake.h"

namespace platform {

// Records every list and answers from a queue of scripted rows; with the
// queue empty it cancels.
class FakeListDialogs final : public ListDialogs {
public:
    struct Shown {
        std::string caption;
        std::vector<std::vector<std::string>> rows;
    };

    int32_t Choose(std::string_view caption, const std::vector<std::vector<std::string>>& rows) override {
        shown.push_back({std::string(caption), rows});
        if (answers.empty()) return -1;
        const int32_t row = answers.front();
        answers.pop_front();
        return row;
    }

    std::deque<int32_t> answers;
    std::vector<Shown> shown;
};

using ScopedFakeListDialogs = ScopedFake<FakeListDialogs, &SetListDialogs>;

}  // namespace platform
