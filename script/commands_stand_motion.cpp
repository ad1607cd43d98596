// The standing characters' animated channels and their waits: each command
// writes the slot's record, then starts or queues the channel of the live
// stand over the time scaled by the player's effect speed (periods are not
// scaled), then may wait for it.
#include <algorithm>

#include "scene/scene_handles.h"
#include "scene/stand.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "script/scene_units.h"
#include "script/script_frames.h"
#include "script/script_object_builder.h"
#include "script/stand_control.h"
#include "script/wait_state.h"

namespace {

using S = ScriptCommand;
using K = StandWaitKind;

StandRecord* Record(const CommandCall& c) {
    if (!CheckSlotNumber(c.a[0], kStandSlots, ScriptCommandName(c.id))) return nullptr;
    return &g_gameState.Stands[c.a[0]];
}

// The live steps: nothing during a quick skip or without a live stand;
// queued, or after the queue is applied at once; then the wait.
template <class Start, class Request>
void Drive(int32_t slot, int32_t queue, int32_t wait, K kind, Start start, Request request) {
    if (QuickSkipActive) return;
    CStand* live = LiveStand(slot);
    if (!live) return;
    if (queue != 0) {
        request(*live);
    } else {
        live->FlushActions();
        start(*live);
    }
    if (wait != 0) WaitForStand(slot, kind);
}

struct Time {
    int32_t frames, easing;
};
Time Scaled(int32_t t) { return {StandFrames(t), TimeEasing(t)}; }

int32_t ViewStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t depth = PercentTo256(c.a[2]);
    r->ViewDepth = depth;
    Drive(c.a[0], c.a[3], c.a[4], K::View, [&](CStand& s) { s.StartView(t.frames, t.easing, depth); },
          [&](CStand& s) { s.RequestView(t.frames, t.easing, depth); });
    return 0;
}

int32_t ZoomStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t zx = PercentTo256(c.a[2]), zy = PercentTo256(c.a[3]);
    r->ZoomX = zx;
    r->ZoomY = zy;
    Drive(c.a[0], c.a[4], c.a[5], K::Zoom, [&](CStand& s) { s.StartZoom(t.frames, t.easing, zx, zy); },
          [&](CStand& s) { s.RequestZoom(t.frames, t.easing, zx, zy); });
    return 0;
}

// The cycles run without end, so they take the queue flag only.
int32_t ZoomCycleStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]);
    const int32_t xFrom = PercentTo256(c.a[2]), yFrom = PercentTo256(c.a[3]);
    const int32_t xTo = PercentTo256(c.a[4]), yTo = PercentTo256(c.a[5]);
    r->ZoomCycleFrames = f;
    r->ZoomCycleFromX = xFrom;
    r->ZoomCycleToX = xTo;
    r->ZoomCycleFromY = yFrom;
    r->ZoomCycleToY = yTo;
    Drive(c.a[0], c.a[6], 0, K::Zoom, [&](CStand& s) { s.StartZoomCycle(f, xFrom, xTo, yFrom, yTo); },
          [&](CStand& s) { s.RequestZoomCycle(f, xFrom, xTo, yFrom, yTo); });
    return 0;
}

int32_t RotateStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t angle = DegreesToTurn(c.a[2]);
    r->Angle = angle;
    r->RotateSpeed = 0;
    Drive(c.a[0], c.a[3], c.a[4], K::Rotate, [&](CStand& s) { s.StartRotate(t.frames, t.easing, angle); },
          [&](CStand& s) { s.RequestRotate(t.frames, t.easing, angle); });
    return 0;
}

int32_t RotateSpeedStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t speed = DegreeSpeedToTurn(c.a[2]);
    r->RotateSpeed = speed;
    Drive(c.a[0], c.a[3], c.a[4], K::RotateSpeed, [&](CStand& s) { s.StartRotateSpeed(t.frames, t.easing, speed); },
          [&](CStand& s) { s.RequestRotateSpeed(t.frames, t.easing, speed); });
    return 0;
}

int32_t RotateCycleStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), first = DegreesToTurn(c.a[2]), second = DegreesToTurn(c.a[3]);
    r->RotateCycleFrames = f;
    r->RotateCycleAngle1 = first;
    r->RotateCycleAngle2 = second;
    Drive(c.a[0], c.a[4], 0, K::Rotate, [&](CStand& s) { s.StartRotateCycle(f, first, second); },
          [&](CStand& s) { s.RequestRotateCycle(f, first, second); });
    return 0;
}

int32_t TurnStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t ax = DegreesToTurn(c.a[2]), ay = DegreesToTurn(c.a[3]);
    r->TurnX = ax;
    r->TurnY = ay;
    r->TurnSpeedX = r->TurnSpeedY = 0;
    Drive(c.a[0], c.a[4], c.a[5], K::Turn, [&](CStand& s) { s.StartTurn(t.frames, t.easing, ax, ay); },
          [&](CStand& s) { s.RequestTurn(t.frames, t.easing, ax, ay); });
    return 0;
}

int32_t TurnSpeedStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t sx = DegreeSpeedToTurn(c.a[2]), sy = DegreeSpeedToTurn(c.a[3]);
    r->TurnSpeedX = sx;
    r->TurnSpeedY = sy;
    Drive(c.a[0], c.a[4], c.a[5], K::TurnSpeed, [&](CStand& s) { s.StartTurnSpeed(t.frames, t.easing, sx, sy); },
          [&](CStand& s) { s.RequestTurnSpeed(t.frames, t.easing, sx, sy); });
    return 0;
}

int32_t TurnCycleStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]);
    const int32_t fromX = DegreesToTurn(c.a[2]), fromY = DegreesToTurn(c.a[3]);
    const int32_t toX = DegreesToTurn(c.a[4]), toY = DegreesToTurn(c.a[5]);
    r->TurnCycleFrames = f;
    r->TurnCycleFromX = fromX;
    r->TurnCycleFromY = fromY;
    r->TurnCycleToX = toX;
    r->TurnCycleToY = toY;
    Drive(c.a[0], c.a[6], 0, K::Turn, [&](CStand& s) { s.StartTurnCycle(f, fromX, fromY, toX, toY); },
          [&](CStand& s) { s.RequestTurnCycle(f, fromX, fromY, toX, toY); });
    return 0;
}

// A timed shake dies away, so its record keeps only the amplitude it ends
// at; an endless one keeps all three values. Neither time is scaled.
int32_t ShakeStandEx(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), flags = c.a[2], amplitude = c.a[3];
    const int32_t period = std::max(ScriptFrames(c.a[4]), 1);
    if (c.a[1] != 0) {
        r->ShakeAmplitude = 0;
    } else {
        r->ShakeFlags = flags;
        r->ShakeAmplitude = amplitude;
        r->ShakePeriod = ScriptFrames(c.a[4]);
    }
    Drive(c.a[0], c.a[5], c.a[6], K::Shake, [&](CStand& s) { s.StartShake(f, flags, amplitude, period, 0); },
          [&](CStand& s) { s.RequestShake(f, flags, amplitude, period); });
    return 0;
}

template <int32_t Axis>
int32_t RasterStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t amp = c.a[2], step = c.a[3], speed = c.a[4];
    r->RasterAmplitude = amp;
    r->RasterLineStep = step;
    r->RasterPhaseSpeed = speed;
    r->Axis = Axis;
    Drive(c.a[0], c.a[5], c.a[6], K::Raster,
          [&](CStand& s) { s.StartRaster(t.frames, t.easing, Axis, amp, step, speed); },
          [&](CStand& s) { s.RequestRaster(t.frames, t.easing, Axis, amp, step, speed); });
    return 0;
}

template <int32_t Axis>
int32_t WaveStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t amp = c.a[2], step = c.a[3], speed = c.a[4];
    r->WaveAmplitude = amp;
    r->WaveLineStep = step;
    r->WavePhaseSpeed = speed;
    r->Axis = Axis;
    Drive(c.a[0], c.a[5], c.a[6], K::Wave, [&](CStand& s) { s.StartWave(t.frames, t.easing, Axis, amp, step, speed); },
          [&](CStand& s) { s.RequestWave(t.frames, t.easing, Axis, amp, step, speed); });
    return 0;
}

template <int32_t Axis>
int32_t NoiseStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t amp = c.a[2], probability = c.a[3];
    r->NoiseAmplitude = amp;
    r->NoiseProbability = probability;
    r->Axis = Axis;
    Drive(c.a[0], c.a[4], c.a[5], K::Noise,
          [&](CStand& s) { s.StartNoise(t.frames, t.easing, Axis, amp, probability); },
          [&](CStand& s) { s.RequestNoise(t.frames, t.easing, Axis, amp, probability); });
    return 0;
}

int32_t PinbokeStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t pattern = c.a[2], strength = PercentTo256(c.a[3]), spread = c.a[4], rings = c.a[5];
    r->PinbokePattern = pattern;
    r->PinbokeStrength = strength;
    r->PinbokeSpread = spread;
    r->PinbokeRings = rings;
    Drive(c.a[0], c.a[6], c.a[7], K::Pinboke,
          [&](CStand& s) { s.StartPinboke(t.frames, t.easing, pattern, strength, spread, rings); },
          [&](CStand& s) { s.RequestPinboke(t.frames, t.easing, pattern, strength, spread, rings); });
    return 0;
}

// The trailing copies: the interval in frames (not scaled), the lifetime
// and flags as given, the draw mode from its blend index, three levels.
int32_t AfterimageStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t interval = ScriptFrames(c.a[2]), lifetime = c.a[3], flags = c.a[4], mode = BlendIndex(c.a[5]);
    const int32_t l1 = PercentTo256(c.a[6]), l2 = PercentTo256(c.a[7]), l3 = PercentTo256(c.a[8]);
    r->AfterimageInterval = interval;
    r->AfterimageLifetime = lifetime;
    r->AfterimageMode = mode;
    r->AfterimageLevel1 = l1;
    r->AfterimageFlags = flags;
    r->AfterimageLevel2 = l2;
    r->AfterimageLevel3 = l3;
    Drive(c.a[0], c.a[9], c.a[10], K::Afterimage,
          [&](CStand& s) { s.StartAfterimage(t.frames, t.easing, interval, flags, lifetime, mode, l1, l2, l3); },
          [&](CStand& s) { s.RequestAfterimage(t.frames, t.easing, interval, flags, lifetime, mode, l1, l2, l3); });
    return 0;
}

int32_t FadeStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const Time t = Scaled(c.a[1]);
    const int32_t mode = BlendIndex(c.a[2]), alpha = PercentTo256(c.a[3]);
    r->FadeMode = mode;
    r->FadeAlpha = alpha;
    Drive(c.a[0], c.a[4], c.a[5], K::Fade, [&](CStand& s) { s.StartFade(t.frames, t.easing, mode, alpha); },
          [&](CStand& s) { s.RequestFade(t.frames, t.easing, mode, alpha); });
    return 0;
}

int32_t BlinkStand(const CommandCall& c) {
    StandRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), l1 = PercentTo256(c.a[2]), l2 = PercentTo256(c.a[3]);
    r->BlinkFrames = f;
    r->BlinkLevel1 = l1;
    r->BlinkLevel2 = l2;
    Drive(c.a[0], c.a[4], 0, K::Fade, [&](CStand& s) { s.StartBlink(f, l1, l2, 0); },
          [&](CStand& s) { s.RequestBlink(f, l1, l2); });
    return 0;
}

// A wait with the queue flag holds the stand's later queued commands and
// lets the script run on; without it the script waits, also for a slot
// without a stand (the wait then ends at its first test).
template <K Kind, void (CActionObject::*Barrier)()>
int32_t WaitStand(const CommandCall& c) {
    if (QuickSkipActive) return 0;
    const int32_t slot = c.a[0];
    if (slot >= kStandSlots) {
        CheckSlotNumber(slot, kStandSlots, ScriptCommandName(c.id));
        return 0;
    }
    if (c.a[1] != 0) {
        if (CStand* s = LiveStand(slot)) (s->*Barrier)();
        return 0;
    }
    WaitForStand(slot, Kind);
    return 0;
}

}  // namespace

void RegisterStandMotionCommands(CommandTable& t) {
    Register(t, S::ViewStand, &ViewStand);
    Register(t, S::ZoomStand, &ZoomStand);
    Register(t, S::ZoomCycleStand, &ZoomCycleStand);
    Register(t, S::RotateStand, &RotateStand);
    Register(t, S::RotateSpeedStand, &RotateSpeedStand);
    Register(t, S::RotateCycleStand, &RotateCycleStand);
    Register(t, S::TurnStand, &TurnStand);
    Register(t, S::TurnSpeedStand, &TurnSpeedStand);
    Register(t, S::TurnCycleStand, &TurnCycleStand);
    Register(t, S::ShakeStandEx, &ShakeStandEx);
    Register(t, S::RasterXStand, &RasterStand<0>);
    Register(t, S::RasterYStand, &RasterStand<1>);
    Register(t, S::WaveXStand, &WaveStand<0>);
    Register(t, S::WaveYStand, &WaveStand<1>);
    Register(t, S::NoiseXStand, &NoiseStand<0>);
    Register(t, S::NoiseYStand, &NoiseStand<1>);
    Register(t, S::PinbokeStand, &PinbokeStand);
    Register(t, S::AfterimageStand, &AfterimageStand);
    Register(t, S::FadeStand, &FadeStand);
    Register(t, S::BlinkStand, &BlinkStand);
    Register(t, S::WaitStand, &WaitStand<K::Action, &CActionObject::QueueWaitAll>);
    Register(t, S::WaitMoveStand, &WaitStand<K::Move, &CActionObject::QueueWaitMove>);
    Register(t, S::WaitZoomStand, &WaitStand<K::Zoom, &CActionObject::QueueWaitZoom>);
    Register(t, S::WaitViewStand, &WaitStand<K::View, &CActionObject::QueueWaitView>);
    Register(t, S::WaitRotateStand, &WaitStand<K::Rotate, &CActionObject::QueueWaitRotate>);
    Register(t, S::WaitRotateSpeedStand, &WaitStand<K::RotateSpeed, &CActionObject::QueueWaitRotateSpeed>);
    Register(t, S::WaitTurnStand, &WaitStand<K::Turn, &CActionObject::QueueWaitTurn>);
    Register(t, S::WaitTurnSpeedStand, &WaitStand<K::TurnSpeed, &CActionObject::QueueWaitTurnSpeed>);
    Register(t, S::WaitShakeStand, &WaitStand<K::Shake, &CActionObject::QueueWaitShake>);
    Register(t, S::WaitRasterStand, &WaitStand<K::Raster, &CActionObject::QueueWaitRaster>);
    Register(t, S::WaitWaveStand, &WaitStand<K::Wave, &CActionObject::QueueWaitWave>);
    Register(t, S::WaitNoiseStand, &WaitStand<K::Noise, &CActionObject::QueueWaitNoise>);
    Register(t, S::WaitPinbokeStand, &WaitStand<K::Pinboke, &CActionObject::QueueWaitPinboke>);
    Register(t, S::WaitAfterimageStand, &WaitStand<K::Afterimage, &CActionObject::QueueWaitAfterimage>);
    Register(t, S::WaitFadeStand, &WaitStand<K::Fade, &CActionObject::QueueWaitFade>);
}
