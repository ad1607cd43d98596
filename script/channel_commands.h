/*
 * Turns script commands into two matching changes: one to the record kept for an object number and
 * one to the live object. Each motion body looks up its record, converts the arguments once into
 * locals, stores those and hands the same locals to Drive in two lambdas, of which Drive runs at
 * most one. The record is written before Drive tests anything, so it holds the commanded state
 * even when no live object is touched. Wait is the exception: it writes no record and only holds
 * the queue or the script.
 */
#pragma once
// The animated channels that script objects and standing characters share,
// one body per channel command for both. Each body writes its record, then
// starts or queues the channel of the live object, then may wait for it. A
// family (ScriptObjectChannels, StandChannels) names its record and live
// object, how a ramp's script time becomes frames and how the script waits;
// the periods of cycles, blinking, shaking and trailing copies are never
// scaled.
#include <algorithm>
#include <cstdint>

#include "core/script_units.h"
#include "core/time_word.h"
#include "scene/action_object.h"
#include "script/blend_index.h"
#include "script/command_dispatcher.h"
#include "script/main_wait.h"
#include "script/script_command.h"
#include "script/script_object_builder.h"
#include "script/wait_state.h"

namespace channel_commands {

using K = ObjectWaitKind;

// Null means the number in a[0] was refused, and the body must then return before it touches a
// record or calls Drive.
template <class F>
typename F::Record* Record(const CommandCall& c) {
    // The test has to come first: RecordAt, and later F::LiveOf in Drive, are called with this
    // same number.
    if (!CheckSlotNumber(c.a[0], F::kCount, ScriptCommandName(c.id))) return nullptr;
    return &F::RecordAt(c.a[0]);
}

// The live steps of a motion command: nothing during a quick skip or
// without a live object; queued, or after the queue is applied at once;
// then the wait.
template <class F, class Start, class Request>
void Drive(int32_t n, int32_t queue, int32_t wait, K kind, Start start, Request request) {
    // The caller has stored its record by now, so leaving here loses no state. It also sets no
    // wait, so the script does not stop during a quick skip.
    if (QuickSkipActive) return;
    typename F::Live* live = F::LiveOf(n);
    if (!live) return;
    if (queue != 0) {
        request(*live);
    } else {
        // Requests queued by earlier commands are applied first, so that this later command acts
        // on top of their result and is not overtaken by them.
        live->FlushActions();
        start(*live);
    }
    // The wait does not depend on the queue flag: a queued command can be waited for too. It is
    // set only when a live object was found, unlike in Wait below.
    if (wait != 0) SetMainWait(F::kWait, {.kind = F::WaitKindOf(kind), .number = n});
}

// Shows the pattern of the ramp commands: number, time, targets, queue flag, wait flag. The flags
// come last, so their index moves with the number of targets: a[3] and a[4] here, a[4] and a[5] in
// Zoom.
template <class F>
int32_t View(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    // One argument carries both the duration and the easing, so a[1] is read twice.
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]), depth = PercentTo256(c.a[2]);
    r->ViewDepth = depth;
    Drive<F>(c.a[0], c.a[3], c.a[4], K::View, [&](typename F::Live& o) { o.StartView(f, e, depth); },
          [&](typename F::Live& o) { o.RequestView(f, e, depth); });
    return 0;
}

template <class F>
int32_t Zoom(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t zx = PercentTo256(c.a[2]), zy = PercentTo256(c.a[3]);
    r->ZoomX = zx;
    r->ZoomY = zy;
    Drive<F>(c.a[0], c.a[4], c.a[5], K::Zoom, [&](typename F::Live& o) { o.StartZoom(f, e, zx, zy); },
          [&](typename F::Live& o) { o.RequestZoom(f, e, zx, zy); });
    return 0;
}

// The cycles run without end, so they take the queue flag only.
template <class F>
int32_t ZoomCycle(const CommandCall& c) {
    // Cycles read no easing from a[1] and pass 0 as the wait flag to Drive, so the kind they name
    // there never leads to a wait.
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]);
    const int32_t xFrom = PercentTo256(c.a[2]), yFrom = PercentTo256(c.a[3]);
    const int32_t xTo = PercentTo256(c.a[4]), yTo = PercentTo256(c.a[5]);
    r->ZoomCycleFrames = f;
    r->ZoomCycleFromX = xFrom;
    r->ZoomCycleToX = xTo;
    r->ZoomCycleFromY = yFrom;
    r->ZoomCycleToY = yTo;
    // The script gives the from pair and then the to pair, but these calls take both x values and
    // then both y values. TurnCycle below keeps the script's order. All are plain integers, so a
    // swapped pair would still compile.
    Drive<F>(c.a[0], c.a[6], 0, K::Zoom, [&](typename F::Live& o) { o.StartZoomCycle(f, xFrom, xTo, yFrom, yTo); },
          [&](typename F::Live& o) { o.RequestZoomCycle(f, xFrom, xTo, yFrom, yTo); });
    return 0;
}

template <class F>
int32_t Rotate(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]), angle = DegreesToTurn(c.a[2]);
    r->Angle = angle;
    // A turn to a fixed angle replaces a steady rotation. Without this reset the record would hold
    // both a target angle and a speed left by an earlier RotateSpeed.
    r->RotateSpeed = 0;
    Drive<F>(c.a[0], c.a[3], c.a[4], K::Rotate, [&](typename F::Live& o) { o.StartRotate(f, e, angle); },
          [&](typename F::Live& o) { o.RequestRotate(f, e, angle); });
    return 0;
}

// Angle is left alone in the record: it stays at the last target given to Rotate and does not
// follow the rotation.
template <class F>
int32_t RotateSpeed(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]), speed = DegreeSpeedToTurn(c.a[2]);
    r->RotateSpeed = speed;
    Drive<F>(c.a[0], c.a[3], c.a[4], K::RotateSpeed, [&](typename F::Live& o) { o.StartRotateSpeed(f, e, speed); },
          [&](typename F::Live& o) { o.RequestRotateSpeed(f, e, speed); });
    return 0;
}

// The two angles are stored apart from Angle, so a cycle does not overwrite the target set by
// Rotate.
template <class F>
int32_t RotateCycle(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), first = DegreesToTurn(c.a[2]), second = DegreesToTurn(c.a[3]);
    r->RotateCycleFrames = f;
    r->RotateCycleAngle1 = first;
    r->RotateCycleAngle2 = second;
    Drive<F>(c.a[0], c.a[4], 0, K::Rotate, [&](typename F::Live& o) { o.StartRotateCycle(f, first, second); },
          [&](typename F::Live& o) { o.RequestRotateCycle(f, first, second); });
    return 0;
}

template <class F>
int32_t Turn(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t ax = DegreesToTurn(c.a[2]), ay = DegreesToTurn(c.a[3]);
    r->TurnX = ax;
    r->TurnY = ay;
    // As in Rotate, fixed angles end a steady turn, here on both axes at once, even if the script
    // means to change only one.
    r->TurnSpeedX = r->TurnSpeedY = 0;
    Drive<F>(c.a[0], c.a[4], c.a[5], K::Turn, [&](typename F::Live& o) { o.StartTurn(f, e, ax, ay); },
          [&](typename F::Live& o) { o.RequestTurn(f, e, ax, ay); });
    return 0;
}

// Speeds have their own conversion, DegreeSpeedToTurn; DegreesToTurn is for angles. TurnX and
// TurnY keep their last targets in the record.
template <class F>
int32_t TurnSpeed(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t sx = DegreeSpeedToTurn(c.a[2]), sy = DegreeSpeedToTurn(c.a[3]);
    r->TurnSpeedX = sx;
    r->TurnSpeedY = sy;
    Drive<F>(c.a[0], c.a[4], c.a[5], K::TurnSpeed, [&](typename F::Live& o) { o.StartTurnSpeed(f, e, sx, sy); },
          [&](typename F::Live& o) { o.RequestTurnSpeed(f, e, sx, sy); });
    return 0;
}

template <class F>
int32_t TurnCycle(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]);
    const int32_t fromX = DegreesToTurn(c.a[2]), fromY = DegreesToTurn(c.a[3]);
    const int32_t toX = DegreesToTurn(c.a[4]), toY = DegreesToTurn(c.a[5]);
    r->TurnCycleFrames = f;
    r->TurnCycleFromX = fromX;
    r->TurnCycleFromY = fromY;
    r->TurnCycleToX = toX;
    r->TurnCycleToY = toY;
    // Here the from pair comes before the to pair, in the same order as the arguments.
    Drive<F>(c.a[0], c.a[6], 0, K::Turn, [&](typename F::Live& o) { o.StartTurnCycle(f, fromX, fromY, toX, toY); },
          [&](typename F::Live& o) { o.RequestTurnCycle(f, fromX, fromY, toX, toY); });
    return 0;
}

// A timed shake dies away, so its record keeps only the amplitude it ends
// at; an endless one keeps all three values.
template <class F>
int32_t Shake(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), flags = c.a[2], amplitude = c.a[3];
    // The live object gets a period of at least one frame: where ScriptFrames gives 0, period
    // becomes 1.
    const int32_t period = std::max(ScriptFrames(c.a[4]), 1);
    // The test reads the script's own time and not the converted f, so any nonzero time takes the
    // timed branch. That branch leaves the flags and the period in the record as they were.
    if (c.a[1] != 0) {
        r->ShakeAmplitude = 0;
    } else {
        r->ShakeFlags = flags;
        r->ShakeAmplitude = amplitude;
        // The record takes the period before the minimum is applied, so it can hold 0 while the
        // live object received 1. Code that starts a shake from the record has to apply the
        // minimum again.
        r->ShakePeriod = ScriptFrames(c.a[4]);
    }
    Drive<F>(c.a[0], c.a[5], c.a[6], K::Shake, [&](typename F::Live& o) { o.StartShake(f, flags, amplitude, period, 0); },
          [&](typename F::Live& o) { o.RequestShake(f, flags, amplitude, period); });
    return 0;
}

// The axis is a template argument, not a script argument: each axis is an instantiation of its
// own, with the same argument layout. The amplitude, line step and phase speed are passed on
// unconverted.
template <class F, int32_t Axis>
int32_t Raster(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]), amp = c.a[2], step = c.a[3], speed = c.a[4];
    r->RasterAmplitude = amp;
    r->RasterLineStep = step;
    r->RasterPhaseSpeed = speed;
    // Raster, Wave and Noise share this one field of the record, so it holds the axis of whichever
    // ran last.
    r->Axis = Axis;
    Drive<F>(c.a[0], c.a[5], c.a[6], K::Raster, [&](typename F::Live& o) { o.StartRaster(f, e, Axis, amp, step, speed); },
          [&](typename F::Live& o) { o.RequestRaster(f, e, Axis, amp, step, speed); });
    return 0;
}

// Takes the same arguments as Raster but has its own record fields and wait kind, so neither
// command overwrites the other's amplitude, step or speed.
template <class F, int32_t Axis>
int32_t Wave(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]), amp = c.a[2], step = c.a[3], speed = c.a[4];
    r->WaveAmplitude = amp;
    r->WaveLineStep = step;
    r->WavePhaseSpeed = speed;
    r->Axis = Axis;
    Drive<F>(c.a[0], c.a[5], c.a[6], K::Wave, [&](typename F::Live& o) { o.StartWave(f, e, Axis, amp, step, speed); },
          [&](typename F::Live& o) { o.RequestWave(f, e, Axis, amp, step, speed); });
    return 0;
}

// Noise has one value fewer than Raster and Wave, so its queue and wait flags sit at a[4] and a[5]
// instead of a[5] and a[6].
template <class F, int32_t Axis>
int32_t Noise(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]), amp = c.a[2], probability = c.a[3];
    r->NoiseAmplitude = amp;
    r->NoiseProbability = probability;
    r->Axis = Axis;
    Drive<F>(c.a[0], c.a[4], c.a[5], K::Noise, [&](typename F::Live& o) { o.StartNoise(f, e, Axis, amp, probability); },
          [&](typename F::Live& o) { o.RequestNoise(f, e, Axis, amp, probability); });
    return 0;
}

template <class F>
int32_t Pinboke(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]);
    // Only the strength is a percentage; the pattern, spread and rings go to the record and the
    // object as the script gave them.
    const int32_t pattern = c.a[2], strength = PercentTo256(c.a[3]), spread = c.a[4], rings = c.a[5];
    r->PinbokePattern = pattern;
    r->PinbokeStrength = strength;
    r->PinbokeSpread = spread;
    r->PinbokeRings = rings;
    Drive<F>(c.a[0], c.a[6], c.a[7], K::Pinboke,
          [&](typename F::Live& o) { o.StartPinboke(f, e, pattern, strength, spread, rings); },
          [&](typename F::Live& o) { o.RequestPinboke(f, e, pattern, strength, spread, rings); });
    return 0;
}

// The trailing copies: interval in frames, the lifetime and flags as given,
// the draw mode from its blend index and three levels in 256ths.
template <class F>
int32_t Afterimage(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    // This time is the ramp of the whole effect and goes through F::Frames; the interval between
    // copies is a separate argument that does not.
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t interval = ScriptFrames(c.a[2]), lifetime = c.a[3], flags = c.a[4], mode = BlendIndex(c.a[5]);
    const int32_t l1 = PercentTo256(c.a[6]), l2 = PercentTo256(c.a[7]), l3 = PercentTo256(c.a[8]);
    r->AfterimageInterval = interval;
    r->AfterimageMode = mode;
    r->AfterimageLevel1 = l1;
    r->AfterimageLifetime = lifetime;
    r->AfterimageFlags = flags;
    r->AfterimageLevel2 = l2;
    r->AfterimageLevel3 = l3;
    // The script gives the lifetime before the flags, while both calls take the flags first. Keep
    // the two orders apart when adding a value.
    Drive<F>(c.a[0], c.a[9], c.a[10], K::Afterimage,
          [&](typename F::Live& o) { o.StartAfterimage(f, e, interval, flags, lifetime, mode, l1, l2, l3); },
          [&](typename F::Live& o) { o.RequestAfterimage(f, e, interval, flags, lifetime, mode, l1, l2, l3); });
    return 0;
}

template <class F>
int32_t Fade(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = F::Frames(c.a[1]), e = TimeEasing(c.a[1]), mode = BlendIndex(c.a[2]);
    const int32_t alpha = PercentTo256(c.a[3]);
    // The record keeps the mode that BlendIndex returned, not the script's number, so it must not
    // be converted a second time.
    r->FadeMode = mode;
    r->FadeAlpha = alpha;
    Drive<F>(c.a[0], c.a[4], c.a[5], K::Fade, [&](typename F::Live& o) { o.StartFade(f, e, mode, alpha); },
          [&](typename F::Live& o) { o.RequestFade(f, e, mode, alpha); });
    return 0;
}

// Blinking names the Fade kind but has record fields of its own, so the mode and alpha set by Fade
// stay in the record.
template <class F>
int32_t Blink(const CommandCall& c) {
    typename F::Record* r = Record<F>(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), l1 = PercentTo256(c.a[2]), l2 = PercentTo256(c.a[3]);
    r->BlinkFrames = f;
    r->BlinkLevel1 = l1;
    r->BlinkLevel2 = l2;
    Drive<F>(c.a[0], c.a[4], 0, K::Fade, [&](typename F::Live& o) { o.StartBlink(f, l1, l2, 0); },
          [&](typename F::Live& o) { o.RequestBlink(f, l1, l2); });
    return 0;
}

// A wait with the queue flag holds the object's later queued commands and
// lets the script run on; without it the script waits, also for an object
// that does not exist (the wait then ends at its first test).
template <class F, K Kind, void (CActionObject::*Barrier)()>
int32_t Wait(const CommandCall& c) {
    // This comes before the range test, so during a quick skip a number that is too large is
    // passed over without a check.
    if (QuickSkipActive) return 0;
    const int32_t n = c.a[0];
    if (n >= F::kCount) {
        // The number is already known to be too large; the call is made for its effect alone and
        // its result is dropped.
        CheckSlotNumber(n, F::kCount, ScriptCommandName(c.id));
        return 0;
    }
    if (c.a[1] != 0) {
        // Barrier is a member of CActionObject picked at compile time, so F::Live must be that
        // class or derive from it. Without a live object there is no queue to hold and the script
        // simply goes on.
        if (typename F::Live* o = F::LiveOf(n)) (o->*Barrier)();
        return 0;
    }
    SetMainWait(F::kWait, {.kind = F::WaitKindOf(Kind), .number = n});
    return 0;
}

}  // namespace channel_commands
