#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/list_dialog.h"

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

class ScopedFakeListDialogs {
public:
    ScopedFakeListDialogs() { SetListDialogs(&dialogs_); }
    ~ScopedFakeListDialogs() { SetListDialogs(nullptr); }
    FakeListDialogs& operator*() { return dialogs_; }
    FakeListDialogs* operator->() { return &dialogs_; }

private:
    FakeListDialogs dialogs_;
};

}  // namespace platform
