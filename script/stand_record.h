/*
 * Keeps one stand slot's state as 57 plain 32-bit integers and hands them to a visitor. The static
 * asserts pin the size, the absence of padding and many of the offsets, so most accidental layout
 * changes stop the build. VisitFields passes the same fields in declaration order, and a visitor
 * that handles them as a sequence depends on that order. A new field therefore means changing the
 * struct, the asserts and VisitFields together.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Stand slot n: the character picture shown at the slot's entry of the stand
// position table plus an offset, with every animated channel's last target.
// A negative Image marks a free slot.
struct StandRecord {
    // Zero is not negative, so a record cleared to all zeros counts as a slot in use; freeing one
    // takes a negative value here.
    int32_t Image;  // character-picture index; negative = free
    int32_t X;      // offset from the slot's table position
    int32_t Y;
    int32_t ColourEffect;
    int32_t EffectValues[3];
    int32_t FadeMode;   // DrawMode
    int32_t FadeAlpha;  // 256ths
    int32_t BlinkFrames;
    int32_t BlinkLevel1;
    int32_t BlinkLevel2;
    // 256 stands for a factor of 1, so 128 is half size and 512 is double; zero means no size at
    // all, not normal size.
    int32_t ZoomX;  // 256ths
    int32_t ZoomY;
    int32_t ZoomCycleFrames;
    // The zoom cycle is stored axis by axis, from and to for X and then for Y, whereas the turn
    // cycle below stores both from values first. Code that fills either by position must not
    // borrow the other's order.
    int32_t ZoomCycleFromX;
    int32_t ZoomCycleToX;
    int32_t ZoomCycleFromY;
    int32_t ZoomCycleToY;
    int32_t ViewDepth;    // 256ths
    int32_t Angle;        // 65,536ths of a turn
    // At 1,024 a full turn takes 64 frames, since 64 times 1,024 is 65,536.
    int32_t RotateSpeed;  // 65,536ths of a turn per frame
    int32_t RotateCycleFrames;
    int32_t RotateCycleAngle1;
    int32_t RotateCycleAngle2;
    int32_t TurnX;
    int32_t TurnY;
    int32_t TurnSpeedX;
    int32_t TurnSpeedY;
    int32_t TurnCycleFrames;
    int32_t TurnCycleFromX;
    int32_t TurnCycleFromY;
    int32_t TurnCycleToX;
    int32_t TurnCycleToY;
    int32_t ShakeFlags;
    int32_t ShakeAmplitude;  // 0 after a timed shake
    int32_t ShakePeriod;
    int32_t RasterAmplitude;
    int32_t RasterLineStep;
    int32_t RasterPhaseSpeed;
    int32_t WaveAmplitude;
    int32_t WaveLineStep;
    int32_t WavePhaseSpeed;
    // One field serves three effects, so a vertical wave after a horizontal raster leaves 1 here,
    // and the raster's own axis is no longer on record.
    int32_t Axis;  // 0 horizontal, 1 vertical: of the last raster, wave or noise
    int32_t NoiseAmplitude;
    int32_t NoiseProbability;
    int32_t PinbokePattern;
    int32_t PinbokeStrength;  // 256ths
    int32_t PinbokeSpread;
    int32_t PinbokeRings;
    int32_t AfterimageInterval;
    int32_t AfterimageLifetime;
    int32_t AfterimageMode;    // DrawMode
    int32_t AfterimageLevel1;  // 256ths
    int32_t AfterimageFlags;
    int32_t AfterimageLevel2;
    int32_t AfterimageLevel3;
};

static_assert(sizeof(StandRecord) == 228);
// Holds only while the struct has no padding, so equal records also have equal bytes. A lone bool
// between two int32_t fields would bring padding in and fail here.
static_assert(std::has_unique_object_representations_v<StandRecord>);
static_assert(offsetof(StandRecord, Image) == 0);
static_assert(offsetof(StandRecord, X) == 4);
static_assert(offsetof(StandRecord, Y) == 8);
static_assert(offsetof(StandRecord, ColourEffect) == 12);
static_assert(offsetof(StandRecord, EffectValues) == 16);
static_assert(offsetof(StandRecord, FadeMode) == 28);
static_assert(offsetof(StandRecord, FadeAlpha) == 32);
static_assert(offsetof(StandRecord, BlinkFrames) == 36);
static_assert(offsetof(StandRecord, ZoomX) == 48);
static_assert(offsetof(StandRecord, ZoomY) == 52);
static_assert(offsetof(StandRecord, ZoomCycleFrames) == 56);
static_assert(offsetof(StandRecord, ZoomCycleToY) == 72);
static_assert(offsetof(StandRecord, ViewDepth) == 76);
static_assert(offsetof(StandRecord, Angle) == 80);
static_assert(offsetof(StandRecord, RotateSpeed) == 84);
static_assert(offsetof(StandRecord, RotateCycleFrames) == 88);
static_assert(offsetof(StandRecord, TurnX) == 100);
static_assert(offsetof(StandRecord, TurnY) == 104);
static_assert(offsetof(StandRecord, TurnSpeedX) == 108);
static_assert(offsetof(StandRecord, TurnCycleFrames) == 116);
static_assert(offsetof(StandRecord, TurnCycleToY) == 132);
static_assert(offsetof(StandRecord, ShakeFlags) == 136);
static_assert(offsetof(StandRecord, RasterAmplitude) == 148);
static_assert(offsetof(StandRecord, WaveAmplitude) == 160);
static_assert(offsetof(StandRecord, Axis) == 172);
static_assert(offsetof(StandRecord, NoiseAmplitude) == 176);
static_assert(offsetof(StandRecord, PinbokePattern) == 184);
static_assert(offsetof(StandRecord, PinbokeRings) == 196);
static_assert(offsetof(StandRecord, AfterimageInterval) == 200);
static_assert(offsetof(StandRecord, AfterimageLifetime) == 204);
static_assert(offsetof(StandRecord, AfterimageMode) == 208);
static_assert(offsetof(StandRecord, AfterimageLevel1) == 212);
static_assert(offsetof(StandRecord, AfterimageFlags) == 216);
static_assert(offsetof(StandRecord, AfterimageLevel2) == 220);
static_assert(offsetof(StandRecord, AfterimageLevel3) == 224);

// Record deduces as StandRecord or const StandRecord, so one field list serves both a visitor that
// only reads and one that writes back through the references. The constraint keeps this template
// apart from the VisitFields of other record types.
template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, StandRecord>
void VisitFields(Record& r, Visitor& v) {
    v.Int(r.Image);
    v.Int(r.X);
    v.Int(r.Y);
    v.Int(r.ColourEffect);
    // The array goes over in one call; its length is part of its type, so Ints can take it as a
    // reference to three int32_t.
    v.Ints(r.EffectValues);
    v.Int(r.FadeMode);
    v.Int(r.FadeAlpha);
    v.Int(r.BlinkFrames);
    v.Int(r.BlinkLevel1);
    v.Int(r.BlinkLevel2);
    v.Int(r.ZoomX);
    v.Int(r.ZoomY);
    v.Int(r.ZoomCycleFrames);
    v.Int(r.ZoomCycleFromX);
    v.Int(r.ZoomCycleToX);
    v.Int(r.ZoomCycleFromY);
    v.Int(r.ZoomCycleToY);
    v.Int(r.ViewDepth);
    v.Int(r.Angle);
    v.Int(r.RotateSpeed);
    v.Int(r.RotateCycleFrames);
    v.Int(r.RotateCycleAngle1);
    v.Int(r.RotateCycleAngle2);
    v.Int(r.TurnX);
    v.Int(r.TurnY);
    v.Int(r.TurnSpeedX);
    v.Int(r.TurnSpeedY);
    v.Int(r.TurnCycleFrames);
    v.Int(r.TurnCycleFromX);
    v.Int(r.TurnCycleFromY);
    v.Int(r.TurnCycleToX);
    v.Int(r.TurnCycleToY);
    v.Int(r.ShakeFlags);
    v.Int(r.ShakeAmplitude);
    v.Int(r.ShakePeriod);
    v.Int(r.RasterAmplitude);
    v.Int(r.RasterLineStep);
    v.Int(r.RasterPhaseSpeed);
    v.Int(r.WaveAmplitude);
    v.Int(r.WaveLineStep);
    v.Int(r.WavePhaseSpeed);
    v.Int(r.Axis);
    v.Int(r.NoiseAmplitude);
    v.Int(r.NoiseProbability);
    v.Int(r.PinbokePattern);
    v.Int(r.PinbokeStrength);
    v.Int(r.PinbokeSpread);
    v.Int(r.PinbokeRings);
    v.Int(r.AfterimageInterval);
    v.Int(r.AfterimageLifetime);
    v.Int(r.AfterimageMode);
    v.Int(r.AfterimageLevel1);
    v.Int(r.AfterimageFlags);
    v.Int(r.AfterimageLevel2);
    v.Int(r.AfterimageLevel3);
}
