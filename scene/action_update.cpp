/*
 * Advances a scene object by one update: it steps the ramps, adds speeds to positions and angles,
 * works out the shake offset, leaves trailing copies, and then lets the action queue start what is
 * due. Channels write into shared counters in a fixed order, so a later one, such as a rotation
 * cycle, overrides what an earlier one set in the same update. At the highest skip level, ramps of
 * objects without the System attribute are finished in the update that steps them. A trailing copy
 * is a separate object that fades out and kills itself when idle.
 */
#include <cstdlib>

#include "app/skip_level.h"
#include "core/math_tables.h"
#include "core/random_seed.h"
#include "scene/action_object.h"
#include "scene/anime.h"
#include "scene/object_attr.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"

namespace {

// A full turn is 65536, so the mask brings an angle into table range, negative ones too: -0x4000
// becomes 0xC000.
int32_t Wrap16(int32_t a) { return static_cast<int32_t>(static_cast<uint32_t>(a) & 0xFFFF); }

int32_t Add32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// (table[a] x scale + 512) >> 10, arithmetic.
int32_t CosScaled(int32_t a, int32_t scale) { return (g_cosTable[Wrap16(a)] * scale + 512) >> 10; }
int32_t SinScaled(int32_t a, int32_t scale) { return (g_sinTable[Wrap16(a)] * scale + 512) >> 10; }

// The phase advances by speed x 64 and comes back under a turn; a negative
// phase stays as it is, since the raster routines take it modulo a turn.
int32_t AdvancePhase(int32_t phase, int32_t speed) {
    // The sum is held in 64 bits until it is reduced: phase 65000 at speed 20 gives 66280, stored
    // as 744. A sum below the 32-bit range is cut to less than a turn, still not positive, so the
    // cast keeps its value.
    int64_t p = int64_t{phase} + int64_t{speed} * 64;
    if (p >= 65536) p %= 65536;
    if (p < INT32_MIN) p = -((-p) % 65536);
    return static_cast<int32_t>(p);
}

}  // namespace

bool CActionObject::FinishCondition() const {
    return SkipLevel == kMaxSkipLevel && !(attributes & ObjectAttr::System);
}

// The first counter decides for the group: once it has ended, the others are no longer stepped.
// Counters of one channel therefore have to run for the same length, and the list may not be
// empty.
void CActionObject::Step(std::initializer_list<CCounter*> channel) {
    if ((*channel.begin())->IsEnd()) return;
    for (CCounter* c : channel) c->Next();
    if (FinishCondition()) {
        for (CCounter* c : channel) c->Finish();
    }
}

void CActionObject::Update() {
    if (frozen) return;
    Step({&moveX});
    Step({&moveY});
    Step({&moveSpeedX});
    Step({&moveSpeedY});
    // The speed was stepped just before, so its new value counts in this update. Positions carry 8
    // fraction bits, so a speed of 128 moves half a unit. At zero speed the position counter is
    // left alone and its own ramp can go on.
    if (moveSpeedX.GetValue() != 0) SetConstant(moveX, Add32(moveX.GetValue(), moveSpeedX.GetValue()));
    if (moveSpeedY.GetValue() != 0) SetConstant(moveY, Add32(moveY.GetValue(), moveSpeedY.GetValue()));

    Step({&vectorSpeed, &vectorDirection});
    if (const int32_t s = vectorSpeed.GetValue(); s != 0) {
        const int32_t d = vectorDirection.GetValue();
        const int64_t dx = (int64_t{s} * g_cosTable[Wrap16(d)] + 512) >> 10;
        const int64_t dy = (int64_t{s} * g_sinTable[Wrap16(d)] + 512) >> 10;
        SetConstant(moveX, Add32(moveX.GetValue(), static_cast<int32_t>(dx)));
        SetConstant(moveY, Add32(moveY.GetValue(), static_cast<int32_t>(dy)));
    }

    Step({&orbitRadius, &orbitAngle});
    Step({&zoomX});
    Step({&zoomY});
    // Cycles are advanced without Step, so the skip level does not finish them.
    if (!zoomCycleX.IsEnd()) zoomCycleX.Next();
    if (!zoomCycleY.IsEnd()) zoomCycleY.Next();
    Step({&view});

    if (faceMotion) {
        SetConstant(rotate, vectorDirection.GetValue());
    } else {
        Step({&rotate});
        Step({&rotateSpeed});
        if (rotateSpeed.GetValue() != 0) SetConstant(rotate, Add32(rotate.GetValue(), rotateSpeed.GetValue()));
        if (!rotateCycle.IsEnd()) {
            rotateCycle.Next();
            SetConstant(rotate, rotateCycle.GetValue());
        }
    }

    Step({&turnX, &turnY});
    Step({&turnSpeedX, &turnSpeedY});
    if (turnSpeedX.GetValue() != 0) SetConstant(turnX, Add32(turnX.GetValue(), turnSpeedX.GetValue()));
    if (turnSpeedY.GetValue() != 0) SetConstant(turnY, Add32(turnY.GetValue(), turnSpeedY.GetValue()));
    if (!turnCycleX.IsEnd()) {
        turnCycleX.Next();
        turnCycleY.Next();
        SetConstant(turnX, turnCycleX.GetValue());
        SetConstant(turnY, turnCycleY.GetValue());
    }

    UpdateShake();

    rasterPhase = AdvancePhase(rasterPhase, rasterSpeed.GetValue());
    Step({&rasterAmplitude, &rasterSpeed});
    wavePhase = AdvancePhase(wavePhase, waveSpeed.GetValue());
    Step({&waveAmplitude, &waveSpeed});
    Step({&noiseAmplitude, &noiseRate});
    Step({&noise2});
    Step({&pinbokeStrength, &pinbokeDistance, &pinbokeCopies});

    if (afterimageInterval > 0) {
        Step({&afterimageOpacity, &afterimageZoomX, &afterimageZoomY});
        // With an interval of 3, each third update is due. The count restarts even when the copy
        // is left out, so the rhythm stays the same.
        if (++afterimageCount >= afterimageInterval) {
            if (afterimageOpacity.GetValue() > 0 && !ScreenFilled) MakeTrailingCopy();
            afterimageCount = 0;
        }
    } else if (IsAfterimageRunning()) {
        // Without an interval nothing would ever step the ramp, and every
        // wait on the object would hang on it.
        FinishAfterimage();
    }

    Step({&fade});
    if (!blink.IsEnd()) blink.Next();
    Step({&clipLeft, &clipTop, &clipRight, &clipBottom});

    // Comes after the steps, so that a ramp ending in this update opens its gate at once. A ramp
    // started here gets its first step in the next update.
    RunActionQueue();

    if (anime && fixedFrame < 0) {
        cell = anime->AdvanceAnimation(1, patternTime, pattern, !(attributes & ObjectAttr::PlayOnce));
    }
}

void CActionObject::UpdateShake() {
    if (!shakeAmplitude.IsEnd()) {
        if (FinishCondition()) {
            // Zero and not the end value of the ramp, because the shake goes on at a nonzero
            // amplitude.
            SetConstant(shakeAmplitude, 0);
        } else {
            shakeAmplitude.Next();
        }
    }
    const int32_t amplitude = shakeAmplitude.GetValue();
    // The period is a divisor further down, so zero has to leave here.
    if (amplitude == 0 || shakePeriod == 0) {
        shakeOffsetX = shakeOffsetY = 0;
        return;
    }
    if (--shakeCountdown <= 0) {
        if (shakeFlags & (0x20 | 0x40)) {
            shakeCountdown = shakePeriod;
        } else {
            // Pairs are tested before single bits, since 0x14 contains both 0x04 and 0x10 and
            // would otherwise be taken for one of them. Without a direction bit or 0x80, each new
            // leg draws a random angle.
            const auto both = [this](int32_t bits) { return (shakeFlags & bits) == bits; };
            int32_t g;
            if (both(0x14)) g = 0x2000;
            else if (both(0x12)) g = 0x6000;
            else if (both(0x0A)) g = 0xA000;
            else if (both(0x0C)) g = 0xE000;
            else if (shakeFlags & 0x04) g = 0;
            else if (shakeFlags & 0x10) g = 0x4000;
            else if (shakeFlags & 0x02) g = 0x8000;
            else if (shakeFlags & 0x08) g = 0xC000;
            else if (shakeFlags & 0x80) g = shakeAngle;
            else g = NextRandom();
            const int32_t g2 = Wrap16(Add32(g, 0x8000));
            // Both ends at zero mean that no leg has run yet. The angles g and g2 are opposite, so
            // their midpoint is the rest position, and starting at half a period begins there:
            // with period 8 the count is 4, c is 128 and the offset 0.
            if (shakeEndX == 0 && shakeEndY == 0) {
                shakeStartX = CosScaled(g, 256);
                shakeStartY = SinScaled(g, 256);
                shakeEndX = CosScaled(g2, 256);
                shakeEndY = SinScaled(g2, 256);
                shakeCountdown = shakePeriod / 2;
                shakeToggle = 0;
            } else {
                shakeStartX = shakeEndX;
                shakeStartY = shakeEndY;
                const int32_t end = shakeToggle == 0 ? g : g2;
                shakeEndX = CosScaled(end, 256);
                shakeEndY = SinScaled(end, 256);
                shakeToggle = shakeToggle == 0 ? 1 : 0;
                shakeCountdown = shakePeriod;
            }
        }
    }
    const int64_t period = shakePeriod, count = shakeCountdown;
    const int32_t t = static_cast<int32_t>(count * 65536 / period);
    const int32_t h = static_cast<int32_t>(count * 32768 / period);
    const int32_t v = std::abs(CosScaled(h, 256));
    int32_t ex, ey;
    if (shakeFlags & 0x20) {
        ex = -CosScaled(t, 256), ey = SinScaled(t, 256);
    } else if (shakeFlags & 0x40) {
        ex = CosScaled(t, 256), ey = SinScaled(t, 256);
    } else if (shakeFlags & 0x100) {
        ex = -v, ey = 0;
    } else if (shakeFlags & 0x200) {
        ex = v, ey = 0;
    } else if (shakeFlags & 0x400) {
        ex = 0, ey = -v;
    } else if (shakeFlags & 0x800) {
        ex = 0, ey = v;
    } else {
        // c goes from 0 at a full count towards 256 as the count nears 0, along a cosine, so a leg
        // is slow at both ends.
        const int32_t c = CosScaled(h, 128) + 128;
        ex = -shakeStartX - (c * (shakeEndX - shakeStartX)) / 256;
        ey = -shakeStartY - (c * (shakeEndY - shakeStartY)) / 256;
    }
    shakeOffsetX = static_cast<int32_t>(int64_t{ex} * amplitude / 256);
    shakeOffsetY = static_cast<int32_t>(int64_t{ey} * amplitude / 256);
}

void CActionObject::MakeTrailingCopy() {
    // A copy lives on the manager's lists; without one it has nowhere to go.
    if (!g_pObjectManager) return;
    CObject* linkObject = link.Get();
    const int32_t copyPriority = Add32(Add32(afterimagePriority, priority), -1);
    const int32_t px = moveX.GetValue() >> 8, py = moveY.GetValue() >> 8;
    const int32_t copyAttr = attributes | ObjectAttr::NoCapture;
    CActionObject* copy = nullptr;
    if (image) {
        copy = new CActionObject(linkObject, copyPriority, image, px, py, copyAttr);
    } else if (anime) {
        const int32_t frame = fixedFrame >= 0 ? fixedFrame : anime->GetFrameAt(pattern, patternTime);
        copy = new CActionObject(linkObject, copyPriority, anime, pattern, frame, px, py, copyAttr);
    } else {
        return;
    }
    g_pObjectManager->AddChild(this, copy);
    copy->drawOffsetX = drawOffsetX;
    copy->drawOffsetY = drawOffsetY;
    copy->SetDrawFlags(afterimageDrawFlags);
    copy->SetAlpha(afterimageOpacity.GetValue());
    const bool cycling = !zoomCycleX.IsEnd();
    if (!cycling) {
        copy->SetZoomXNow(zoomX.GetValue());
        copy->SetZoomYNow(zoomY.GetValue());
    } else {
        copy->SetZoomXNow(static_cast<int32_t>(int64_t{zoomX.GetValue()} * zoomCycleX.GetValue() / 256));
        copy->SetZoomYNow(static_cast<int32_t>(int64_t{zoomY.GetValue()} * zoomCycleY.GetValue() / 256));
    }
    // Marks a centre that follows the size: it becomes half the width or height of the copy.
    constexpr int32_t kHalf = -999999;
    if (zoomX.GetValue() != 256 || zoomY.GetValue() != 256 || cycling) {
        copy->zoomCentreX = zoomCentreX == kHalf ? copy->width / 2 : zoomCentreX;
        copy->zoomCentreY = zoomCentreY == kHalf ? copy->height / 2 : zoomCentreY;
    }
    copy->SetRotateNow(rotate.GetValue());
    copy->SetTurnXNow(turnX.GetValue());
    copy->SetTurnYNow(turnY.GetValue());
    copy->rotateCentreX = rotateCentreX == kHalf ? copy->width / 2 : rotateCentreX;
    copy->rotateCentreY = rotateCentreY == kHalf ? copy->height / 2 : rotateCentreY;
    const int32_t w = afterimageLifetime;
    // The low 16 bits hold the frames, the high bits the easing word: 0x20014 means 20 frames,
    // decelerating, and gives 12. A lifetime of 1 is kept as it is, since 3 / 5 would be 0.
    const int32_t frames = w == 1 ? 1 : ((w & 0xFFFF) * 3) / 5;
    const int32_t easing = static_cast<int32_t>(static_cast<uint32_t>(w) & 0xFFFF0000u);
    copy->RequestFade(frames, easing, afterimageDrawFlags, 0);
    copy->RequestZoom(frames, easing,
                      static_cast<int32_t>(int64_t{copy->zoomX.GetValue()} * afterimageZoomX.GetValue() / 256),
                      static_cast<int32_t>(int64_t{copy->zoomY.GetValue()} * afterimageZoomY.GetValue() / 256));
    // Has to come last: asked before the fade and zoom, it could find the copy idle and kill it at
    // once.
    copy->KillWhenIdle();
}
