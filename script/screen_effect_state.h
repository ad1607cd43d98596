/*
 * Keeps the settings of the screen-wide effects as plain 32-bit integers: one record for the
 * lasting parameters and one each for the two kinds of line effect. The static asserts hold each
 * record to a fixed size without padding. Each record has a VisitFields overload that hands its
 * fields, in declaration order, to a visitor supplied by the caller, so one walk serves whatever
 * the visitor does with them. A field added, moved or removed therefore has to be changed in the
 * struct, the asserts and the walk together.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The target last given to each screen-wide parameter of the main game
// object, in that parameter's own unit. The setters write their slots even
// during a quick skip, and a load sets each parameter to its target at once.
struct ScreenEffectState {
    int32_t ShakeFlags;
    int32_t ShakeAmplitude;  // 0 unless the shake is endless
    int32_t ShakePeriod;
    int32_t RasterXAmplitude;
    int32_t RasterXLineStep;
    int32_t RasterXPhaseSpeed;
    int32_t RasterYAmplitude;
    int32_t RasterYLineStep;
    int32_t RasterYPhaseSpeed;
    int32_t WaveXAmplitude;
    int32_t WaveXLineStep;
    int32_t WaveXPhaseSpeed;
    int32_t WaveYAmplitude;
    int32_t WaveYLineStep;
    int32_t WaveYPhaseSpeed;
    int32_t NoiseXAmplitude;
    int32_t NoiseXProbability;
    int32_t NoiseYAmplitude;
    int32_t NoiseYProbability;
    int32_t PinbokePattern;
    int32_t PinbokeStrength;
    int32_t PinbokeSpread;
    int32_t PinbokeRings;
    int32_t ToneMode;
    int32_t ToneValues[3];  // the level of the darken and lighten modes, or red, green, blue
    int32_t CameraZoom;     // 256ths
    int32_t CameraX;
    int32_t CameraY;
    int32_t ScreenZoomX;  // 256ths
    int32_t ScreenZoomY;
    int32_t ZoomCentreX;
    int32_t ZoomCentreY;
    // A quarter turn is 16,384 and a half turn 32,768.
    int32_t Rotation;  // 65,536ths of a turn
    int32_t TurnAngle1;
    int32_t TurnAngle2;
    int32_t TrailOpacity;  // 256ths of the new frame
    // A shift of 50 is held as 50 x 256 / 100 = 128.
    int32_t TrailShift;    // x 256 / 100
    int32_t TrailAngle;    // 65,536ths of a turn
    int32_t TrailZoom;
    int32_t ScrollX;
    int32_t ScrollY;
    int32_t Reserved172[4];  // no setter writes them
    int32_t Mosaic;
    int32_t ClipLeft;
    int32_t ClipTop;
    int32_t ClipRight;
    int32_t ClipBottom;
    int32_t BackRed;
    int32_t BackGreen;
    int32_t BackBlue;
    int32_t Reserved220;
};

// The 49 single integers and the two arrays of 3 and 4 make 56 words of 4 bytes, hence 224. A new
// field fails here first, which is the reminder to extend VisitFields as well, since nothing
// checks that the walk is complete.
static_assert(sizeof(ScreenEffectState) == 224);
// True only while the record has no padding, so two records with equal fields also have equal
// bytes and can be compared or hashed as raw memory.
static_assert(std::has_unique_object_representations_v<ScreenEffectState>);
// These offsets catch a field that moves from one group to another, but not a swap inside a group:
// exchanging ShakeAmplitude and ShakePeriod keeps every line true and still changes what the bytes
// mean.
static_assert(offsetof(ScreenEffectState, ShakeFlags) == 0);
static_assert(offsetof(ScreenEffectState, RasterXAmplitude) == 12);
static_assert(offsetof(ScreenEffectState, RasterYAmplitude) == 24);
static_assert(offsetof(ScreenEffectState, WaveXAmplitude) == 36);
static_assert(offsetof(ScreenEffectState, WaveYAmplitude) == 48);
static_assert(offsetof(ScreenEffectState, NoiseXAmplitude) == 60);
static_assert(offsetof(ScreenEffectState, NoiseYAmplitude) == 68);
static_assert(offsetof(ScreenEffectState, PinbokePattern) == 76);
static_assert(offsetof(ScreenEffectState, ToneMode) == 92);
static_assert(offsetof(ScreenEffectState, ToneValues) == 96);
static_assert(offsetof(ScreenEffectState, CameraZoom) == 108);
static_assert(offsetof(ScreenEffectState, CameraX) == 112);
static_assert(offsetof(ScreenEffectState, ScreenZoomX) == 120);
static_assert(offsetof(ScreenEffectState, ZoomCentreX) == 128);
static_assert(offsetof(ScreenEffectState, Rotation) == 136);
static_assert(offsetof(ScreenEffectState, TurnAngle1) == 140);
static_assert(offsetof(ScreenEffectState, TrailOpacity) == 148);
static_assert(offsetof(ScreenEffectState, ScrollX) == 164);
// The number in the name is the byte offset: four words fill 172 to 187, so Mosaic follows at 188.
static_assert(offsetof(ScreenEffectState, Reserved172) == 172);
static_assert(offsetof(ScreenEffectState, Mosaic) == 188);
static_assert(offsetof(ScreenEffectState, ClipLeft) == 192);
static_assert(offsetof(ScreenEffectState, BackRed) == 208);
static_assert(offsetof(ScreenEffectState, Reserved220) == 220);

// The values of the last speed-line start; a rate of 0 means no lines.
struct SpeedLineState {
    int32_t Rate;
    int32_t Angle;  // 65,536ths of a turn
    int32_t Speed;
    int32_t Width;
    int32_t Height;
    int32_t Alpha;   // 256ths
    int32_t Colour;  // 0x00RRGGBB
};

static_assert(sizeof(SpeedLineState) == 28);
static_assert(std::has_unique_object_representations_v<SpeedLineState>);
static_assert(offsetof(SpeedLineState, Rate) == 0);
static_assert(offsetof(SpeedLineState, Alpha) == 20);
static_assert(offsetof(SpeedLineState, Colour) == 24);

// The values of the last radial-line start; a rate of 0 means no lines.
struct RadialLineState {
    int32_t Rate;
    int32_t CentreX;
    int32_t CentreY;
    int32_t Distance;
    int32_t Width;
    int32_t Height;
    int32_t Brightness;  // 256ths at the start of a line's life
    int32_t Lifetime;    // frames
    int32_t Colour;      // 0x00RRGGBB
};

static_assert(sizeof(RadialLineState) == 36);
static_assert(std::has_unique_object_representations_v<RadialLineState>);
static_assert(offsetof(RadialLineState, Rate) == 0);
static_assert(offsetof(RadialLineState, Brightness) == 24);
static_assert(offsetof(RadialLineState, Colour) == 32);

// The constraint strips const before it compares, so the same walk takes a const record for
// reading and a mutable one for filling in, and the three overloads cannot compete for one type.
// The visitor comes by reference, so state it gathers from field to field is still there for the
// caller afterwards.
template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, ScreenEffectState>
void VisitFields(Record& r, Visitor& v) {
    v.Int(r.ShakeFlags);
    v.Int(r.ShakeAmplitude);
    v.Int(r.ShakePeriod);
    v.Int(r.RasterXAmplitude);
    v.Int(r.RasterXLineStep);
    v.Int(r.RasterXPhaseSpeed);
    v.Int(r.RasterYAmplitude);
    v.Int(r.RasterYLineStep);
    v.Int(r.RasterYPhaseSpeed);
    v.Int(r.WaveXAmplitude);
    v.Int(r.WaveXLineStep);
    v.Int(r.WaveXPhaseSpeed);
    v.Int(r.WaveYAmplitude);
    v.Int(r.WaveYLineStep);
    v.Int(r.WaveYPhaseSpeed);
    v.Int(r.NoiseXAmplitude);
    v.Int(r.NoiseXProbability);
    v.Int(r.NoiseYAmplitude);
    v.Int(r.NoiseYProbability);
    v.Int(r.PinbokePattern);
    v.Int(r.PinbokeStrength);
    v.Int(r.PinbokeSpread);
    v.Int(r.PinbokeRings);
    v.Int(r.ToneMode);
    // The array goes over whole in one call, so the visitor needs an Ints that accepts different
    // lengths, 3 here and 4 for Reserved172.
    v.Ints(r.ToneValues);
    v.Int(r.CameraZoom);
    v.Int(r.CameraX);
    v.Int(r.CameraY);
    v.Int(r.ScreenZoomX);
    v.Int(r.ScreenZoomY);
    v.Int(r.ZoomCentreX);
    v.Int(r.ZoomCentreY);
    v.Int(r.Rotation);
    v.Int(r.TurnAngle1);
    v.Int(r.TurnAngle2);
    v.Int(r.TrailOpacity);
    v.Int(r.TrailShift);
    v.Int(r.TrailAngle);
    v.Int(r.TrailZoom);
    v.Int(r.ScrollX);
    v.Int(r.ScrollY);
    // Visited although no setter writes them, so that the walk covers all 224 bytes.
    v.Ints(r.Reserved172);
    v.Int(r.Mosaic);
    v.Int(r.ClipLeft);
    v.Int(r.ClipTop);
    v.Int(r.ClipRight);
    v.Int(r.ClipBottom);
    v.Int(r.BackRed);
    v.Int(r.BackGreen);
    v.Int(r.BackBlue);
    v.Int(r.Reserved220);
}

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, SpeedLineState>
void VisitFields(Record& r, Visitor& v) {
    v.Int(r.Rate);
    v.Int(r.Angle);
    v.Int(r.Speed);
    v.Int(r.Width);
    v.Int(r.Height);
    v.Int(r.Alpha);
    v.Int(r.Colour);
}

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, RadialLineState>
void VisitFields(Record& r, Visitor& v) {
    v.Int(r.Rate);
    v.Int(r.CentreX);
    v.Int(r.CentreY);
    v.Int(r.Distance);
    v.Int(r.Width);
    v.Int(r.Height);
    v.Int(r.Brightness);
    v.Int(r.Lifetime);
    v.Int(r.Colour);
}
