#pragma once
#include <cstdint>

// State of the program-wide pseudo-random generator shared by scripts, object
// groups, the screen shake, sprite sets and the line overlays. Seeded from the
// clock at start-up; never saved.
extern int32_t RandomSeed;

// Advances RandomSeed (seed x 214,013 + 2,531,011, wrapping in 32 bits) and
// returns bits 16 to 30 of the new seed: 0 to 32,767.
int32_t NextRandom();
