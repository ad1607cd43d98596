#pragma once
#include "core/base.h"

namespace platform {
class InputSystem;
}

// Owner of the input system the devices are made from. While it exists the
// system is also reachable through g_pDirectInput.
class CDInput : public CBase {
public:
    ~CDInput() override;
    // False when the system offers no input at all.
    bool Create();
};

extern platform::InputSystem* g_pDirectInput;
