#pragma once
#include <cstdint>

class CScriptObject;

// The single objects of a scene rebuilt from their records in the game
// state, as after a load: the object of a free record is not made. The
// caller makes sure that no live object of that number exists.

// Script object n with every channel at its recorded target, its properties
// restored and its periodic cycles running again; null when the record makes
// no object or the object killed itself (a missing picture).
CScriptObject* RebuildScriptObject(int32_t n);
// Call object n on its recorded script and banks, its registers and
// variables as recorded; no bank runs now.
void RebuildCallObject(int32_t n);
