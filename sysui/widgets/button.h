#pragma once
#include <cstdint>

#include "scene/object.h"
#include "script/wait_state.h"
#include "sysui/system_mode.h"

// A button of the player's system. It reacts only in the system modes of its
// mode mask and the wait states of its wait mask.
//
// Stand-in until the widgets replace it: it shows nothing and reacts to
// nothing by itself.
class CButton : public CObject {
public:
    CButton(SystemModeMask modes, WaitStateMask waits) : modeMask_(modes.Bits()), waitMask_(waits.Bits()) {}
    int32_t GetModeMask() const { return modeMask_; }
    int32_t GetWaitMask() const { return waitMask_; }
    // The rule every input path asks: the mode and the wait both in the
    // button's masks.
    bool Reacts(SystemMode mode, WaitState wait) const {
        return SystemModeMask::FromBits(modeMask_).Has(mode) && WaitStateMask::FromBits(waitMask_).Has(wait);
    }

private:
    int32_t modeMask_;
    int32_t waitMask_;
};
