/*
 * Advances the running screen effects by one step per call of UpdateScreenEffects. Each effect is
 * a group of counters that StepEffectGroup moves together and that jumps to its end at the top
 * skip level or, for every group but the tone, on a click while that effect is being waited for.
 * The shake is also turned into displacements here, from its freshly stepped amplitude, a
 * countdown and a direction picked by flag bits. The view groups (scroll, camera, zoom, turn) come
 * last, because a running transition stops them while the others go on.
 */
#include <cstdlib>
#include <initializer_list>

#include "app/main.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/math_tables.h"
#include "core/random_seed.h"
#include "scene/scene_handles.h"
#include "scene/shake_offset.h"

namespace {

constexpr int32_t kTurn = 65536;

// A unit vector of the tables scaled to length 256.
int32_t Scale256(int32_t tableValue) { return (tableValue * 256 + 512) >> 10; }
// The mask wraps negative angles and those of a turn or more into the table: -0x4000 reads index
// 0xC000.
int32_t CosAt(int32_t angle) { return g_cosTable[angle & (kTurn - 1)]; }
int32_t SinAt(int32_t angle) { return g_sinTable[angle & (kTurn - 1)]; }

// The player asked to cut the awaited effect short in this pass.
bool EffectClick() {
    const InputState& in = g_inputState;
    return (in.mouseLeft & MouseButtonState::Pressed) != 0 || (in.pad0Repeat & PadButtonBits::Button(0)) != 0 ||
           in.wheel < 0;
}

// The direction of a new swing, by the first flag rule that matches.
int32_t SwingDirection(const ShakeParameters& s, int32_t amp) {
    const int32_t f = s.flags;
    const auto both = [f](int32_t bits) { return (f & bits) == bits; };
    // The diagonals need two bits and come before the single directions, whose tests accept either
    // of their bits: 0x14 gives 0x2000 here, but would give 0 at the 0x204 test.
    if (both(0x14)) return 0x2000;
    if (both(0x12)) return 0x6000;
    if (both(0x0A)) return 0xA000;
    if (both(0x0C)) return 0xE000;
    if (f & 0x204) return 0;
    if (f & 0x810) return 0x4000;
    if (f & 0x102) return 0x8000;
    if (f & 0x408) return 0xC000;
    // A fixed angle outside one turn keeps its meaning reduced to it.
    if (f & 0x80) return s.fixedAngle & (kTurn - 1);
    if (f & 0x01) return NextRandom();
    // With no direction bit set, the amplitude itself serves as the angle.
    return amp & (kTurn - 1);
}

}  // namespace

bool CMain::EffectFinishes(int32_t kind) const {
    // At the top skip level every kind ends, awaited or not. Below it a click ends only the one
    // kind being waited for, so other effects keep running.
    if (SkipLevel >= kMaxSkipLevel) return true;
    return Wait == WaitState::Effect && EffectWait == kind && EffectClick();
}

// The first counter speaks for the group: once it has ended, no member steps. Members therefore
// have to be started together over the same time, and the list must hold at least one counter.
void CMain::StepEffectGroup(std::initializer_list<CCounter*> group, int32_t kind) {
    CCounter* first = *group.begin();
    if (!first->IsEnd()) {
        for (CCounter* c : group) c->Next();
    }
    const bool finish = kind == kNotByClick ? SkipLevel >= kMaxSkipLevel : EffectFinishes(kind);
    if (finish) {
        for (CCounter* c : group) c->Finish();
    }
}

void CMain::UpdateShake() {
    ShakeParameters& s = Shake;
    const int32_t amp = s.amplitude.GetValue();
    const int32_t period = s.period;
    ShakeOffset = {};
    WindowShakeOffset = {};
    // The offsets are already cleared, so a shake that has died away leaves none behind, and a
    // zero period never reaches the divisions below.
    if (amp == 0 || period == 0) return;

    --s.countdown;
    if (s.countdown <= 0) {
        bool first = false;
        if ((s.flags & 0x60) == 0) {
            const int32_t d = SwingDirection(s, amp);
            const int32_t e = (d + 0x8000) & (kTurn - 1);
            // A zero target marks a shake just started. Later swings leave from where the last one
            // ended and aim by turns at d and at the opposite point e.
            if (s.toX != 0 || s.toY != 0) {
                s.fromX = s.toX;
                s.fromY = s.toY;
                const int32_t to = s.toggle == 0 ? d : e;
                s.toX = Scale256(CosAt(to));
                s.toY = Scale256(SinAt(to));
                s.toggle = s.toggle == 0 ? 1 : 0;
            } else {
                s.fromX = Scale256(CosAt(d));
                s.fromY = Scale256(SinAt(d));
                s.toX = Scale256(CosAt(e));
                s.toY = Scale256(SinAt(e));
                s.toggle = 0;
                first = true;
            }
        }
        // The first swing starts at its middle, so that the movement leaves from rest: with period
        // 8, c is 4, j is 16384, the cosine is 0 and w is 128, halfway between two opposite
        // points.
        s.countdown = first ? period / 2 : period;
    }

    const int64_t c = s.countdown;
    int64_t l = 0;
    int64_t h = 0;
    if (s.flags & 0x60) {
        // C = P gives a whole turn, the same point as index 0.
        const auto i = static_cast<int32_t>(c * kTurn / period);
        // Bit 0x20 mirrors the horizontal part, so the circle is run the other way round.
        l = (s.flags & 0x20) ? -Scale256(CosAt(i)) : Scale256(CosAt(i));
        h = Scale256(SinAt(i));
    } else {
        const auto j = static_cast<int32_t>(c * 32768 / period);
        const int32_t cj = CosAt(j);
        // The absolute value keeps these shakes on one side of rest: r is 256 at c = period, 0 at
        // half of it, and climbs again.
        const int32_t r = std::abs(Scale256(cj));
        if (s.flags & 0x100) {
            l = -r;
        } else if (s.flags & 0x200) {
            l = r;
        } else if (s.flags & 0x400) {
            h = -r;
        } else if (s.flags & 0x800) {
            h = r;
        } else {
            // w runs from 0 when the swing begins to 256 when it ends.
            const int64_t w = ((cj * 128 + 512) >> 10) + 128;
            l = -s.fromX - (int64_t{s.toX} - s.fromX) * w / 256;
            h = -s.fromY - (int64_t{s.toY} - s.fromY) * w / 256;
        }
    }
    // 256 stands for the full amplitude: l = 128 with amplitude 20 gives 10. Division truncates
    // towards zero, so both directions round alike.
    const ShakeDisplacement offset{static_cast<int32_t>(l * amp / 256), static_cast<int32_t>(h * amp / 256)};
    if (s.flags & 0x1000) ShakeOffset = offset;
    if (s.flags & 0x2000) WindowShakeOffset = offset;
}

void CMain::UpdateScreenEffects() {
    // While SnapHandle is set nothing advances, the shake included.
    if (SnapHandle) return;

    StepEffectGroup({&Shake.amplitude}, static_cast<int32_t>(EffectWaitKind::Shake));
    UpdateShake();

    const struct {
        RasterParameters* raster;
        EffectWaitKind kind;
    } rasters[] = {{&ScreenRasterX, EffectWaitKind::RasterX},
                   {&ScreenRasterY, EffectWaitKind::RasterY},
                   {&ScreenWaveX, EffectWaitKind::WaveX},
                   {&ScreenWaveY, EffectWaitKind::WaveY}};
    for (const auto& r : rasters) {
        // The phase turns on after the effect has ended; a negative phase
        // is left to climb back by itself.
        int64_t phase = int64_t{r.raster->phase} + int64_t{r.raster->phaseSpeed.GetValue()} * 64;
        // A speed of 10 adds 640 a pass, so a turn takes a little over 102 passes.
        if (phase >= kTurn) phase %= kTurn;
        r.raster->phase = static_cast<int32_t>(phase);
        StepEffectGroup({&r.raster->amplitude, &r.raster->phaseSpeed}, static_cast<int32_t>(r.kind));
    }
    StepEffectGroup({&ScreenNoiseX.amplitude, &ScreenNoiseX.probability},
                    static_cast<int32_t>(EffectWaitKind::NoiseX));
    StepEffectGroup({&ScreenNoiseY.amplitude, &ScreenNoiseY.probability},
                    static_cast<int32_t>(EffectWaitKind::NoiseY));
    StepEffectGroup({&ScreenPinboke.strength, &ScreenPinboke.spread, &ScreenPinboke.rings},
                    static_cast<int32_t>(EffectWaitKind::Pinboke));
    StepEffectGroup({&ScreenTrail.opacity, &ScreenTrail.zoomOut, &ScreenTrail.shift},
                    static_cast<int32_t>(EffectWaitKind::Trail));
    // A tone change always runs its time: only the top skip level ends it.
    StepEffectGroup({&ScreenTone[0], &ScreenTone[1], &ScreenTone[2]}, kNotByClick);
    StepEffectGroup({&ScreenMosaic}, static_cast<int32_t>(EffectWaitKind::Mosaic));
    StepEffectGroup({&ScreenClip[0], &ScreenClip[1], &ScreenClip[2], &ScreenClip[3]},
                    static_cast<int32_t>(EffectWaitKind::Clip));
    StepEffectGroup({&BackColour[0], &BackColour[1], &BackColour[2]},
                    static_cast<int32_t>(EffectWaitKind::BackColour));

    // A running transition holds the view where it was until it ends.
    if (TransitionHandle) return;
    StepEffectGroup({&ScreenScroll[0], &ScreenScroll[1]}, static_cast<int32_t>(EffectWaitKind::Scroll));
    StepEffectGroup({&CameraZoom}, static_cast<int32_t>(EffectWaitKind::CameraZoom));
    StepEffectGroup({&CameraPosition[0], &CameraPosition[1]}, static_cast<int32_t>(EffectWaitKind::CameraPosition));
    StepEffectGroup({&ScreenZoom[0], &ScreenZoom[1], &ScreenZoomCentre[0], &ScreenZoomCentre[1]},
                    static_cast<int32_t>(EffectWaitKind::ScreenZoom));
    StepEffectGroup({&ScreenRotate}, static_cast<int32_t>(EffectWaitKind::Rotation));
    StepEffectGroup({&ScreenTurn[0], &ScreenTurn[1]}, static_cast<int32_t>(EffectWaitKind::Turn));
}
