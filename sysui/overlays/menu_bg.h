#pragma once
#include <cstdint>

#include "scene/object.h"

// The backdrop of an open system menu.
//
// Stand-in until the menu backdrop replaces it: it shows nothing, and goes
// when it is closed.
class CMenuBG : public CObject {
public:
    CMenuBG() { state = 2; }

    void Close() override { Kill(); }
};
