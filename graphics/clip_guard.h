#pragma once
#include "graphics/rect.h"
#include "graphics/surface.h"

// Keeps a target's clip and puts it back when the drawing that narrows it
// is done, however that drawing ends.
class ClipGuard {
public:
    explicit ClipGuard(CSurface& target) : target_(target), saved_(target.GetClipRect()) {}
    ~ClipGuard() { target_.SetClipRect(&saved_); }
    ClipGuard(const ClipGuard&) = delete;
    ClipGuard& operator=(const ClipGuard&) = delete;

private:
    CSurface& target_;
    Rect saved_;
};
