#pragma once
#include <cstdint>

class CStand;

// What a stand wait waits for: every channel and the cross-dissolve, one
// channel, or the stand's going.
enum class StandWaitKind : int32_t {
    Action = 0,
    Move = 1,
    View = 2,
    Zoom = 3,
    Rotate = 4,
    RotateSpeed = 5,
    Turn = 6,
    TurnSpeed = 7,
    Shake = 8,
    Raster = 9,
    Wave = 10,
    Noise = 11,
    Pinboke = 12,
    Afterimage = 13,
    Fade = 14,
    Gone = 15,
};

// A stand command's frame count: the script's time scaled by the player's
// effect speed, unless the game fixes the speed.
int32_t StandFrames(int32_t time);
// A frame count scaled the same way.
int32_t ScaleStandFrames(int32_t frames);

// Whether the stand wait goes on: a named slot's stand still runs the
// channel (or, for Gone, still exists).
bool StandWaitGoesOn(int32_t slot, int32_t kind);

// Whether the slot's entry of the stand position table is a leaving
// position; false without an entry.
bool IsLeavingPosition(int32_t slot);

// A new stand in the slot's handle; null when it killed itself.
CStand* CreateStand(int32_t slot, int32_t image, int32_t offsetX, int32_t offsetY, int32_t viewDepth,
                    int32_t slideKind, int32_t frames, int32_t colourEffect, const int32_t (&values)[3]);

// The live stand of record n as the record holds it: every channel at its
// recorded target, the cycles running again. Nothing for a free record or a
// slot outside 0..99; the caller makes sure no live stand holds the slot.
CStand* RebuildStand(int32_t slot);
// Every stand of the game state, for the scene after a load.
void RebuildStands();
// During a quick skip only: the stand of a record in use that has no live
// stand, built so that a question about it can be answered.
CStand* EnsureStand(int32_t slot);

// The speaker's stand in the slot shows another picture of its character:
// at once while the scene cannot be seen, else cross-dissolving.
void ChangeStandExpression(int32_t slot, int32_t picture);
