#pragma once
#include <cstdint>
#include <vector>

#include "scene/object.h"
#include "sysui/widgets/button.h"

// The live system buttons by SystemButtonId; a button registers itself when
// it is created.
//
// Stand-in until the system bars and menus replace it: no button registers
// yet, and the building of the button table does not size it yet.
inline std::vector<CObjectHandle> SystemButtonRegistry;

// The live button of that id, or null.
inline CButton* FindSystemButton(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= SystemButtonRegistry.size()) return nullptr;
    return static_cast<CButton*>(SystemButtonRegistry[static_cast<size_t>(id)].Get());
}
