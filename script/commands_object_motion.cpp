// The animated channels of the script objects: each command writes its
// record, then starts or queues the channel of the live object, then may
// wait for it.
#include <algorithm>

#include "scene/script_object.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "script/object_wait.h"
#include "script/scene_units.h"
#include "script/script_frames.h"
#include "script/script_object_builder.h"
#include "script/wait_state.h"

namespace {

using S = ScriptCommand;
using K = ObjectWaitKind;

// The live steps of a motion command: nothing during a quick skip or
// without a live object; queued, or after the queue is applied at once;
// then the wait.
template <class Start, class Request>
void Drive(int32_t n, int32_t queue, int32_t wait, K kind, Start start, Request request) {
    if (QuickSkipActive) return;
    CScriptObject* live = LiveScriptObject(n);
    if (!live) return;
    if (queue != 0) {
        request(*live);
    } else {
        live->FlushActions();
        start(*live);
    }
    if (wait != 0) WaitForObject(n, kind);
}

ScriptObjectRecord* Record(const CommandCall& c) { return CheckedRecord(c.a[0], ScriptCommandName(c.id)); }

int32_t MoveObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]), x = c.a[2], y = c.a[3];
    r->X = x;
    r->Y = y;
    r->MoveSpeedX = r->MoveSpeedY = 0;
    r->MoveVectorSpeed = 0;
    Drive(c.a[0], c.a[4], c.a[5], K::Move, [&](CScriptObject& o) { o.StartMove(f, e, x, y); },
          [&](CScriptObject& o) { o.RequestMove(f, e, x, y); });
    return 0;
}

int32_t MoveSpeedObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t sx = PercentTo256(c.a[2]), sy = PercentTo256(c.a[3]);
    r->MoveSpeedX = sx;
    r->MoveSpeedY = sy;
    Drive(c.a[0], c.a[4], c.a[5], K::MoveSpeed, [&](CScriptObject& o) { o.StartMoveSpeed(f, e, sx, sy); },
          [&](CScriptObject& o) { o.RequestMoveSpeed(f, e, sx, sy); });
    return 0;
}

int32_t MoveVectorObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t speed = PercentTo256(c.a[2]), direction = DegreesToTurn(c.a[3]);
    r->MoveVectorSpeed = speed;
    r->MoveVectorDirection = direction;
    Drive(c.a[0], c.a[4], c.a[5], K::MoveVector, [&](CScriptObject& o) { o.StartMoveVector(f, e, speed, direction); },
          [&](CScriptObject& o) { o.RequestMoveVector(f, e, speed, direction); });
    return 0;
}

int32_t ViewObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]), depth = PercentTo256(c.a[2]);
    r->ViewDepth = depth;
    Drive(c.a[0], c.a[3], c.a[4], K::View, [&](CScriptObject& o) { o.StartView(f, e, depth); },
          [&](CScriptObject& o) { o.RequestView(f, e, depth); });
    return 0;
}

int32_t ZoomObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t zx = PercentTo256(c.a[2]), zy = PercentTo256(c.a[3]);
    r->ZoomX = zx;
    r->ZoomY = zy;
    Drive(c.a[0], c.a[4], c.a[5], K::Zoom, [&](CScriptObject& o) { o.StartZoom(f, e, zx, zy); },
          [&](CScriptObject& o) { o.RequestZoom(f, e, zx, zy); });
    return 0;
}

// The cycles run without end, so they take the queue flag only.
int32_t ZoomCycleObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]);
    const int32_t xFrom = PercentTo256(c.a[2]), yFrom = PercentTo256(c.a[3]);
    const int32_t xTo = PercentTo256(c.a[4]), yTo = PercentTo256(c.a[5]);
    r->ZoomCycleFrames = f;
    r->ZoomCycleFromX = xFrom;
    r->ZoomCycleToX = xTo;
    r->ZoomCycleFromY = yFrom;
    r->ZoomCycleToY = yTo;
    Drive(c.a[0], c.a[6], 0, K::Zoom, [&](CScriptObject& o) { o.StartZoomCycle(f, xFrom, xTo, yFrom, yTo); },
          [&](CScriptObject& o) { o.RequestZoomCycle(f, xFrom, xTo, yFrom, yTo); });
    return 0;
}

int32_t RotateObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]), angle = DegreesToTurn(c.a[2]);
    r->Angle = angle;
    r->RotateSpeed = 0;
    Drive(c.a[0], c.a[3], c.a[4], K::Rotate, [&](CScriptObject& o) { o.StartRotate(f, e, angle); },
          [&](CScriptObject& o) { o.RequestRotate(f, e, angle); });
    return 0;
}

int32_t RotateSpeedObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]), speed = DegreeSpeedToTurn(c.a[2]);
    r->RotateSpeed = speed;
    Drive(c.a[0], c.a[3], c.a[4], K::RotateSpeed, [&](CScriptObject& o) { o.StartRotateSpeed(f, e, speed); },
          [&](CScriptObject& o) { o.RequestRotateSpeed(f, e, speed); });
    return 0;
}

int32_t RotateCycleObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), first = DegreesToTurn(c.a[2]), second = DegreesToTurn(c.a[3]);
    r->RotateCycleFrames = f;
    r->RotateCycleAngle1 = first;
    r->RotateCycleAngle2 = second;
    Drive(c.a[0], c.a[4], 0, K::Rotate, [&](CScriptObject& o) { o.StartRotateCycle(f, first, second); },
          [&](CScriptObject& o) { o.RequestRotateCycle(f, first, second); });
    return 0;
}

int32_t TurnObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t ax = DegreesToTurn(c.a[2]), ay = DegreesToTurn(c.a[3]);
    r->TurnX = ax;
    r->TurnY = ay;
    r->TurnSpeedX = r->TurnSpeedY = 0;
    Drive(c.a[0], c.a[4], c.a[5], K::Turn, [&](CScriptObject& o) { o.StartTurn(f, e, ax, ay); },
          [&](CScriptObject& o) { o.RequestTurn(f, e, ax, ay); });
    return 0;
}

int32_t TurnSpeedObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t sx = DegreeSpeedToTurn(c.a[2]), sy = DegreeSpeedToTurn(c.a[3]);
    r->TurnSpeedX = sx;
    r->TurnSpeedY = sy;
    Drive(c.a[0], c.a[4], c.a[5], K::TurnSpeed, [&](CScriptObject& o) { o.StartTurnSpeed(f, e, sx, sy); },
          [&](CScriptObject& o) { o.RequestTurnSpeed(f, e, sx, sy); });
    return 0;
}

int32_t TurnCycleObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]);
    const int32_t fromX = DegreesToTurn(c.a[2]), fromY = DegreesToTurn(c.a[3]);
    const int32_t toX = DegreesToTurn(c.a[4]), toY = DegreesToTurn(c.a[5]);
    r->TurnCycleFrames = f;
    r->TurnCycleFromX = fromX;
    r->TurnCycleFromY = fromY;
    r->TurnCycleToX = toX;
    r->TurnCycleToY = toY;
    Drive(c.a[0], c.a[6], 0, K::Turn, [&](CScriptObject& o) { o.StartTurnCycle(f, fromX, fromY, toX, toY); },
          [&](CScriptObject& o) { o.RequestTurnCycle(f, fromX, fromY, toX, toY); });
    return 0;
}

// A timed shake dies away, so its record keeps only the amplitude it ends
// at; an endless one keeps all three values.
int32_t ShakeObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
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
    Drive(c.a[0], c.a[5], c.a[6], K::Shake, [&](CScriptObject& o) { o.StartShake(f, flags, amplitude, period, 0); },
          [&](CScriptObject& o) { o.RequestShake(f, flags, amplitude, period); });
    return 0;
}

template <int32_t Axis>
int32_t RasterObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]), amp = c.a[2], step = c.a[3], speed = c.a[4];
    r->RasterAmplitude = amp;
    r->RasterLineStep = step;
    r->RasterPhaseSpeed = speed;
    r->Axis = Axis;
    Drive(c.a[0], c.a[5], c.a[6], K::Raster, [&](CScriptObject& o) { o.StartRaster(f, e, Axis, amp, step, speed); },
          [&](CScriptObject& o) { o.RequestRaster(f, e, Axis, amp, step, speed); });
    return 0;
}

template <int32_t Axis>
int32_t WaveObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]), amp = c.a[2], step = c.a[3], speed = c.a[4];
    r->WaveAmplitude = amp;
    r->WaveLineStep = step;
    r->WavePhaseSpeed = speed;
    r->Axis = Axis;
    Drive(c.a[0], c.a[5], c.a[6], K::Wave, [&](CScriptObject& o) { o.StartWave(f, e, Axis, amp, step, speed); },
          [&](CScriptObject& o) { o.RequestWave(f, e, Axis, amp, step, speed); });
    return 0;
}

template <int32_t Axis>
int32_t NoiseObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]), amp = c.a[2], probability = c.a[3];
    r->NoiseAmplitude = amp;
    r->NoiseProbability = probability;
    r->Axis = Axis;
    Drive(c.a[0], c.a[4], c.a[5], K::Noise, [&](CScriptObject& o) { o.StartNoise(f, e, Axis, amp, probability); },
          [&](CScriptObject& o) { o.RequestNoise(f, e, Axis, amp, probability); });
    return 0;
}

int32_t PinbokeObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t pattern = c.a[2], strength = PercentTo256(c.a[3]), spread = c.a[4], rings = c.a[5];
    r->PinbokePattern = pattern;
    r->PinbokeStrength = strength;
    r->PinbokeSpread = spread;
    r->PinbokeRings = rings;
    Drive(c.a[0], c.a[6], c.a[7], K::Pinboke,
          [&](CScriptObject& o) { o.StartPinboke(f, e, pattern, strength, spread, rings); },
          [&](CScriptObject& o) { o.RequestPinboke(f, e, pattern, strength, spread, rings); });
    return 0;
}

// The trailing copies: interval in frames, the lifetime and flags as given,
// the draw mode from its blend index and three levels in 256ths.
int32_t AfterimageObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t interval = ScriptFrames(c.a[2]), lifetime = c.a[3], flags = c.a[4], mode = BlendIndex(c.a[5]);
    const int32_t l1 = PercentTo256(c.a[6]), l2 = PercentTo256(c.a[7]), l3 = PercentTo256(c.a[8]);
    r->AfterimageInterval = interval;
    r->AfterimageMode = mode;
    r->AfterimageLevel1 = l1;
    r->AfterimageLifetime = lifetime;
    r->AfterimageFlags = flags;
    r->AfterimageLevel2 = l2;
    r->AfterimageLevel3 = l3;
    Drive(c.a[0], c.a[9], c.a[10], K::Afterimage,
          [&](CScriptObject& o) { o.StartAfterimage(f, e, interval, flags, lifetime, mode, l1, l2, l3); },
          [&](CScriptObject& o) { o.RequestAfterimage(f, e, interval, flags, lifetime, mode, l1, l2, l3); });
    return 0;
}

int32_t FadeObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]), mode = BlendIndex(c.a[2]);
    const int32_t alpha = PercentTo256(c.a[3]);
    r->FadeMode = mode;
    r->FadeAlpha = alpha;
    Drive(c.a[0], c.a[4], c.a[5], K::Fade, [&](CScriptObject& o) { o.StartFade(f, e, mode, alpha); },
          [&](CScriptObject& o) { o.RequestFade(f, e, mode, alpha); });
    return 0;
}

int32_t BlinkObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), l1 = PercentTo256(c.a[2]), l2 = PercentTo256(c.a[3]);
    r->BlinkFrames = f;
    r->BlinkLevel1 = l1;
    r->BlinkLevel2 = l2;
    Drive(c.a[0], c.a[4], 0, K::Fade, [&](CScriptObject& o) { o.StartBlink(f, l1, l2, 0); },
          [&](CScriptObject& o) { o.RequestBlink(f, l1, l2); });
    return 0;
}

// The record keeps the script's width and height; the channel takes the
// right and bottom edges.
int32_t ClipObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t left = c.a[2], top = c.a[3], w = c.a[4], h = c.a[5];
    r->ClipLeft = left;
    r->ClipTop = top;
    r->ClipWidth = w;
    r->ClipHeight = h;
    const int32_t right = Sum32(left, w), bottom = Sum32(top, h);
    Drive(c.a[0], c.a[6], c.a[7], K::Clip, [&](CScriptObject& o) { o.StartClip(f, e, 0, left, top, right, bottom); },
          [&](CScriptObject& o) { o.RequestClip(f, e, left, top, right, bottom); });
    return 0;
}

}  // namespace

void RegisterObjectMotionCommands(CommandTable& t) {
    Register(t, S::MoveObject, &MoveObject);
    Register(t, S::MoveSpeedObject, &MoveSpeedObject);
    Register(t, S::MoveVectorObject, &MoveVectorObject);
    Register(t, S::ViewObject, &ViewObject);
    Register(t, S::ZoomObject, &ZoomObject);
    Register(t, S::ZoomCycleObject, &ZoomCycleObject);
    Register(t, S::RotateObject, &RotateObject);
    Register(t, S::RotateSpeedObject, &RotateSpeedObject);
    Register(t, S::RotateCycleObject, &RotateCycleObject);
    Register(t, S::TurnObject, &TurnObject);
    Register(t, S::TurnSpeedObject, &TurnSpeedObject);
    Register(t, S::TurnCycleObject, &TurnCycleObject);
    Register(t, S::ShakeObject, &ShakeObject);
    Register(t, S::RasterXObject, &RasterObject<0>);
    Register(t, S::RasterYObject, &RasterObject<1>);
    Register(t, S::WaveXObject, &WaveObject<0>);
    Register(t, S::WaveYObject, &WaveObject<1>);
    Register(t, S::NoiseXObject, &NoiseObject<0>);
    Register(t, S::NoiseYObject, &NoiseObject<1>);
    Register(t, S::PinbokeObject, &PinbokeObject);
    Register(t, S::AfterimageObject, &AfterimageObject);
    Register(t, S::FadeObject, &FadeObject);
    Register(t, S::BlinkObject, &BlinkObject);
    Register(t, S::ClipObject, &ClipObject);
}
