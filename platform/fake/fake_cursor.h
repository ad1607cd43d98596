#pragma once
#include <optional>

#include "platform/cursor.h"

namespace platform {

// Keeps the visibility and the clip rectangle for the test to read.
class FakeCursor final : public Cursor {
public:
    bool Clip(const Rect* screenRect) override {
        clip = screenRect ? std::optional<Rect>(*screenRect) : std::nullopt;
        ++clipCalls;
        return true;
    }

    bool visible = true;
    std::optional<Rect> clip;
    int clipCalls = 0;

protected:
    void SetVisible(bool v) override { visible = v; }
};

class ScopedFakeCursor {
public:
    ScopedFakeCursor() { SetCursor(&cursor_); }
    ~ScopedFakeCursor() { SetCursor(nullptr); }
    FakeCursor& operator*() { return cursor_; }
    FakeCursor* operator->() { return &cursor_; }

private:
    FakeCursor cursor_;
};

}  // namespace platform
