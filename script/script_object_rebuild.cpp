// A script object made again from its record: the object the record names,
// with every channel finished at the target the commands last gave it.
#include "core/script_units.h"
#include "scene/script_object.h"
#include "script/game_state.h"
#include "script/scene_rebuild.h"
#include "script/script_object_builder.h"

namespace {

// The channels in the order in which their starts do not undo each other:
// a move stops the speeds, the speeds finish the move; a rotation or turn
// stops its speed and cycle, and the cycles start from the angle shown.
void FinishChannels(CScriptObject& o, const ScriptObjectRecord& r) {
    o.StartMove(0, 0, r.X, r.Y);
    if (r.MoveSpeedX != 0 || r.MoveSpeedY != 0) o.StartMoveSpeed(0, 0, r.MoveSpeedX, r.MoveSpeedY);
    if (r.MoveVectorSpeed != 0) o.StartMoveVector(0, 0, r.MoveVectorSpeed, r.MoveVectorDirection);
    o.StartView(0, 0, r.ViewDepth);
    o.StartZoom(0, 0, r.ZoomX, r.ZoomY);
    o.StartRotate(0, 0, r.Angle);
    if (r.RotateSpeed != 0) o.StartRotateSpeed(0, 0, r.RotateSpeed);
    o.StartTurn(0, 0, r.TurnX, r.TurnY);
    if (r.TurnSpeedX != 0 || r.TurnSpeedY != 0) o.StartTurnSpeed(0, 0, r.TurnSpeedX, r.TurnSpeedY);
    // Only an endless shake keeps an amplitude in the record.
    if (r.ShakeAmplitude != 0) o.StartShake(0, r.ShakeFlags, r.ShakeAmplitude, r.ShakePeriod, 0);
    o.StartRaster(0, 0, r.Axis, r.RasterAmplitude, r.RasterLineStep, r.RasterPhaseSpeed);
    o.StartWave(0, 0, r.Axis, r.WaveAmplitude, r.WaveLineStep, r.WavePhaseSpeed);
    o.StartNoise(0, 0, r.Axis, r.NoiseAmplitude, r.NoiseProbability);
    o.StartPinboke(0, 0, r.PinbokePattern, r.PinbokeStrength, r.PinbokeSpread, r.PinbokeRings);
    o.StartAfterimage(0, 0, r.AfterimageInterval, r.AfterimageFlags, r.AfterimageLifetime, r.AfterimageMode,
                      r.AfterimageLevel1, r.AfterimageLevel2, r.AfterimageLevel3);
    o.StartFade(0, 0, r.FadeMode, r.FadeAlpha);
    o.StartClip(0, 0, 0, r.ClipLeft, r.ClipTop, Sum32(r.ClipLeft, r.ClipWidth), Sum32(r.ClipTop, r.ClipHeight));
}

void RestoreProperties(CScriptObject& o, const ScriptObjectRecord& r) {
    o.zoomCentreX = ResolveCentre(r.ZoomCentreX, o.GetWidth());
    o.zoomCentreY = ResolveCentre(r.ZoomCentreY, o.GetHeight());
    o.rotateCentreX = ResolveCentre(r.RotateCentreX, o.GetWidth());
    o.rotateCentreY = ResolveCentre(r.RotateCentreY, o.GetHeight());
    o.SetParallax(r.ParallaxDenominatorX, r.ParallaxDenominatorY, r.ParallaxNumeratorX, r.ParallaxNumeratorY);
    // The music starts again with the scene, so the object follows it again.
    o.SetScrollLink(r.MusicLinkStart, r.MusicLinkEnd, r.MusicLinkOffsetX, r.MusicLinkOffsetY);
    o.tileX = r.TileX;
    o.tileY = r.TileY;
    o.selectable = r.IsButton;
    o.pixelHit = r.ExactHit;
    if (r.InputEnabled) {
        o.EnableInput();
    } else {
        o.DisableInput();
    }
    o.faceMotion = r.AutoRotate;
    o.frozen = r.Paused;
}

void RestartCycles(CScriptObject& o, const ScriptObjectRecord& r) {
    if (r.BlinkFrames > 0) o.StartBlink(r.BlinkFrames, r.BlinkLevel1, r.BlinkLevel2, 0);
    if (r.ZoomCycleFrames > 0) {
        o.StartZoomCycle(r.ZoomCycleFrames, r.ZoomCycleFromX, r.ZoomCycleToX, r.ZoomCycleFromY, r.ZoomCycleToY);
    }
    if (r.RotateCycleFrames > 0) o.StartRotateCycle(r.RotateCycleFrames, r.RotateCycleAngle1, r.RotateCycleAngle2);
    if (r.TurnCycleFrames > 0) {
        o.StartTurnCycle(r.TurnCycleFrames, r.TurnCycleFromX, r.TurnCycleFromY, r.TurnCycleToX, r.TurnCycleToY);
    }
}

}  // namespace

CScriptObject* RebuildScriptObject(int32_t n) {
    CScriptObject* o = BuildScriptObject(n);
    if (!o || o->IsDead()) return nullptr;
    const ScriptObjectRecord& r = g_gameState.ScriptObjects[n];
    FinishChannels(*o, r);
    RestoreProperties(*o, r);
    RestartCycles(*o, r);
    return o;
}
