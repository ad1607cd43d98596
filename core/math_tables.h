#pragma once
#include <cstdint>

// The engine's trigonometry: integer tables built once at start-up.
// Sine and cosine: 65,536 steps per turn, scaled by 1,024.
// Distance and angle: 256 x 256, row-major, entry [y * 256 + x], scaled by 1,024
// (angles in degrees x 1,024, so a full turn is 368,640).
extern int32_t g_sinTable[65536];
extern int32_t g_cosTable[65536];
extern int32_t g_distanceTable[256 * 256];
extern int32_t g_angleTable[256 * 256];

void BuildMathTables();

// Length of (dx, dy) x 1,024.
int32_t FastDistance(int32_t dx, int32_t dy);
// Direction of (dx, dy) in degrees x 1,024, 0 to 368,640.
int32_t FastAtan2(int32_t dx, int32_t dy);
