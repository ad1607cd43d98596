#pragma once
#include <cstdint>

#include "scene/object.h"

// The marks the message window wears, all rows of the system sprite sheet
// named by GameDefinition.ModeIconLayout:
// - the click-wait icon, fading in while the script waits for a click on a
//   shown page, in one picture for a line read before and another for a new
//   one;
// - the read mark on the window while the line was read before;
// - the page-wait mark that pulses just past the end of the shown text while
//   the page waits inside itself ("@p").
// One lives from the build of the player's system to the next switch of the
// system data (CMain::ModeIconHandle).
class CModeIcon : public CObject {
public:
    CModeIcon();

    void Update() override;
    void Draw(CSurface& target, int32_t offsetX, int32_t offsetY) override;

    // The click-wait icon's opacity, 0 to 256.
    int32_t IconAlpha() const { return alpha; }
    // The page-wait mark's opacity, 0 to 256.
    int32_t Pulse() const { return pulse_; }
    bool ReadFlag() const { return read_; }

    // The fade of the click-wait icon and the swing of the page-wait mark,
    // a step a frame.
    static constexpr int32_t kIconFadeStep = 32;
    static constexpr int32_t kPulseStep = 8;
    static constexpr int32_t kFullAlpha = 256;

private:
    // ModeIconLayout by place.
    enum Layout : size_t { PageWaitRow, ReadMarkRow, UnreadIconRow, ReadIconRow, IconX, IconY, MarkX, MarkY };

    int32_t iconTime_[2] = {};  // of the unread and the read row
    bool read_ = false;
    int32_t pulse_ = 0;
    int32_t pulseStep_ = kPulseStep;
    int32_t pageWaitPattern_ = -1;
    int32_t readMarkPattern_ = -1;
};
