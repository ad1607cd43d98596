#pragma once
#include <cstdint>

#include "graphics/surface_manager.h"
#include "sysui/overlays/help_chip.h"

class CSaveMenu;

// The balloon of the focused save slot: the large thumbnail, the subtitle
// line, the display text and the date of a save, or the no-data picture, the
// slot's status and a help text chosen by the input device and the mode. It
// stays where it opened while the slot moves, and is drawn again when the
// slot's display changes.
class CSaveInfo : public CHelpChip {
public:
    CSaveInfo(CSaveMenu& slot, int32_t placement);

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;
    void Refresh() override;

    const SharedSurface& Content() const { return content_; }
    // The subtitle line's height: 0 without one.
    int32_t SubTitleHeight() const { return subtitle_; }

private:
    void Compose();

    SharedSurface content_;
    int32_t subtitle_ = 0;
};
