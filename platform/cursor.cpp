/*
 * Turns a show count into visibility changes: SetVisible is called only when the count crosses
 * between 0 and -1, so a second hide, to -2, changes the count alone.
 */
#include "platform/cursor.h"

namespace platform {

int32_t Cursor::Show(bool show) {
    const bool wasVisible = count_ >= 0;
    count_ += show ? 1 : -1;
    const bool visible = count_ >= 0;
    if (visible != wasVisible) SetVisible(visible);
    return count_;
}

namespace {

class NoCursor final : public Cursor {
public:
    bool Clip(const Rect*) override { return false; }

protected:
    void SetVisible(bool) override {}
};

NoCursor g_noCursor;
Cursor* g_cursor = &g_noCursor;

}  // namespace

Cursor& GetCursor() { return *g_cursor; }
void SetCursor(Cursor* cursor) { g_cursor = cursor ? cursor : &g_noCursor; }

}  // namespace platform
