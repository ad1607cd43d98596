// The animated channels of the script objects: each command writes its
// record, then starts or queues the channel of the live object, then may
// wait for it. The channels that stands have too are the shared bodies of
// script/channel_commands.h.
#include <algorithm>

#include "core/script_units.h"
#include "core/time_word.h"
#include "scene/script_object.h"
#include "script/channel_commands.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "script/object_channels.h"
#include "script/main_wait.h"
#include "script/script_object_builder.h"
#include "script/wait_state.h"

namespace {

using S = ScriptCommand;
using K = ObjectWaitKind;

using F = ScriptObjectChannels;
using channel_commands::Drive;

// Returns null when the command has no record to write, so the handlers below test it before they
// convert an argument or reach the live object.
ScriptObjectRecord* Record(const CommandCall& c) { return channel_commands::Record<F>(c); }

int32_t MoveObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    // One script argument, c.a[1], holds both the length and the easing of the move, so it is read
    // twice.
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]), x = c.a[2], y = c.a[3];
    // The record takes the destination at once, not when the move ends. GetObjectPosX therefore
    // returns the target while GetObjectX asks the live object where it is now.
    r->X = x;
    r->Y = y;
    // A move to a point replaces steady motion. Without these lines the record would keep a speed
    // from an earlier MoveSpeedObject or MoveVectorObject beside the new target.
    r->MoveSpeedX = r->MoveSpeedY = 0;
    r->MoveVectorSpeed = 0;
    // Both callbacks carry the same values, so starting and queueing lead to the same target. They
    // capture locals by reference and may run only until this handler returns.
    Drive<F>(c.a[0], c.a[4], c.a[5], K::Move, [&](CScriptObject& o) { o.StartMove(f, e, x, y); },
          [&](CScriptObject& o) { o.RequestMove(f, e, x, y); });
    return 0;
}

int32_t MoveSpeedObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]);
    // Record and channel both get the converted speeds, so code that reads the record must not
    // convert them again.
    const int32_t sx = PercentTo256(c.a[2]), sy = PercentTo256(c.a[3]);
    r->MoveSpeedX = sx;
    r->MoveSpeedY = sy;
    Drive<F>(c.a[0], c.a[4], c.a[5], K::MoveSpeed, [&](CScriptObject& o) { o.StartMoveSpeed(f, e, sx, sy); },
          [&](CScriptObject& o) { o.RequestMoveSpeed(f, e, sx, sy); });
    return 0;
}

int32_t MoveVectorObject(const CommandCall& c) {
    ScriptObjectRecord* r = Record(c);
    if (!r) return 0;
    const int32_t f = ScriptFrames(c.a[1]), e = TimeEasing(c.a[1]);
    const int32_t speed = PercentTo256(c.a[2]), direction = DegreesToTurn(c.a[3]);
    // Speed and direction have their own fields, apart from MoveSpeedX and MoveSpeedY. MoveObject
    // clears this speed but leaves the direction.
    r->MoveVectorSpeed = speed;
    r->MoveVectorDirection = direction;
    Drive<F>(c.a[0], c.a[4], c.a[5], K::MoveVector, [&](CScriptObject& o) { o.StartMoveVector(f, e, speed, direction); },
          [&](CScriptObject& o) { o.RequestMoveVector(f, e, speed, direction); });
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
    // With left 40 and width 200 the right edge is 240.
    const int32_t right = Sum32(left, w), bottom = Sum32(top, h);
    // The rectangle uses four arguments, so the last two for Drive sit at 6 and 7, not at 4 and 5
    // as in the moves. StartClip also takes a 0 after the easing, which RequestClip does not have.
    Drive<F>(c.a[0], c.a[6], c.a[7], K::Clip, [&](CScriptObject& o) { o.StartClip(f, e, 0, left, top, right, bottom); },
          [&](CScriptObject& o) { o.RequestClip(f, e, left, top, right, bottom); });
    return 0;
}

}  // namespace

// Binds the four handlers above and, for the other channels, shared templates instantiated with
// the script object traits F.
void RegisterObjectMotionCommands(CommandTable& t) {
    Register(t, S::MoveObject, &MoveObject);
    Register(t, S::MoveSpeedObject, &MoveSpeedObject);
    Register(t, S::MoveVectorObject, &MoveVectorObject);
    Register(t, S::ViewObject, &channel_commands::View<F>);
    Register(t, S::ZoomObject, &channel_commands::Zoom<F>);
    Register(t, S::ZoomCycleObject, &channel_commands::ZoomCycle<F>);
    Register(t, S::RotateObject, &channel_commands::Rotate<F>);
    Register(t, S::RotateSpeedObject, &channel_commands::RotateSpeed<F>);
    Register(t, S::RotateCycleObject, &channel_commands::RotateCycle<F>);
    Register(t, S::TurnObject, &channel_commands::Turn<F>);
    Register(t, S::TurnSpeedObject, &channel_commands::TurnSpeed<F>);
    Register(t, S::TurnCycleObject, &channel_commands::TurnCycle<F>);
    Register(t, S::ShakeObject, &channel_commands::Shake<F>);
    // The second template argument picks the axis, 0 for X and 1 for Y, for raster, wave and noise
    // alike. It must match the letter in the command's name.
    Register(t, S::RasterXObject, &channel_commands::Raster<F, 0>);
    Register(t, S::RasterYObject, &channel_commands::Raster<F, 1>);
    Register(t, S::WaveXObject, &channel_commands::Wave<F, 0>);
    Register(t, S::WaveYObject, &channel_commands::Wave<F, 1>);
    Register(t, S::NoiseXObject, &channel_commands::Noise<F, 0>);
    Register(t, S::NoiseYObject, &channel_commands::Noise<F, 1>);
    Register(t, S::PinbokeObject, &channel_commands::Pinboke<F>);
    Register(t, S::AfterimageObject, &channel_commands::Afterimage<F>);
    Register(t, S::FadeObject, &channel_commands::Fade<F>);
    Register(t, S::BlinkObject, &channel_commands::Blink<F>);
    Register(t, S::ClipObject, &ClipObject);
}
