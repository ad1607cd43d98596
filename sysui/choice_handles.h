#pragma once
#include "scene/object.h"

// The open choice: a choice menu, or a choice among the script's objects.
//
// Stand-in until the choice menus replace it: no choice opens yet.
inline CObjectHandle SelectMenuManagerHandle;
inline CObjectHandle SelectButtonManagerHandle;

inline bool IsChoiceOpen() { return SelectMenuManagerHandle || SelectButtonManagerHandle; }
