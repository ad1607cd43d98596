/*
 * Starts, finishes and tests the timed value channels of an action object, such as position, zoom,
 * angle, distortion and fade. A Start operation settles the channels that compete with its own,
 * where it has such, then hands its own to Ramp or SetCycle with the frame count and target. The
 * rotate and turn cycles take their first phase from the angle still held by the finished plain
 * channel, so the finishing has to come first. IsActionRunning polls a fixed list of these
 * channels, which has to be kept in step with the Start operations.
 */
#include <algorithm>
#include <cstdlib>

#include "scene/action_object.h"
#include "scene/anime.h"
#include "scene/object_attr.h"

namespace {

// Multiplies by 256 for eight fraction bits: 3 becomes 768, -1 becomes -256. Shifting the unsigned
// value lets a huge input lose its top bits without signed overflow.
int32_t ToFixed(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) << 8); }

// Two int32_t values can lie almost 2^32 apart, so the difference is taken in 64 bits and capped
// at INT32_MAX.
int32_t Distance(int32_t a, int32_t b) {
    const int64_t d = int64_t{a} - b;
    return static_cast<int32_t>(std::min<int64_t>(d < 0 ? -d : d, INT32_MAX));
}

// The first phase of the cycle(s) whose value lies nearest the shown
// angle(s), the distances of both axes added. The cycle steps by one phase a
// pass, so a phase is simply its current step. A cycle longer than the sine
// table is searched at the table's resolution and then phase by phase around
// the best sample, so that a script's huge frame count costs bounded work.
int32_t NearestPhase(const CCounter& x, int32_t shownX, const CCounter* y, int32_t shownY) {
    // The probing writes `current`, so it works on copies. The live counters stay as they are, and
    // the caller stores the phase it gets back.
    CCounter cx = x;
    CCounter cy = y ? *y : CCounter{};
    const auto distance = [&](int32_t phase) {
        cx.current = phase;
        int64_t d = Distance(cx.GetValue(), shownX);
        if (y) {
            cy.current = phase;
            d += Distance(cy.GetValue(), shownY);
        }
        return d;
    };
    const int32_t total = x.total;
    // The stride stays 1 up to a total of 131071 and grows from there, which keeps this pass below
    // 131072 samples. A total of 200000 gives stride 3.
    const int32_t stride = std::max(1, total / 65536);
    // Only a phase with a summed distance under 65536 is taken; if there is none, or the cycle is
    // empty, the result is phase 0. The strict comparison below keeps the first of equal phases.
    int64_t best = 65536;
    int32_t n = 0;
    for (int64_t i = 0; i < total; i += stride) {
        const int64_t d = distance(static_cast<int32_t>(i));
        if (d < best) best = d, n = static_cast<int32_t>(i);
    }
    if (stride > 1) {
        // One stride to either side of the coarse winner, kept inside the cycle. With stride 3 and
        // winner 300, phases 297 to 302 are tried.
        const int64_t from = std::max<int64_t>(0, int64_t{n} - stride), to = std::min<int64_t>(total, int64_t{n} + stride);
        // The best distance starts over, so a phase just before the coarse winner that is equally
        // near can still take its place.
        best = 65536;
        for (int64_t i = from; i < to; ++i) {
            const int64_t d = distance(static_cast<int32_t>(i));
            if (d < best) best = d, n = static_cast<int32_t>(i);
        }
    }
    return n;
}

}  // namespace

// --- Start operations ----------------------------------------------------------

void CActionObject::StartMove(int32_t frames, int32_t easing, int32_t px, int32_t py) {
    // A move to a target replaces movement by speed, so both axis speeds and the vector speed are
    // set to 0, not merely finished. The vector direction can stay, as it has no effect at speed
    // 0.
    SetConstant(moveSpeedX, 0);
    SetConstant(moveSpeedY, 0);
    SetConstant(vectorSpeed, 0);
    // Position targets are scaled by 256 here. The speeds in StartMoveSpeed and StartMoveVector go
    // to Ramp as given, so a caller must not mix the two scales.
    Ramp(moveX, frames, easing, ToFixed(px));
    Ramp(moveY, frames, easing, ToFixed(py));
}

void CActionObject::StartMoveX(int32_t frames, int32_t easing, int32_t px) {
    SetConstant(moveSpeedX, 0);
    // The vector speed belongs to both axes, so a move on X alone ends vector movement on Y as
    // well, while moveSpeedY keeps running.
    SetConstant(vectorSpeed, 0);
    Ramp(moveX, frames, easing, ToFixed(px));
}

void CActionObject::StartMoveY(int32_t frames, int32_t easing, int32_t py) {
    SetConstant(moveSpeedY, 0);
    SetConstant(vectorSpeed, 0);
    Ramp(moveY, frames, easing, ToFixed(py));
}

void CActionObject::StartMoveSpeed(int32_t frames, int32_t easing, int32_t sx, int32_t sy) {
    // The position ramps must end first, or they would go on beside the speed. vectorSpeed is not
    // touched here.
    FinishMove();
    Ramp(moveSpeedX, frames, easing, sx);
    Ramp(moveSpeedY, frames, easing, sy);
}

void CActionObject::StartMoveSpeedX(int32_t frames, int32_t easing, int32_t sx) {
    moveX.Finish();
    Ramp(moveSpeedX, frames, easing, sx);
}

void CActionObject::StartMoveSpeedY(int32_t frames, int32_t easing, int32_t sy) {
    moveY.Finish();
    Ramp(moveSpeedY, frames, easing, sy);
}

void CActionObject::StartMoveVector(int32_t frames, int32_t easing, int32_t speed, int32_t direction) {
    FinishMove();
    Ramp(vectorSpeed, frames, easing, speed);
    Ramp(vectorDirection, frames, easing, direction);
}

// Draw adds the orbit to the position as an offset of its own, so it can run beside a move and
// settles no other channel.
void CActionObject::StartOrbit(int32_t frames, int32_t easing, int32_t radius, int32_t angle) {
    Ramp(orbitRadius, frames, easing, radius);
    Ramp(orbitAngle, frames, easing, angle);
}

// CameraFor divides the camera zoom by this value: 256 leaves the zoom as it is, 512 halves it.
void CActionObject::StartView(int32_t frames, int32_t easing, int32_t v) { Ramp(view, frames, easing, v); }

void CActionObject::StartZoom(int32_t frames, int32_t easing, int32_t zx, int32_t zy) {
    Ramp(zoomX, frames, easing, zx);
    Ramp(zoomY, frames, easing, zy);
}

void CActionObject::StartZoomX(int32_t frames, int32_t easing, int32_t z) { Ramp(zoomX, frames, easing, z); }
void CActionObject::StartZoomY(int32_t frames, int32_t easing, int32_t z) { Ramp(zoomY, frames, easing, z); }

void CActionObject::StartZoomCycle(int32_t frames, int32_t xFrom, int32_t xTo, int32_t yFrom, int32_t yTo) {
    StartZoomCycleX(frames, xFrom, xTo);
    StartZoomCycleY(frames, yFrom, yTo);
}

void CActionObject::StartZoomCycleX(int32_t frames, int32_t from, int32_t to) {
    // Draw multiplies the cycle into zoomX only while the cycle has not ended, so finishing it on
    // 0 frames leaves the plain zoom.
    if (frames == 0) {
        zoomCycleX.Finish();
    } else {
        SetCycle(zoomCycleX, frames, from, to);
    }
}

void CActionObject::StartZoomCycleY(int32_t frames, int32_t from, int32_t to) {
    if (frames == 0) {
        zoomCycleY.Finish();
    } else {
        SetCycle(zoomCycleY, frames, from, to);
    }
}

void CActionObject::StartRotate(int32_t frames, int32_t easing, int32_t angle) {
    SetConstant(rotateSpeed, 0);
    SetConstant(rotateCycle, 0);
    Ramp(rotate, frames, easing, angle);
}

void CActionObject::StartRotateSpeed(int32_t frames, int32_t easing, int32_t speed) {
    rotate.Finish();
    SetConstant(rotateCycle, 0);
    Ramp(rotateSpeed, frames, easing, speed);
}

void CActionObject::StartRotateCycle(int32_t frames, int32_t a, int32_t b) {
    rotate.Finish();
    rotateSpeed.Finish();
    if (frames == 0) {
        // A swing of 0 frames becomes a fixed angle halfway between its ends: 0 and 16384 give
        // 8192. The sum is made in 64 bits because two large angles can overflow 32.
        SetConstant(rotate, static_cast<int32_t>((int64_t{a} + b) / 2));
        rotateCycle.Finish();
        return;
    }
    SetCycle(rotateCycle, frames, a, b);
    // The swing starts at the phase nearest the angle shown, the first one
    // on a tie.
    rotateCycle.current = NearestPhase(rotateCycle, rotate.GetValue(), nullptr, 0);
}

void CActionObject::StartTurn(int32_t frames, int32_t easing, int32_t ax, int32_t ay) {
    SetConstant(turnSpeedX, 0);
    SetConstant(turnSpeedY, 0);
    SetConstant(turnCycleX, 0);
    SetConstant(turnCycleY, 0);
    Ramp(turnX, frames, easing, ax);
    Ramp(turnY, frames, easing, ay);
}

void CActionObject::StartTurnSpeed(int32_t frames, int32_t easing, int32_t sx, int32_t sy) {
    turnX.Finish();
    turnY.Finish();
    SetConstant(turnCycleX, 0);
    SetConstant(turnCycleY, 0);
    Ramp(turnSpeedX, frames, easing, sx);
    Ramp(turnSpeedY, frames, easing, sy);
}

void CActionObject::StartTurnCycle(int32_t frames, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    // Finish, not SetConstant to 0: the phase search below reads turnX and turnY as the angles now
    // shown.
    turnX.Finish();
    turnY.Finish();
    turnSpeedX.Finish();
    turnSpeedY.Finish();
    if (frames == 0) {
        SetConstant(turnX, static_cast<int32_t>((int64_t{fromX} + toX) / 2));
        SetConstant(turnY, static_cast<int32_t>((int64_t{fromY} + toY) / 2));
        turnCycleX.Finish();
        turnCycleY.Finish();
        return;
    }
    SetCycle(turnCycleX, frames, fromX, toX);
    SetCycle(turnCycleY, frames, fromY, toY);
    // One search over both axes gives one phase with the smallest summed distance. Two separate
    // searches could return different phases and pull the axes out of step.
    const int32_t n = NearestPhase(turnCycleX, turnX.GetValue(), &turnCycleY, turnY.GetValue());
    turnCycleX.current = n;
    turnCycleY.current = n;
}

void CActionObject::StartShake(int32_t frames, int32_t flags, int32_t amplitude, int32_t period, int32_t angle) {
    // A period of 0 or less counts as 1.
    period = std::max(period, 1);
    // Other flags, or an amplitude that has reached 0, start a fresh shake with no countdown and
    // no offset. Repeating the call during the same kind of shake keeps both, so the movement does
    // not jump.
    if (flags != shakeFlags || shakeAmplitude.GetValue() == 0) {
        shakeFlags = flags;
        shakeCountdown = 0;
        shakeEndX = shakeEndY = 0;
    }
    shakePeriod = period;
    shakeAngle = angle;
    // A shorter period applies at once: a countdown of 20 is cut to 5 when the new period is 5.
    if (shakeCountdown > period) shakeCountdown = period;
    // A positive count runs the counter over that many frames between the amplitude and 0.
    // Otherwise the amplitude holds until another call changes it, such as StopShake.
    if (frames > 0) {
        shakeAmplitude.Init(frames, amplitude, 0);
    } else {
        SetConstant(shakeAmplitude, amplitude);
    }
}

void CActionObject::StopShake() { SetConstant(shakeAmplitude, 0); }

void CActionObject::StartRaster(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude,
                                int32_t wavelength, int32_t speed) {
    // Raster, wave and both noise effects share this one axis, so the latest Start call sets the
    // direction for any of them still running.
    distortAxis = axis;
    rasterWavelength = wavelength;
    // The pattern restarts from phase 0 and the wavelength changes at once; only amplitude and
    // speed are ramped.
    rasterPhase = 0;
    Ramp(rasterAmplitude, frames, easing, amplitude);
    Ramp(rasterSpeed, frames, easing, speed);
}

void CActionObject::StartWave(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude, int32_t wavelength,
                              int32_t speed) {
    distortAxis = axis;
    waveWavelength = wavelength;
    wavePhase = 0;
    Ramp(waveAmplitude, frames, easing, amplitude);
    Ramp(waveSpeed, frames, easing, speed);
}

void CActionObject::StartNoise(int32_t frames, int32_t easing, int32_t axis, int32_t amplitude, int32_t rate) {
    distortAxis = axis;
    Ramp(noiseAmplitude, frames, easing, amplitude);
    Ramp(noiseRate, frames, easing, rate);
}

void CActionObject::StartNoise2(int32_t frames, int32_t easing, int32_t axis, int32_t value) {
    distortAxis = axis;
    Ramp(noise2, frames, easing, value);
}

void CActionObject::StartPinboke(int32_t frames, int32_t easing, int32_t patternIndex, int32_t strength,
                                 int32_t distance, int32_t copies) {
    // The index is stored as given; Draw checks it against the number of patterns and draws no
    // rings for one outside.
    pinbokePattern = patternIndex;
    Ramp(pinbokeStrength, frames, easing, strength);
    Ramp(pinbokeDistance, frames, easing, distance);
    // Draw divides ring distance and fading by the copy count, so the target is kept at 1 or more.
    Ramp(pinbokeCopies, frames, easing, std::max(copies, 1));
}

void CActionObject::StartAfterimage(int32_t frames, int32_t easing, int32_t interval, int32_t priorityOffset,
                                    int32_t lifetime, int32_t flags, int32_t opacity, int32_t zx, int32_t zy) {
    // Interval, priority, lifetime and flags apply from this call on, while opacity and zoom move
    // to their targets over the frames.
    afterimageInterval = interval;
    afterimagePriority = priorityOffset;
    afterimageLifetime = lifetime;
    afterimageDrawFlags = flags;
    Ramp(afterimageOpacity, frames, easing, opacity);
    Ramp(afterimageZoomX, frames, easing, zx);
    Ramp(afterimageZoomY, frames, easing, zy);
}

void CActionObject::StartFade(int32_t frames, int32_t easing, int32_t flags, int32_t a) {
    // The draw flags change at once, before the fade has moved.
    drawFlags = flags;
    Ramp(fade, frames, easing, a);
}

void CActionObject::StartBlink(int32_t frames, int32_t from, int32_t to, int32_t phase) {
    SetCycle(blink, frames, from, to);
    if (frames == 0) blink.current = blink.total;
    // Stepping wraps every total passes, so a phase from a script costs at
    // most one cycle of steps, whatever its size.
    if (phase <= 0) return;
    blink.Next();
    // The first step is already taken, so the remaining phase - 1 are reduced by whole cycles.
    // Phase 10 in a cycle of 4 makes 1 + 9 % 4 = 2 steps.
    const int32_t steps = (phase - 1) % blink.total;
    for (int32_t i = 0; i < steps; ++i) blink.Next();
}

void CActionObject::StartClip(int32_t frames, int32_t easing, int32_t self, int32_t left, int32_t top,
                              int32_t right, int32_t bottom) {
    selfClip = static_cast<uint8_t>(self);
    Ramp(clipLeft, frames, easing, left);
    Ramp(clipTop, frames, easing, top);
    Ramp(clipRight, frames, easing, right);
    Ramp(clipBottom, frames, easing, bottom);
}

// --- Finish operations ----------------------------------------------------------

void CActionObject::FinishMove() {
    // StartMoveSpeed and StartMoveVector begin with this call, so a change here also changes how
    // they start.
    moveX.Finish();
    moveY.Finish();
}
void CActionObject::FinishMoveSpeed() {
    moveSpeedX.Finish();
    moveSpeedY.Finish();
}
void CActionObject::FinishMoveVector() {
    vectorSpeed.Finish();
    vectorDirection.Finish();
}
void CActionObject::FinishOrbit() {
    orbitRadius.Finish();
    orbitAngle.Finish();
}
void CActionObject::FinishZoom() {
    zoomX.Finish();
    zoomY.Finish();
}
void CActionObject::FinishZoomCycle() {
    zoomCycleX.Finish();
    zoomCycleY.Finish();
}
void CActionObject::FinishTurn() {
    turnX.Finish();
    turnY.Finish();
}
void CActionObject::FinishTurnSpeed() {
    turnSpeedX.Finish();
    turnSpeedY.Finish();
}
void CActionObject::FinishTurnCycle() {
    turnCycleX.Finish();
    turnCycleY.Finish();
}
void CActionObject::FinishRaster() {
    rasterAmplitude.Finish();
    rasterSpeed.Finish();
}
void CActionObject::FinishWave() {
    waveAmplitude.Finish();
    waveSpeed.Finish();
}
void CActionObject::FinishNoise() {
    // noise2 is not in this group, though IsActionRunning does wait for it.
    noiseAmplitude.Finish();
    noiseRate.Finish();
}
void CActionObject::FinishPinboke() {
    pinbokeStrength.Finish();
    pinbokeDistance.Finish();
    pinbokeCopies.Finish();
}
void CActionObject::FinishAfterimage() {
    afterimageOpacity.Finish();
    afterimageZoomX.Finish();
    afterimageZoomY.Finish();
}
void CActionObject::FinishClip() {
    // Only the edges are finished. selfClip keeps its value, so the clipping itself is not
    // switched off.
    clipLeft.Finish();
    clipTop.Finish();
    clipRight.Finish();
    clipBottom.Finish();
}

// --- Running tests ----------------------------------------------------------------

bool CActionObject::IsPatternPlaying() {
    // A play-once pattern counts as playing until its last time step, unless fixedFrame is 0 or
    // more. With a length of 10 it plays through time 8 and is done at 9. The null test has to
    // stand before the length is asked for.
    return (attributes & ObjectAttr::PlayOnce) && anime && fixedFrame < 0 &&
           patternTime < anime->GetAnimationLength(pattern) - 1;
}

bool CActionObject::IsActionRunning() {
    if (IsPatternPlaying()) return true;
    // Where channels are always started together, one stands for the group: orbitRadius for
    // orbitAngle, turnX for turnY, clipLeft for the other edges. Both move and both zoom axes are
    // listed, as each can be started alone. The zoom, rotate and turn cycles and the blink are
    // left out, so a repeating effect does not keep the action running.
    const CCounter* channels[] = {&moveX,          &moveY,           &moveSpeedX,      &moveSpeedY, &vectorSpeed,
                                  &orbitRadius,    &zoomX,           &zoomY,           &view,       &rotate,
                                  &rotateSpeed,    &turnX,           &turnSpeedX,      &shakeAmplitude,
                                  &rasterAmplitude, &waveAmplitude,  &noiseAmplitude,  &noise2,
                                  &pinbokeStrength, &afterimageOpacity, &fade,         &clipLeft};
    return std::any_of(std::begin(channels), std::end(channels), [](const CCounter* c) { return !c->IsEnd(); });
}
