#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/rect.h"
#include "scene/object.h"
#include "scene/object_handle.h"

class CScriptObject;

// A value in [lo, hi] from the shared generator: lo + draw % (hi - lo + 1),
// taken in 64 bits so that the widest ranges a script can give neither
// overflow nor divide by zero; lo without a draw when lo is not below hi.
int32_t RandomInRange(int32_t lo, int32_t hi);

// An invisible spawner of short-lived script objects (snow, petals, sparks):
// every few update passes it makes one child playing a random row of its
// sprite set at a random place, with random motion, zoom, angle and spin, and
// removes children that leave the cull area (a moving group) or whose
// fade-out ended (a still one). The children are its children in the object
// manager, so killing the group kills them.
//
// The group commands write the range members directly; the spawn countdown
// is the object's fadeAlpha (-1 at construction, 0 or less spawns nothing).
class CScriptObjectGroup : public CObject {
public:
    // The cull area starts 100 pixels round the screen and the spawn area is
    // the screen; no interval is set, so nothing spawns yet. A missing sprite
    // set is not reported: its children die at birth.
    CScriptObjectGroup(int32_t groupNumber, const std::string& spriteSet, int32_t rowLow, int32_t rowHigh,
                       int32_t attributeWord);
    ~CScriptObjectGroup() override;

    void Update() override;

    // The countdown drawn from the interval range, always with a draw.
    void NextInterval();
    // Holds or resumes the group and freezes or thaws its children.
    void SetPaused(bool flag);
    // Whether a fade started by FadeAll still runs on some child.
    bool IsBusy();
    // Starts the fade of every child (time word t), and gives later children
    // the draw flags and alpha. A moving group without children first runs
    // ahead until a child reaches the cull area, so that the screen looks as
    // if the group had been running for a while; that warm-up stops after
    // kMaxWarmUpFrames, or once its children have been updated
    // kMaxWarmUpChildUpdates times, in any case.
    void FadeAll(int32_t timeWord, int32_t flags, int32_t a);

    void SetCullRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetSpawnRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetSpeedRange(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax);
    void SetVectorRange(int32_t speedMin, int32_t speedMax, int32_t dirMin, int32_t dirMax);
    void SetZoomRange(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax);
    void SetAngleRange(int32_t min, int32_t max);
    void SetSpinRange(int32_t min, int32_t max);
    void SetShakeRange(int32_t flags, int32_t amplitude, int32_t period);

    // Any speed or vector value set: children are culled by position, else
    // when their fade ends.
    bool IsMoving() const;
    int32_t Countdown() const { return fadeAlpha; }
    void SetCountdown(int32_t frames) { fadeAlpha = frames; }
    // The children still tracked, oldest first (dead ones included until the
    // next update drops them).
    const std::vector<CObjectHandleOf<CScriptObject>>& Spawned() const { return spawned; }

    // Any live group of that number (all 100 for a negative number) with a
    // child still fading from FadeAll.
    static bool AnyBusy(int32_t groupNumber);

    // A minute of play: more than any group needs to fill the screen.
    static constexpr int32_t kMaxWarmUpFrames = 3600;
    // About a tenth of a second of work: a group whose children pile up
    // without leaving (they never move, or hardly) costs a load no more.
    static constexpr int64_t kMaxWarmUpChildUpdates = 500000;

    std::vector<CObjectHandleOf<CScriptObject>> spawned;
    std::string imageName;
    Rect cullRect;
    Rect spawnRect;
    int32_t rowMin = 0, rowMax = 0;
    int32_t intervalMin = -1, intervalMax = -1;
    int32_t speedXMin = 0, speedXMax = 0, speedYMin = 0, speedYMax = 0;
    int32_t vectorSpeedMin = 0, vectorSpeedMax = 0;
    int32_t directionMin = 0, directionMax = 0;
    int32_t zoomXMin = 256, zoomXMax = 256, zoomYMin = 256, zoomYMax = 256;
    int32_t angleMin = 0, angleMax = 0;
    int32_t spinMin = 0, spinMax = 0;
    int32_t shakeFlags = 0, shakePeriod = 0, shakeAmplitude = 0;
    int32_t attributes = 0;
    uint8_t paused = 0;
    uint8_t faceMotion = 0;

private:
    void Cull();
    void Spawn();
    static bool Outside(CObject& child, const Rect& r);

    // The children FadeAll gave a fade, which the script's group wait is for;
    // the 100-frame fade-out of a still group's newer children is not.
    std::vector<CObjectHandleOf<CScriptObject>> fading_;
};
