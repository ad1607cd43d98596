#pragma once
#include <cstdint>

#include "platform/rect.h"

namespace platform {

// The system mouse cursor. Showing and hiding keep a count, as the
// engine's callers expect: every hide must be matched by a show, and the
// cursor is visible while the count is 0 or more.
class Cursor {
public:
    virtual ~Cursor() = default;

    // Adds one (show) or takes one away (hide) and returns the new count.
    int32_t Show(bool show);
    int32_t ShowCount() const { return count_; }

    // Keeps the pointer inside `screenRect` (desktop coordinates); null
    // releases it.
    virtual bool Clip(const Rect* screenRect) = 0;

protected:
    virtual void SetVisible(bool visible) = 0;

private:
    int32_t count_ = 0;
};

// Until a windowing implementation is installed the count is kept and
// nothing is shown or clipped.
Cursor& GetCursor();
void SetCursor(Cursor* cursor);

}  // namespace platform
