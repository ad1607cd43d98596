/*
 * Runs a spawner whose countdown, kept in fadeAlpha, decides on which update pass the next child
 * appears. Update first culls, then counts down, and Spawn draws the next interval together with
 * the child's place, row and motion from the shared random generator. The object manager owns the
 * children, and the group keeps only handles, which are checked before use because a child can die
 * elsewhere. FadeAll can run the same update loop ahead of time before it starts the fades, and
 * IsBusy then reports on just the children that were given one.
 */
#include "scene/script_object_group.h"

#include <algorithm>

#include "core/game_definition.h"
#include "core/random_seed.h"
#include "core/script_units.h"
#include "core/time_word.h"
#include "scene/anime_manager.h"
#include "scene/object_attr.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"

// With lo 5, hi 8 and a draw of 10, the span is 4, 10 % 4 is 2 and the result is 7.
int32_t RandomInRange(int32_t lo, int32_t hi) {
    if (lo >= hi) return lo;
    const int64_t span = int64_t{hi} - lo + 1;
    return static_cast<int32_t>(lo + NextRandom() % span);
}

CScriptObjectGroup::CScriptObjectGroup(int32_t groupNumber, const std::string& spriteSet, int32_t rowLow,
                                       int32_t rowHigh, int32_t attributeWord)
    : imageName(spriteSet), rowMin(rowLow), rowMax(rowHigh), attributes(attributeWord) {
    number = groupNumber;
    layer = LayerOfAttr(attributeWord);
    const int32_t w = g_gameDef.ScreenWidth, h = g_gameDef.ScreenHeight;
    cullRect = Rect{-100, -100, Sum32(w, 100), Sum32(h, 100)};
    spawnRect = Rect{0, 0, w, h};
    // Held for the group's life, so the cache keeps the set for its children.
    anime = GetAnime(imageName);
    fadeAlpha = -1;
}

CScriptObjectGroup::~CScriptObjectGroup() = default;

bool CScriptObjectGroup::IsMoving() const {
    return speedXMin != 0 || speedXMax != 0 || speedYMin != 0 || speedYMax != 0 || vectorSpeedMin != 0 ||
           vectorSpeedMax != 0;
}

// Left and top belong to the area, right and bottom do not: on a screen 640 wide, the starting
// cull area keeps a child at x -100 and rejects one at 740.
bool CScriptObjectGroup::Outside(CObject& child, const Rect& r) {
    const int32_t cx = child.GetX(), cy = child.GetY();
    return cx < r.left || cy < r.top || cx >= r.right || cy >= r.bottom;
}

// Culling comes before the countdown test, so a group that no longer spawns still sheds its
// children. A countdown of 3 goes to 2, then to 1, and the third pass spawns; at 0 or below
// nothing spawns until a new countdown is set.
void CScriptObjectGroup::Update() {
    if (paused) return;
    Cull();
    const int32_t countdown = fadeAlpha;
    if (countdown <= 0) return;
    if (countdown >= 2) {
        fadeAlpha = countdown - 1;
        return;
    }
    Spawn();
}

// The test is chosen once per pass for the whole group, so setting a speed on a still group also
// changes how its existing children end.
void CScriptObjectGroup::Cull() {
    const bool moving = IsMoving();
    std::erase_if(spawned, [&](const CObjectHandleOf<CScriptObject>& h) {
        CScriptObject* child = h.Get();
        // Killed by someone else (or at birth): no longer ours to touch.
        if (!child || child->IsDead()) return true;
        const bool gone = moving ? Outside(*child, cullRect) : child->fade.IsEnd();
        if (gone) child->Kill();
        return gone;
    });
    std::erase_if(fading_, [](const CObjectHandleOf<CScriptObject>& h) { return !h.Get() || h->IsDead(); });
}

void CScriptObjectGroup::Spawn() {
    // The order of the draws fixes which random number each property gets, so moving or adding one
    // changes everything that follows. An interval of 0 or less drawn here makes this child the
    // last.
    fadeAlpha = RandomInRange(intervalMin, intervalMax);
    const int32_t px = RandomInRange(spawnRect.left, spawnRect.right);
    const int32_t py = RandomInRange(spawnRect.top, spawnRect.bottom);
    const int32_t row = RandomInRange(rowMin, rowMax);
    auto* child = new CScriptObject(number, imageName, row, px, py, attributes);
    // A child without its picture dies in its constructor; the manager still
    // takes it and deletes it later, so the draws below go on as for any
    // child and the generator stays in step.
    if (g_pObjectManager) {
        g_pObjectManager->AddChild(this, child);
    } else {
        delete child;
        return;
    }
    child->groupChild = 1;
    child->faceMotion = faceMotion;
    if (vectorSpeedMax > 0) {
        const int32_t speed = RandomInRange(vectorSpeedMin, vectorSpeedMax);
        const int32_t direction = RandomInRange(directionMin, directionMax);
        child->moveX.Finish();
        child->moveY.Finish();
        SetConstant(child->vectorSpeed, speed);
        SetConstant(child->vectorDirection, direction);
    }
    if (zoomXMin != 256 || zoomXMax != 256 || zoomYMin != 256 || zoomYMax != 256) {
        const int32_t zx = RandomInRange(zoomXMin, zoomXMax);
        // A negative vertical limit means uniform zoom: the child reuses the horizontal value, say
        // 200 for both, and no second number is drawn.
        const int32_t zy = (zoomYMin < 0 || zoomYMax < 0) ? zx : RandomInRange(zoomYMin, zoomYMax);
        SetConstant(child->zoomX, zx);
        SetConstant(child->zoomY, zy);
    }
    if (angleMin != 0 || angleMax != 0) {
        const int32_t a = RandomInRange(angleMin, angleMax);
        SetConstant(child->rotateSpeed, 0);
        SetConstant(child->rotateCycle, 0);
        SetConstant(child->rotate, a);
    }
    if (spinMin != 0 || spinMax != 0) {
        const int32_t s = RandomInRange(spinMin, spinMax);
        child->rotate.Finish();
        SetConstant(child->rotateCycle, 0);
        SetConstant(child->rotateSpeed, s);
    }
    if (shakeAmplitude > 0) child->StartShake(0, shakeFlags, shakeAmplitude, shakePeriod, 0);
    child->drawFlags = drawFlags;
    SetConstant(child->fade, alpha);
    // A still child lives as long as its fade-out.
    if (vectorSpeedMax == 0 && speedXMax == 0 && speedYMax == 0) Ramp(child->fade, 100, 0, 0);
    // A child that died at birth is left to the object manager and not tracked.
    if (!child->IsDead()) spawned.emplace_back(child);
}

// Unlike RandomInRange, equal limits still use up a draw here, since their span is 1. Reversed
// limits give intervalMin without one.
void CScriptObjectGroup::NextInterval() {
    const int64_t span = int64_t{intervalMax} - intervalMin + 1;
    fadeAlpha = span > 0 ? static_cast<int32_t>(intervalMin + NextRandom() % span) : intervalMin;
}

// The countdown keeps its value while the group is held, because Update returns before touching
// it, and spawning resumes from there.
void CScriptObjectGroup::SetPaused(bool flag) {
    paused = flag ? 1 : 0;
    for (const auto& h : spawned) {
        if (CScriptObject* child = h.Get()) child->frozen = paused;
    }
}

bool CScriptObjectGroup::IsBusy() {
    return std::any_of(fading_.begin(), fading_.end(), [](const CObjectHandleOf<CScriptObject>& h) {
        return h.Get() && !h->IsDead() && !h->fade.IsEnd();
    });
}

void CScriptObjectGroup::FadeAll(int32_t timeWord, int32_t flags, int32_t a) {
    // A group that cannot spawn (held, no countdown, no sprite set) would
    // only spin; the bound catches the rest, such as children that never
    // move or never reach the cull area.
    if (spawned.empty() && intervalMax > 0 && IsMoving() && !paused && anime) {
        // The group is updated before its children in each simulated frame, and the loop stops as
        // soon as one child is outside, before the next cull could remove it. The child limit is
        // checked between frames, so the last frame may pass it slightly.
        bool reached = false;
        int64_t updates = 0;
        for (int32_t frame = 0; frame < kMaxWarmUpFrames && !reached && fadeAlpha > 0 &&
                                updates < kMaxWarmUpChildUpdates;
             ++frame) {
            Update();
            for (const auto& h : spawned) {
                CScriptObject* child = h.Get();
                if (!child || child->IsDead()) continue;
                child->Update();
                ++updates;
                if (Outside(*child, cullRect)) {
                    reached = true;
                    break;
                }
            }
        }
    }
    const int32_t frames = ScriptFrames(timeWord);
    const int32_t easing = TimeEasing(timeWord);
    // Starting over means that IsBusy waits only for the latest fade; children that have died are
    // passed over.
    fading_.clear();
    for (const auto& h : spawned) {
        CScriptObject* child = h.Get();
        if (!child || child->IsDead()) continue;
        child->StartFade(frames, easing, flags, a);
        fading_.emplace_back(child);
    }
    drawFlags = flags;
    alpha = a;
}

// Takes effect at the next cull, for children already on screen as well.
void CScriptObjectGroup::SetCullRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    cullRect = Rect{left, top, right, bottom};
}

// Applies to later children only. Both ends can be drawn, so a child may start exactly on the
// right or bottom edge.
void CScriptObjectGroup::SetSpawnRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    spawnRect = Rect{left, top, right, bottom};
}

void CScriptObjectGroup::SetSpeedRange(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) {
    speedXMin = xMin, speedXMax = xMax, speedYMin = yMin, speedYMax = yMax;
}

void CScriptObjectGroup::SetVectorRange(int32_t speedMin, int32_t speedMax, int32_t dirMin, int32_t dirMax) {
    vectorSpeedMin = speedMin, vectorSpeedMax = speedMax, directionMin = dirMin, directionMax = dirMax;
}

void CScriptObjectGroup::SetZoomRange(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) {
    zoomXMin = xMin, zoomXMax = xMax, zoomYMin = yMin, zoomYMax = yMax;
}

void CScriptObjectGroup::SetAngleRange(int32_t min, int32_t max) { angleMin = min, angleMax = max; }

void CScriptObjectGroup::SetSpinRange(int32_t min, int32_t max) { spinMin = min, spinMax = max; }

void CScriptObjectGroup::SetShakeRange(int32_t flags, int32_t amplitude, int32_t period) {
    shakeFlags = flags, shakeAmplitude = amplitude, shakePeriod = period;
}

// A negative number widens the range to slots 0 to 99, while a number of 100 or more is answered
// with false before the array is read.
bool CScriptObjectGroup::AnyBusy(int32_t groupNumber) {
    const int32_t first = groupNumber < 0 ? 0 : groupNumber;
    const int32_t last = groupNumber < 0 ? kObjectGroupSlots - 1 : groupNumber;
    if (first >= kObjectGroupSlots) return false;
    for (int32_t n = first; n <= last; ++n) {
        auto* group = static_cast<CScriptObjectGroup*>(ObjectGroupHandles[n].Get());
        if (group && !group->IsDead() && group->IsBusy()) return true;
    }
    return false;
}
