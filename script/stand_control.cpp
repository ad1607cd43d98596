/*
 * Builds stands, answers waits about them and changes their pictures, all by slot number. The
 * records in g_gameState.Stands say what each slot should show, and StandHandles lead to the live
 * objects. CreateStand joins the two, and RebuildStand goes through it before it puts the recorded
 * channels back. During a quick skip a record can be in use without a live stand, which is why
 * EnsureStand builds one on demand.
 */
#include "script/stand_control.h"

#include <algorithm>

#include "app/main.h"
#include "core/definition_tables.h"
#include "core/setting_id.h"
#include "core/time_word.h"
#include "core/user_settings.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/stand.h"
#include "script/game_state.h"
#include "script/stand_record.h"
#include "script/wait_state.h"

// A speed setting of 16 leaves the count as it is, 0 doubles it and 32 makes it 0. At 24, 12
// frames become (32 - 24) * 12 / 16 = 6. The product is taken in 64 bits so that a large count
// cannot overflow before the clamp.
int32_t ScaleStandFrames(int32_t frames) {
    if (g_gameState.FixedEffectSpeed != 0) return frames;
    const int64_t scaled = (32 - int64_t{g_settings[SettingId::EffectSpeed]}) * frames / 16;
    // A speed setting from a damaged settings file must not make a negative
    // or endless ramp.
    return static_cast<int32_t>(std::clamp<int64_t>(scaled, 0, INT32_MAX));
}

int32_t StandFrames(int32_t time) { return ScaleStandFrames(ScriptFrames(time)); }

namespace {

// Gone is true without a test because the caller passes only live stands. An unknown kind gives
// false, so such a wait ends at once.
bool ChannelRuns(CStand& s, int32_t kind) {
    switch (static_cast<StandWaitKind>(kind)) {
        case StandWaitKind::Action: return s.IsActionRunning();
        case StandWaitKind::Move: return s.IsMoveRunning();
        case StandWaitKind::View: return s.IsViewRunning();
        case StandWaitKind::Zoom: return s.IsZoomRunning();
        case StandWaitKind::Rotate: return s.IsRotateRunning();
        case StandWaitKind::RotateSpeed: return s.IsRotateSpeedRunning();
        case StandWaitKind::Turn: return s.IsTurnRunning();
        case StandWaitKind::TurnSpeed: return s.IsTurnSpeedRunning();
        case StandWaitKind::Shake: return s.IsShakeRunning();
        case StandWaitKind::Raster: return s.IsRasterRunning();
        case StandWaitKind::Wave: return s.IsWaveRunning();
        case StandWaitKind::Noise: return s.IsNoiseRunning();
        case StandWaitKind::Pinboke: return s.IsPinbokeRunning();
        case StandWaitKind::Afterimage: return s.IsAfterimageRunning();
        case StandWaitKind::Fade: return s.IsFadeRunning();
        case StandWaitKind::Gone: return true;
        default: return false;
    }
}

}  // namespace

// A negative slot asks about all slots, and one running stand is enough to keep the wait going.
// Slots without a live stand are passed over.
bool StandWaitGoesOn(int32_t slot, int32_t kind) {
    if (slot >= kStandSlots) return false;
    const int32_t first = slot < 0 ? 0 : slot, last = slot < 0 ? kStandSlots - 1 : slot;
    for (int32_t n = first; n <= last; ++n) {
        if (CStand* s = LiveStand(n); s && ChannelRuns(*s, kind)) return true;
    }
    return false;
}

bool IsLeavingPosition(int32_t slot) {
    return slot >= 0 && static_cast<size_t>(slot) < StandPositionTable.size() &&
           StandPositionTable[static_cast<size_t>(slot)].flag != 0;
}

// The caller has to deal with a stand already in the slot first, as ChangeStandExpression does by
// killing it. When the object manager does not take the new stand, the handle is emptied so that
// the slot does not lead to it.
CStand* CreateStand(int32_t slot, int32_t image, int32_t offsetX, int32_t offsetY, int32_t viewDepth,
                    int32_t slideKind, int32_t frames, int32_t colourEffect, const int32_t (&values)[3]) {
    if (slot < 0 || slot >= kStandSlots || !g_pObjectManager) return nullptr;
    auto* stand = new CStand(image, slot, offsetX, offsetY, viewDepth, slideKind, frames, colourEffect, values[0],
                             values[1], values[2]);
    if (!g_pObjectManager->Add(stand)) {
        StandHandles[slot].Reset();
        return nullptr;
    }
    StandHandles[slot] = stand;
    return stand;
}

// The position goes in through CreateStand, with no slide and no frames, so no move is started
// afterwards. A negative image marks a free record.
CStand* RebuildStand(int32_t slot) {
    if (slot < 0 || slot >= kStandSlots) return nullptr;
    const StandRecord& r = g_gameState.Stands[slot];
    if (r.Image < 0) return nullptr;
    CStand* s = CreateStand(slot, r.Image, r.X, r.Y, r.ViewDepth, 0, 0, r.ColourEffect, r.EffectValues);
    if (!s) return nullptr;
    s->StartFade(0, 0, r.FadeMode, r.FadeAlpha);
    s->StartZoom(0, 0, r.ZoomX, r.ZoomY);
    // The angle is set before its speed and the cycles come last, the same order as in
    // FinishChannels, where a rotation or turn stops its speed and cycle.
    s->StartRotate(0, 0, r.Angle);
    s->StartRotateSpeed(0, 0, r.RotateSpeed);
    s->StartTurn(0, 0, r.TurnX, r.TurnY);
    s->StartTurnSpeed(0, 0, r.TurnSpeedX, r.TurnSpeedY);
    // A timed shake has died away; only an endless one is still there.
    if (r.ShakeAmplitude != 0) s->StartShake(0, r.ShakeFlags, r.ShakeAmplitude, std::max(r.ShakePeriod, 1), 0);
    s->StartRaster(0, 0, r.Axis, r.RasterAmplitude, r.RasterLineStep, r.RasterPhaseSpeed);
    s->StartWave(0, 0, r.Axis, r.WaveAmplitude, r.WaveLineStep, r.WavePhaseSpeed);
    s->StartNoise(0, 0, r.Axis, r.NoiseAmplitude, r.NoiseProbability);
    s->StartPinboke(0, 0, r.PinbokePattern, r.PinbokeStrength, r.PinbokeSpread, r.PinbokeRings);
    // An interval of 0 means no afterimage, and the other afterimage fields are then not read.
    if (r.AfterimageInterval > 0) {
        s->StartAfterimage(0, 0, r.AfterimageInterval, r.AfterimageFlags, r.AfterimageLifetime, r.AfterimageMode,
                           r.AfterimageLevel1, r.AfterimageLevel2, r.AfterimageLevel3);
    }
    if (r.BlinkFrames > 0) s->StartBlink(r.BlinkFrames, r.BlinkLevel1, r.BlinkLevel2, 0);
    if (r.ZoomCycleFrames > 0) {
        s->StartZoomCycle(r.ZoomCycleFrames, r.ZoomCycleFromX, r.ZoomCycleToX, r.ZoomCycleFromY, r.ZoomCycleToY);
    }
    if (r.RotateCycleFrames > 0) s->StartRotateCycle(r.RotateCycleFrames, r.RotateCycleAngle1, r.RotateCycleAngle2);
    if (r.TurnCycleFrames > 0) {
        s->StartTurnCycle(r.TurnCycleFrames, r.TurnCycleFromX, r.TurnCycleFromY, r.TurnCycleToX, r.TurnCycleToY);
    }
    return s;
}

void RebuildStands() {
    for (int32_t slot = 0; slot < kStandSlots; ++slot) RebuildStand(slot);
}

// Null also comes back when a live stand already exists or no quick skip is active, so it does not
// mean that the slot is empty. Look up the live stand first.
CStand* EnsureStand(int32_t slot) {
    if (!QuickSkipActive || LiveStand(slot)) return nullptr;
    return RebuildStand(slot);
}

void ChangeStandExpression(int32_t slot, int32_t picture) {
    if (slot < 0 || slot >= kStandSlots) return;
    // The record is written before the live stand is looked up, so the new picture is kept even
    // when nothing is on screen and a later rebuild shows it.
    g_gameState.Stands[slot].Image = picture;
    CStand* live = LiveStand(slot);
    if (!live) return;
    if (CObject* transition = TransitionHandle.Get()) transition->Kill();
    // Without a main object, or once the tone fade is done, the old stand is killed and a plain
    // one takes its slot, with no dissolve.
    if (!g_pMain || g_pMain->IsToneFadeDone()) {
        live->Kill();
        static constexpr int32_t kPlain[3] = {100, 100, 100};
        CreateStand(slot, picture, 0, 0, 256, 0, 0, 0, kPlain);
        return;
    }
    // The dissolve takes 12 frames at speed setting 16 or when the game fixes the speed, and 24 at
    // setting 0.
    live->ChangeImage(ScaleStandFrames(12), picture);
}
