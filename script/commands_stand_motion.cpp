// The standing characters' animated channels and their waits, the bodies
// they share with the script objects (script/channel_commands.h): a ramp's
// time is scaled by the player's effect speed, and the script waits for a
// stand through the stand wait.
#include "scene/scene_handles.h"
#include "scene/stand.h"
#include "script/channel_commands.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "script/main_wait.h"
#include "script/stand_control.h"

namespace {

using S = ScriptCommand;
using K = ObjectWaitKind;

// The stand wait names the same channels by its own numbers.
StandWaitKind StandKindOf(K kind) {
    // Mapped name by name instead of cast, since equal names need not have equal values in the two
    // enums.
    switch (kind) {
        case K::Move: return StandWaitKind::Move;
        case K::View: return StandWaitKind::View;
        case K::Zoom: return StandWaitKind::Zoom;
        case K::Rotate: return StandWaitKind::Rotate;
        case K::RotateSpeed: return StandWaitKind::RotateSpeed;
        case K::Turn: return StandWaitKind::Turn;
        case K::TurnSpeed: return StandWaitKind::TurnSpeed;
        case K::Shake: return StandWaitKind::Shake;
        case K::Raster: return StandWaitKind::Raster;
        case K::Wave: return StandWaitKind::Wave;
        case K::Noise: return StandWaitKind::Noise;
        case K::Pinboke: return StandWaitKind::Pinboke;
        case K::Afterimage: return StandWaitKind::Afterimage;
        case K::Fade: return StandWaitKind::Fade;
        // Takes K::Action and also any kind without a case above. A kind added to ObjectWaitKind
        // therefore falls through to the wait for the whole action unless it gets its own line
        // here.
        default: return StandWaitKind::Action;
    }
}

// The policy type that the channel_commands templates take as F. It tells them where a stand's
// record and live object are, how to turn a time into frames, and which wait to set, so the
// channel bodies hold no stand-specific code.
struct StandChannels {
    using Record = StandRecord;
    using Live = CStand;
    static constexpr int32_t kCount = kStandSlots;
    // Indexes without a check, so n must already lie between 0 and kCount - 1.
    static Record& RecordAt(int32_t n) { return g_gameState.Stands[n]; }
    // Null when the slot has no live stand, which is normal for a slot that exists only as its
    // record.
    static Live* LiveOf(int32_t n) { return LiveStand(n); }
    static int32_t Frames(int32_t time) { return StandFrames(time); }
    static constexpr WaitState kWait = WaitState::Stand;
    // WaitState::Stand is set with a StandWaitKind, as the stand commands do for their own waits,
    // so an object kind has to pass through this conversion first.
    static StandWaitKind WaitKindOf(K kind) { return StandKindOf(kind); }
};

using F = StandChannels;
using namespace channel_commands;

}  // namespace

// Each line instantiates a shared body for stands. The cycle and blink commands have no wait of
// their own in this table.
void RegisterStandMotionCommands(CommandTable& t) {
    Register(t, S::ViewStand, &View<F>);
    Register(t, S::ZoomStand, &Zoom<F>);
    Register(t, S::ZoomCycleStand, &ZoomCycle<F>);
    Register(t, S::RotateStand, &Rotate<F>);
    Register(t, S::RotateSpeedStand, &RotateSpeed<F>);
    Register(t, S::RotateCycleStand, &RotateCycle<F>);
    Register(t, S::TurnStand, &Turn<F>);
    Register(t, S::TurnSpeedStand, &TurnSpeed<F>);
    Register(t, S::TurnCycleStand, &TurnCycle<F>);
    Register(t, S::ShakeStandEx, &Shake<F>);
    // The second template argument picks the axis: 0 for the X command and 1 for the Y command,
    // here and for wave and noise.
    Register(t, S::RasterXStand, &Raster<F, 0>);
    Register(t, S::RasterYStand, &Raster<F, 1>);
    Register(t, S::WaveXStand, &Wave<F, 0>);
    Register(t, S::WaveYStand, &Wave<F, 1>);
    Register(t, S::NoiseXStand, &Noise<F, 0>);
    Register(t, S::NoiseYStand, &Noise<F, 1>);
    Register(t, S::PinbokeStand, &Pinboke<F>);
    Register(t, S::AfterimageStand, &Afterimage<F>);
    Register(t, S::FadeStand, &Fade<F>);
    Register(t, S::BlinkStand, &Blink<F>);
    // Each wait names its channel twice, once as a kind and once as a queue method. No type ties
    // the two together, so a mismatched pair would still compile; change both at once. This one,
    // for the whole action, pairs with QueueWaitAll.
    Register(t, S::WaitStand, &Wait<F, K::Action, &CActionObject::QueueWaitAll>);
    // The move itself is started by MoveStand or SwapStand, which are registered with the other
    // stand commands.
    Register(t, S::WaitMoveStand, &Wait<F, K::Move, &CActionObject::QueueWaitMove>);
    Register(t, S::WaitZoomStand, &Wait<F, K::Zoom, &CActionObject::QueueWaitZoom>);
    Register(t, S::WaitViewStand, &Wait<F, K::View, &CActionObject::QueueWaitView>);
    Register(t, S::WaitRotateStand, &Wait<F, K::Rotate, &CActionObject::QueueWaitRotate>);
    Register(t, S::WaitRotateSpeedStand, &Wait<F, K::RotateSpeed, &CActionObject::QueueWaitRotateSpeed>);
    Register(t, S::WaitTurnStand, &Wait<F, K::Turn, &CActionObject::QueueWaitTurn>);
    Register(t, S::WaitTurnSpeedStand, &Wait<F, K::TurnSpeed, &CActionObject::QueueWaitTurnSpeed>);
    Register(t, S::WaitShakeStand, &Wait<F, K::Shake, &CActionObject::QueueWaitShake>);
    // One wait stands for both axes: raster, wave and noise each have an X and a Y command but a
    // single kind.
    Register(t, S::WaitRasterStand, &Wait<F, K::Raster, &CActionObject::QueueWaitRaster>);
    Register(t, S::WaitWaveStand, &Wait<F, K::Wave, &CActionObject::QueueWaitWave>);
    Register(t, S::WaitNoiseStand, &Wait<F, K::Noise, &CActionObject::QueueWaitNoise>);
    Register(t, S::WaitPinbokeStand, &Wait<F, K::Pinboke, &CActionObject::QueueWaitPinboke>);
    Register(t, S::WaitAfterimageStand, &Wait<F, K::Afterimage, &CActionObject::QueueWaitAfterimage>);
    Register(t, S::WaitFadeStand, &Wait<F, K::Fade, &CActionObject::QueueWaitFade>);
}
