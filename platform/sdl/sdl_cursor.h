#pragma once
#include "platform/cursor.h"

namespace platform::sdl {

// The system cursor over SDL. A clip applies to the main window: SDL keeps
// the pointer inside the rectangle while that window has the focus (X has no
// clip that outlives the focus); the rectangle is kept and applied again
// whenever it is set.
class SdlCursor final : public Cursor {
public:
    bool Clip(const Rect* screenRect) override;

protected:
    void SetVisible(bool visible) override;
};

}  // namespace platform::sdl
