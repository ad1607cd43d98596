#pragma once
#include <cstdint>

#include "scene/object.h"

// A button of the player's system. It reacts only in the system modes of its
// mode mask and the wait states of its wait mask.
//
// Stand-in until the widgets replace it: it shows nothing and reacts to
// nothing by itself.
class CButton : public CObject {
public:
    CButton(int32_t modeMask, int32_t waitMask) : modeMask_(modeMask), waitMask_(waitMask) {}
    int32_t GetModeMask() const { return modeMask_; }
    int32_t GetWaitMask() const { return waitMask_; }

private:
    int32_t modeMask_;
    int32_t waitMask_;
};
