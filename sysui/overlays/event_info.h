#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/surface_manager.h"
#include "sysui/overlays/help_chip.h"

// The balloon about an event of EventTable (the gallery's event list, and
// the script's event balloon): its title, the line of its cast, and up to
// two further lines, separated by engraved lines, in the help chip's frame
// and motion, standing above or below a point. The number is the event. An
// event the table lacks makes no balloon (the object kills itself).
class CEventInfo : public CHelpChip {
public:
    CEventInfo(int32_t event, int32_t anchorX, int32_t anchorY, bool above);

    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

    // The separators' distances from the top; -1 for one that is absent
    // (the first is always there).
    const std::array<int32_t, 3>& Separators() const { return separators_; }
    const SharedSurface& TextSurface() const { return texts_; }

    // The line of the cast: the info table's text, then the names of the
    // event's characters in brackets, as far as the first number that is
    // negative or not a character.
    static std::string CastLine(int32_t event);

private:
    SharedSurface texts_;
    std::array<int32_t, 3> separators_{-1, -1, -1};
};
