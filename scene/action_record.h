#pragma once
#include <array>
#include <cstdint>

// The requests of an action object's queue: a start of one channel with its
// arguments, a barrier that holds the queue until channels are idle, or a
// kill once nothing runs.
struct ActionOp {
    static constexpr int32_t Move = 0, MoveX = 1, MoveY = 2, MoveSpeed = 3, MoveSpeedX = 4, MoveSpeedY = 5,
                             MoveVector = 6, Orbit = 7, View = 8, Zoom = 9, ZoomX = 10, ZoomY = 11, ZoomCycle = 12,
                             ZoomCycleX = 13, ZoomCycleY = 14, Rotate = 15, RotateSpeed = 16, RotateCycle = 17,
                             Turn = 18, TurnSpeed = 19, TurnCycle = 20, Shake = 21, Raster = 22, Wave = 23,
                             Noise = 24, Noise2 = 25, Pinboke = 26, Afterimage = 27, Fade = 28, Blink = 29, Clip = 30;
    static constexpr int32_t WaitAll = 31, WaitMove = 32, WaitMoveX = 33, WaitMoveY = 34, WaitMoveSpeed = 35,
                             WaitMoveSpeedX = 36, WaitMoveSpeedY = 37, WaitMoveVector = 38, WaitOrbit = 39,
                             WaitView = 40, WaitZoom = 41, WaitZoomX = 42, WaitZoomY = 43, WaitRotate = 44,
                             WaitRotateSpeed = 45, WaitTurn = 46, WaitTurnSpeed = 47, WaitShake = 48,
                             WaitRaster = 49, WaitWave = 50, WaitNoise = 51, WaitNoise2 = 52, WaitPinboke = 53,
                             WaitAfterimage = 54, WaitFade = 55, WaitClip = 56, KillWhenIdle = 57;
    static constexpr int32_t LastStart = Clip;
};

// One queued request: the code and up to ten argument words, in the order
// of the start operation (frames first, then the easing word where the
// operation has one).
struct ActionRecord {
    int32_t op = 0;
    std::array<int32_t, 10> args{};
};

// Unit offsets of the blur copies, five patterns, each ended by (-999, -999).
struct PinbokeOffset {
    int32_t dx, dy;
};
inline constexpr int32_t kPinbokePatterns = 5;
inline constexpr int32_t kPinbokeEnd = -999;
inline constexpr PinbokeOffset PinbokeOffsets[kPinbokePatterns][10] = {
    {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {kPinbokeEnd, kPinbokeEnd}},
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {kPinbokeEnd, kPinbokeEnd}},
    {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {kPinbokeEnd, kPinbokeEnd}},
    {{-1, 0}, {1, 0}, {kPinbokeEnd, kPinbokeEnd}},
    {{0, -1}, {0, 1}, {kPinbokeEnd, kPinbokeEnd}},
};

// The easing words of every ramp; any other word is linear.
inline constexpr int32_t kEaseAccelerate = 0x10000;
inline constexpr int32_t kEaseDecelerate = 0x20000;
