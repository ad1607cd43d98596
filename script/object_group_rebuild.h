#pragma once
#include <cstdint>

class CScriptObjectGroup;

// The live group of number n; null for none and for a number outside 0..99.
CScriptObjectGroup* LiveObjectGroup(int32_t n);

// Recreates object group n from its record for the scene after a load: the
// group with its sprite set, rows and attribute word in its handle slot, its
// pause and auto-rotate bytes, a random first spawn delay from the interval
// range, every range as recorded (a cull or spawn area that was never set
// keeps the live default), then the fade of the children to the recorded
// mode and alpha over 30 frames, which first fills the screen for a moving
// group. A free record makes nothing; a group still alive in the slot is
// killed first, so that no group is left spawning without a handle.
void RebuildObjectGroup(int32_t n);
// RebuildObjectGroup of every number 0..99.
void RebuildObjectGroups();
