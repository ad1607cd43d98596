#pragma once
#include <cstdint>
#include <vector>

#include "scene/object.h"
#include "script/wait_state.h"
#include "sysui/input/focus_search.h"
#include "sysui/system_mode.h"

class CButton;

// What the focus moves read of the running game: the live buttons as
// candidates, the table's masks, the bars they open and close, the list
// area. The moves themselves are the main game object's (focus*.cpp).

// The live buttons of the registry that take input and have one of the
// kinds, in id order.
std::vector<FocusCandidate> FocusCandidates(int32_t kindMask);

// The focused system button, or null.
CButton* FocusedSystemButton();

// The table row of an id lets its buttons react now: its mode mask meets
// the mode (and, for RowReacts, its wait mask the wait). False for an id
// without a row.
bool RowModePasses(int32_t id, SystemMode mode);
bool RowWaitPasses(int32_t id, WaitState wait);
bool RowReacts(int32_t id, SystemMode mode, WaitState wait);

// The band the menus' lists show their items in: from the first slot's y
// while a title bar stands (else the screen's top) down to the list area's
// bottom, or the screen's bottom for the backlog.
ListLimits VisibleListArea();

// A bar of the play opens for the focus the keys moved into it (unless it
// already keeps itself open for one); it closes again when the focus
// leaves, unless the player pinned it. The quick configuration bar has no
// pin and slides out.
void OpenBarForFocus(const CObjectHandle& bar);
void CloseBarUnlessPinned(const CObjectHandle& bar);
void DismissQuickConfigBar();

// The backlog holds records to show.
bool HasBacklog();
// Save and load are allowed, the save bar stands and the player keeps it on.
bool SaveBarUsable();
// The player keeps the quick configuration bar on.
bool QuickConfigBarOn();
// No choice menu and no object choice is open.
bool NoChoiceShown();
