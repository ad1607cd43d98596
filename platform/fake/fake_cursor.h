#pragma once
#include <optional>

#include "platform/cursor.h"
#include "platform/fake/scoped_fake.h"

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

using ScopedFakeCursor = ScopedFake<FakeCursor, &SetCursor>;

}  // namespace platform
