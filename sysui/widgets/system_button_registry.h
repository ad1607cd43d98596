#pragma once
#include <cstdint>
#include <vector>

#include "scene/object.h"
#include "sysui/widgets/button.h"

// The live system buttons by SystemButtonId: one slot per id of the button
// table, then the slots that buttons without a table row (the backlog's)
// take. A button enters its slot when it is made and leaves it when it
// closes; a slot left empty means no button of that id is on screen.
inline std::vector<CObjectHandle> SystemButtonRegistry;

// Empties every slot and sizes the registry to the button table; after each
// build of the table, since the ids may have moved.
void ResetSystemButtonRegistry();

// The live button of that id, or null.
inline CButton* FindSystemButton(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= SystemButtonRegistry.size()) return nullptr;
    return static_cast<CButton*>(SystemButtonRegistry[static_cast<size_t>(id)].Get());
}

// The button becomes the live one of its id; a previous button of the id is
// no longer found. Ids below 0 are not kept.
void RegisterSystemButton(int32_t id, CButton& button);
// A button without a table row takes the next number after the last one in
// use and is kept there; the number is returned.
int32_t RegisterUnlistedSystemButton(CButton& button);
// Empties the id's slot when it still names the button.
void UnregisterSystemButton(int32_t id, const CButton& button);
