/*
 * Starts, records and restores the screen effects. Each setter first writes its targets to the
 * record in g_gameState, then, unless a quick skip is active, ramps the live counters from their
 * present values to those targets. RestoreScreenEffects goes the other way and sets the live state
 * from a record, with every counter already finished. ShowVisual replaces the event picture and
 * puts the view at the game's preset. The counters set going here are the groups that
 * UpdateScreenEffects steps.
 */
#include <initializer_list>

#include "app/main.h"
#include "core/game_definition.h"
#include "core/script_units.h"
#include "core/time_word.h"
#include "script/game_state.h"
#include "scene/object_manager.h"
#include "scene/scene_handles.h"
#include "scene/visual.h"

namespace {

// The counter from where it is now to the target over the time word's
// frames, with its easing.
void Ramp(CCounter& c, int32_t t, int32_t target) {
    const int32_t n = ScriptFrames(t);
    // Starting from the present value lets a new change take over from an unfinished one without a
    // jump.
    const int32_t from = c.GetValue();
    // Bit 0x10000 is tested first, so it wins if both easing bits are set.
    if (t & 0x10000) {
        c.InitAccelerate(n, from, target);
    } else if (t & 0x20000) {
        c.InitDecelerate(n, from, target);
    } else {
        c.Init(n, from, target);
    }
}

// Used by the setters of the view: scroll, turn, rotation, zoom and camera. UpdateScreenEffects
// does not reach those groups while a transition runs, so at the top skip level they are brought
// to their targets here, at once.
void FinishAtTopSkip(std::initializer_list<CCounter*> counters) {
    if (SkipLevel < kMaxSkipLevel) return;
    for (CCounter* c : counters) c->Finish();
}

// Returns a reference into the live game state, so an assignment through it changes the state
// itself. Targets are recorded, not values on the way, so a restore lands where a ramp would have
// ended.
ScreenEffectState& Record() { return g_gameState.ScreenEffectState; }

// The trail shift is recorded in its own scale (x 256 / 100, truncated).
// That scale is more than one step per unit, so every recorded value comes
// from at most one shift and the restore finds it again exactly.
int32_t RecordedTrailShift(int32_t shift) { return static_cast<int32_t>(int64_t{shift} * 256 / 100); }
int32_t TrailShiftFromRecord(int32_t recorded) {
    const int64_t r = recorded;
    // Adding 255 rounds up, which undoes the truncation: a shift of 5 is recorded as 12, and (1200
    // + 255) / 256 gives 5 again. The sign is set aside first, because the recording truncates
    // towards zero on both sides.
    const int64_t magnitude = ((r < 0 ? -r : r) * 100 + 255) / 256;
    return static_cast<int32_t>(r < 0 ? -magnitude : magnitude);
}

}  // namespace

// The record is written before the quick skip test, so the colour is kept for a restore even when
// the live counters stay as they are. The other setters keep this order too.
void CMain::SetBackColour(int32_t t, int32_t red, int32_t green, int32_t blue) {
    Record().BackRed = red;
    Record().BackGreen = green;
    Record().BackBlue = blue;
    if (QuickSkipActive) return;
    Ramp(BackColour[0], t, red);
    Ramp(BackColour[1], t, green);
    Ramp(BackColour[2], t, blue);
}

void CMain::SetScreenClip(int32_t t, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Record().ClipLeft = left;
    Record().ClipTop = top;
    Record().ClipRight = right;
    Record().ClipBottom = bottom;
    if (QuickSkipActive) return;
    // All four edges get the same time word, because StepEffectGroup stops the whole group as soon
    // as the first edge has ended.
    Ramp(ScreenClip[0], t, left);
    Ramp(ScreenClip[1], t, top);
    Ramp(ScreenClip[2], t, right);
    Ramp(ScreenClip[3], t, bottom);
}

void CMain::SetScreenMosaic(int32_t t, int32_t level) {
    Record().Mosaic = level;
    if (QuickSkipActive) return;
    Ramp(ScreenMosaic, t, level);
}

void CMain::SetScreenScroll(int32_t t, int32_t x, int32_t y) {
    Record().ScrollX = x;
    Record().ScrollY = y;
    if (QuickSkipActive) return;
    Ramp(ScreenScroll[0], t, x);
    Ramp(ScreenScroll[1], t, y);
    FinishAtTopSkip({&ScreenScroll[0], &ScreenScroll[1]});
}

// The time word is the third parameter here; frames sets the length of the trail, and so its
// opacity: 0 gives 256, 3 gives 64, and from 256 on the result is 0.
void CMain::SetScreenTrail(int32_t frames, int32_t angle, int32_t t, int32_t shift, int32_t zoomOut) {
    // Wide, so that the longest trail a script can ask for gives 0, not an
    // overflow.
    const int32_t opacity = frames <= 0 ? 256 : static_cast<int32_t>(256 / (int64_t{frames} + 1));
    const int32_t turn = DegreesToTurn(angle);
    Record().TrailOpacity = opacity;
    // Only the record holds the scaled shift. The live counter below takes the script's own value,
    // so RestoreScreenEffects has to convert back.
    Record().TrailShift = RecordedTrailShift(shift);
    Record().TrailAngle = turn;
    Record().TrailZoom = zoomOut;
    if (QuickSkipActive) return;
    // The angle has no counter and changes at once, while the other three values move over the
    // time t.
    ScreenTrail.angle = turn;
    Ramp(ScreenTrail.opacity, t, opacity);
    Ramp(ScreenTrail.zoomOut, t, zoomOut);
    Ramp(ScreenTrail.shift, t, shift);
}

// The angles are stored as they come, unlike the one in SetScreenTrail, which is converted from
// degrees. ShowVisual puts DegreesToTurn results into these same counters, so both must use that
// unit.
void CMain::SetScreenTurn(int32_t t, int32_t angle1, int32_t angle2) {
    Record().TurnAngle1 = angle1;
    Record().TurnAngle2 = angle2;
    if (QuickSkipActive) return;
    Ramp(ScreenTurn[0], t, angle1);
    Ramp(ScreenTurn[1], t, angle2);
    FinishAtTopSkip({&ScreenTurn[0], &ScreenTurn[1]});
}

void CMain::SetScreenRotate(int32_t t, int32_t angle) {
    Record().Rotation = angle;
    if (QuickSkipActive) return;
    Ramp(ScreenRotate, t, angle);
    FinishAtTopSkip({&ScreenRotate});
}

void CMain::SetScreenZoom(int32_t t, int32_t zoomX, int32_t zoomY, int32_t centreX, int32_t centreY) {
    Record().ScreenZoomX = zoomX;
    Record().ScreenZoomY = zoomY;
    Record().ZoomCentreX = centreX;
    Record().ZoomCentreY = centreY;
    if (QuickSkipActive) return;
    // The zoom and its centre form one group led by ScreenZoom[0], so they share one time and
    // arrive together.
    Ramp(ScreenZoom[0], t, zoomX);
    Ramp(ScreenZoom[1], t, zoomY);
    Ramp(ScreenZoomCentre[0], t, centreX);
    Ramp(ScreenZoomCentre[1], t, centreY);
    FinishAtTopSkip({&ScreenZoom[0], &ScreenZoom[1], &ScreenZoomCentre[0], &ScreenZoomCentre[1]});
}

void CMain::SetCameraPosition(int32_t t, int32_t x, int32_t y) {
    Record().CameraX = x;
    Record().CameraY = y;
    if (QuickSkipActive) return;
    Ramp(CameraPosition[0], t, x);
    Ramp(CameraPosition[1], t, y);
    FinishAtTopSkip({&CameraPosition[0], &CameraPosition[1]});
}

void CMain::SetCameraZoom(int32_t t, int32_t zoom) {
    Record().CameraZoom = zoom;
    if (QuickSkipActive) return;
    Ramp(CameraZoom, t, zoom);
    FinishAtTopSkip({&CameraZoom});
}

void CMain::SetScreenPinboke(int32_t t, int32_t pattern, int32_t strength, int32_t spread, int32_t rings) {
    // Raised before it is recorded, so the record and the live counter both hold at least 1.
    if (rings < 1) rings = 1;
    Record().PinbokePattern = pattern;
    Record().PinbokeStrength = strength;
    Record().PinbokeSpread = spread;
    Record().PinbokeRings = rings;
    if (QuickSkipActive) return;
    // The pattern switches at once; only the three amounts are ramped.
    ScreenPinboke.pattern = pattern;
    Ramp(ScreenPinboke.strength, t, strength);
    Ramp(ScreenPinboke.spread, t, spread);
    Ramp(ScreenPinboke.rings, t, rings);
}

void CMain::SetScreenNoiseX(int32_t t, int32_t amplitude, int32_t probability) {
    Record().NoiseXAmplitude = amplitude;
    Record().NoiseXProbability = probability;
    if (QuickSkipActive) return;
    Ramp(ScreenNoiseX.amplitude, t, amplitude);
    Ramp(ScreenNoiseX.probability, t, probability);
}

void CMain::SetScreenNoiseY(int32_t t, int32_t amplitude, int32_t probability) {
    Record().NoiseYAmplitude = amplitude;
    Record().NoiseYProbability = probability;
    if (QuickSkipActive) return;
    Ramp(ScreenNoiseY.amplitude, t, amplitude);
    Ramp(ScreenNoiseY.probability, t, probability);
}

namespace {

// The record pointer stands for three neighbouring fields: amplitude, line step and phase speed.
// The callers pass the address of the amplitude, so these fields must stay adjacent and in this
// order in ScreenEffectState; RestoreScreenEffects reads them the same way.
void SetRaster(RasterParameters& r, int32_t* record, int32_t t, int32_t amplitude, int32_t lineStep,
               int32_t phaseSpeed) {
    record[0] = amplitude;
    record[1] = lineStep;
    record[2] = phaseSpeed;
    if (QuickSkipActive) return;
    // The line step changes at once. The phase is left alone, so a pattern already moving goes on
    // from where it is.
    r.lineStep = lineStep;
    Ramp(r.amplitude, t, amplitude);
    Ramp(r.phaseSpeed, t, phaseSpeed);
}

}  // namespace

void CMain::SetScreenRasterX(int32_t t, int32_t amplitude, int32_t lineStep, int32_t phaseSpeed) {
    SetRaster(ScreenRasterX, &Record().RasterXAmplitude, t, amplitude, lineStep, phaseSpeed);
}
void CMain::SetScreenRasterY(int32_t t, int32_t amplitude, int32_t lineStep, int32_t phaseSpeed) {
    SetRaster(ScreenRasterY, &Record().RasterYAmplitude, t, amplitude, lineStep, phaseSpeed);
}
void CMain::SetScreenWaveX(int32_t t, int32_t amplitude, int32_t lineStep, int32_t phaseSpeed) {
    SetRaster(ScreenWaveX, &Record().WaveXAmplitude, t, amplitude, lineStep, phaseSpeed);
}
void CMain::SetScreenWaveY(int32_t t, int32_t amplitude, int32_t lineStep, int32_t phaseSpeed) {
    SetRaster(ScreenWaveY, &Record().WaveYAmplitude, t, amplitude, lineStep, phaseSpeed);
}

// The time word stands between the first tone value and the other two.
void CMain::SetScreenTone(int32_t mode, int32_t a, int32_t t, int32_t b, int32_t c) {
    Record().ToneMode = mode;
    Record().ToneValues[0] = a;
    Record().ToneValues[1] = b;
    Record().ToneValues[2] = c;
    if (QuickSkipActive) return;
    // A tone over the event picture shows the picture again.
    if (auto* picture = static_cast<CVisual*>(VisualHandle.Get())) {
        picture->shown = 1;
        // IsToneFadeDone reports a fade as done while ScreenFilled is set or the picture is
        // hidden, so both are undone before the new tone starts.
        ScreenFilled = 0;
    }
    // With the same mode the ramp continues from the present level. A new mode gives the values
    // another meaning, so they are reset first: going from mode 2 at 100 to mode 1, the ramp
    // starts at 256, not at 100.
    if (mode != ScreenToneMode) {
        ScreenToneMode = mode;
        // Each mode starts from the value at which it changes nothing.
        int32_t neutral = -1;
        switch (mode) {
            // Modes 1 and 2 reset only the first value; modes 9 and 10 reset all three, through
            // neutral. Any other mode keeps the values it finds.
            case 1: ScreenTone[0] = FinishedCounter(256); break;
            case 2: ScreenTone[0] = FinishedCounter(0); break;
            case 9: neutral = 255; break;
            case 10: neutral = 0; break;
            default: break;
        }
        if (neutral >= 0) {
            for (CCounter& tone : ScreenTone) tone = FinishedCounter(neutral);
        }
    }
    // Ramp reads the present value as its start, so these calls have to come after the reset
    // above.
    Ramp(ScreenTone[0], t, a);
    Ramp(ScreenTone[1], t, b);
    Ramp(ScreenTone[2], t, c);
}

void CMain::StartScreenShake(int32_t period, int32_t flags, int32_t amplitude, int32_t duration) {
    // UpdateShake divides by the period and takes 0 as no shake at all, so 1 is the least.
    if (period <= 0) period = 1;
    // These bits choose what moves: 0x1000 the screen offset, 0x2000 the window offset. With
    // neither given, both do.
    if ((flags & 0x3000) == 0) flags |= 0x3000;
    Record().ShakeFlags = flags;
    // Every endless shake keeps its amplitude in the record, so that a load
    // starts it again; a shake that dies away is not restored.
    Record().ShakeAmplitude = duration <= 0 ? amplitude : 0;
    Record().ShakePeriod = period;
    if (QuickSkipActive) return;
    Shake.flags = flags;
    Shake.period = period;
    // A zero countdown makes the next UpdateShake begin a swing, and a zero target makes it the
    // first one, which starts from rest at half a period.
    Shake.countdown = 0;
    Shake.toX = 0;
    Shake.toY = 0;
    if (duration > 0) {
        // The amplitude runs down to 0 over the duration, which ends the shake. Without a duration
        // it is set as finished and stays until another call changes it.
        Shake.amplitude.Init(duration, amplitude, 0);
    } else {
        Shake.amplitude = FinishedCounter(amplitude);
    }
}

void CMain::ShowVisual(int32_t index, int32_t effect, int32_t value1, int32_t value2, int32_t value3) {
    // The view is saved before the presets at the end overwrite the counters. GetValue takes the
    // values of this moment, even in the middle of a ramp.
    SavedCamera.cameraZoom = CameraZoom.GetValue();
    SavedCamera.cameraX = CameraPosition[0].GetValue();
    SavedCamera.cameraY = CameraPosition[1].GetValue();
    SavedCamera.zoomX = ScreenZoom[0].GetValue();
    SavedCamera.zoomY = ScreenZoom[1].GetValue();
    SavedCamera.zoomCentreX = ScreenZoomCentre[0].GetValue();
    SavedCamera.zoomCentreY = ScreenZoomCentre[1].GetValue();
    SavedCamera.scrollX = ScreenScroll[0].GetValue();
    SavedCamera.scrollY = ScreenScroll[1].GetValue();
    // The old picture is killed while the handle still leads to it; the assignment below replaces
    // the handle.
    if (CObject* previous = VisualHandle.Get()) previous->Kill();
    // A picture that does not load is gone again before Add returns, and the
    // handle stays empty.
    if (g_pObjectManager) VisualHandle = g_pObjectManager->Add(new CVisual(index, effect, value1, value2, value3));

    constexpr int32_t kKeep = 99999;
    // The order must match ViewPreset, and the index tests in the loop rely on it as well: 2, 3
    // and 6 are zooms given in percent, 9 to 11 are angles given in degrees, and the rest are
    // taken as they are.
    CCounter* const members[12] = {&ScreenScroll[0],     &ScreenScroll[1], &ScreenZoom[0],      &ScreenZoom[1],
                                   &ScreenZoomCentre[0], &ScreenZoomCentre[1], &CameraZoom,     &CameraPosition[0],
                                   &CameraPosition[1],   &ScreenRotate,    &ScreenTurn[0],      &ScreenTurn[1]};
    for (size_t i = 0; i < 12; ++i) {
        const int32_t v = g_gameDef.ViewPreset[i];
        // An entry of 99999 leaves that counter untouched, so a ramp on it may still be running.
        if (v == kKeep) continue;
        int32_t value = v;
        if (i == 2 || i == 3 || i == 6) value = PercentTo256(v);
        if (i >= 9) value = DegreesToTurn(v);
        *members[i] = FinishedCounter(value);
    }
}

// No ramp is taken up again: each counter is set as finished at its recorded target. The shake
// starts anew from its first swing, and a recorded amplitude of 0 means that UpdateShake leaves it
// at rest.
void CMain::RestoreScreenEffects(const ScreenEffectState& r) {
    Shake.flags = r.ShakeFlags;
    // A period that is not positive, as in a record never filled by StartScreenShake, becomes 1.
    Shake.period = r.ShakePeriod > 0 ? r.ShakePeriod : 1;
    Shake.countdown = 0;
    Shake.toX = 0;
    Shake.toY = 0;
    Shake.amplitude = FinishedCounter(r.ShakeAmplitude);
    const struct {
        RasterParameters* member;
        const int32_t* values;
    } rasters[] = {{&ScreenRasterX, &r.RasterXAmplitude},
                   {&ScreenRasterY, &r.RasterYAmplitude},
                   {&ScreenWaveX, &r.WaveXAmplitude},
                   {&ScreenWaveY, &r.WaveYAmplitude}};
    for (const auto& x : rasters) {
        x.member->amplitude = FinishedCounter(x.values[0]);
        x.member->lineStep = x.values[1];
        x.member->phaseSpeed = FinishedCounter(x.values[2]);
        // The phase is not recorded, so each pattern starts again from 0.
        x.member->phase = 0;
    }
    ScreenNoiseX.amplitude = FinishedCounter(r.NoiseXAmplitude);
    ScreenNoiseX.probability = FinishedCounter(r.NoiseXProbability);
    ScreenNoiseY.amplitude = FinishedCounter(r.NoiseYAmplitude);
    ScreenNoiseY.probability = FinishedCounter(r.NoiseYProbability);
    ScreenPinboke.pattern = r.PinbokePattern;
    ScreenPinboke.strength = FinishedCounter(r.PinbokeStrength);
    ScreenPinboke.spread = FinishedCounter(r.PinbokeSpread);
    ScreenPinboke.rings = FinishedCounter(r.PinbokeRings);
    // The mode is set directly, not through SetScreenTone, so no neutral start value replaces the
    // recorded ones.
    ScreenToneMode = r.ToneMode;
    for (int i = 0; i < 3; ++i) ScreenTone[i] = FinishedCounter(r.ToneValues[i]);
    CameraZoom = FinishedCounter(r.CameraZoom);
    CameraPosition[0] = FinishedCounter(r.CameraX);
    CameraPosition[1] = FinishedCounter(r.CameraY);
    ScreenZoom[0] = FinishedCounter(r.ScreenZoomX);
    ScreenZoom[1] = FinishedCounter(r.ScreenZoomY);
    ScreenZoomCentre[0] = FinishedCounter(r.ZoomCentreX);
    ScreenZoomCentre[1] = FinishedCounter(r.ZoomCentreY);
    ScreenRotate = FinishedCounter(r.Rotation);
    ScreenTurn[0] = FinishedCounter(r.TurnAngle1);
    ScreenTurn[1] = FinishedCounter(r.TurnAngle2);
    ScreenTrail.opacity = FinishedCounter(r.TrailOpacity);
    ScreenTrail.shift = FinishedCounter(TrailShiftFromRecord(r.TrailShift));
    // Already in turn units, as SetScreenTrail converted it before recording, so it needs no
    // conversion, unlike the shift.
    ScreenTrail.angle = r.TrailAngle;
    ScreenTrail.zoomOut = FinishedCounter(r.TrailZoom);
    ScreenScroll[0] = FinishedCounter(r.ScrollX);
    ScreenScroll[1] = FinishedCounter(r.ScrollY);
    ScreenMosaic = FinishedCounter(r.Mosaic);
    ScreenClip[0] = FinishedCounter(r.ClipLeft);
    ScreenClip[1] = FinishedCounter(r.ClipTop);
    ScreenClip[2] = FinishedCounter(r.ClipRight);
    ScreenClip[3] = FinishedCounter(r.ClipBottom);
    BackColour[0] = FinishedCounter(r.BackRed);
    BackColour[1] = FinishedCounter(r.BackGreen);
    BackColour[2] = FinishedCounter(r.BackBlue);
}
