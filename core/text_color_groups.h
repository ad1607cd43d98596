#pragma once
#include <cstdint>

// The player's text colour of a group (components 0 to 15 in
// TextColorGroups) into the CharTextColor of every character of that group.
// A component becomes component x 16, at most 255; all-zero components give
// blue 1 so that the text is never pure black.
void ApplyTextColorGroup(int32_t group);

// The group's colour back to its TextColorGroupTable default, then applied.
void ResetTextColorGroup(int32_t group);

// Whether the character of a text-colour group has its name revealed: the
// NameRevealed entry of the first of the first GameDefinition.
// RevealCheckCount characters of that group; true when none is of it.
bool IsNameRevealedByColorGroup(int32_t group);
