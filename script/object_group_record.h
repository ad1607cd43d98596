#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Object group n: a spawner of short-lived children from one sprite set. An
// area that was never set holds zeros here while the live group uses its
// defaults, so a rebuild must keep the defaults for such an area. Attribute
// -1 marks a free number.
//
// Ranges are lowest, highest; a range whose lowest is not below its highest
// gives every child the lowest.
struct ObjectGroupRecord {
    char Name[64];  // sprite set of the children
    int32_t CullLeft;
    int32_t CullTop;
    int32_t CullRight;
    int32_t CullBottom;
    int32_t SpawnLeft;
    int32_t SpawnTop;
    int32_t SpawnRight;
    int32_t SpawnBottom;
    int32_t Attribute;  // ObjectAttr word of every child; -1 = free
    int32_t FadeMode;   // DrawMode of the last group fade
    int32_t RowLow;
    int32_t RowHigh;
    int32_t IntervalLow;  // frames between two spawns
    int32_t IntervalHigh;
    int32_t FadeAlpha;  // 256ths
    int32_t SpeedXLow;  // 256ths of a pixel per frame
    int32_t SpeedXHigh;
    int32_t SpeedYLow;
    int32_t SpeedYHigh;
    int32_t VectorSpeedLow;  // 256ths of a pixel per frame
    int32_t VectorSpeedHigh;
    int32_t VectorDirectionLow;  // 65,536ths of a turn
    int32_t VectorDirectionHigh;
    int32_t ZoomXLow;  // 256ths
    int32_t ZoomXHigh;
    int32_t ZoomYLow;
    int32_t ZoomYHigh;
    int32_t AngleLow;  // 65,536ths of a turn
    int32_t AngleHigh;
    int32_t SpinLow;  // 65,536ths of a turn per frame
    int32_t SpinHigh;
    int32_t ShakeFlags;
    int32_t ShakeAmplitude;
    int32_t ShakePeriod;
    uint8_t AutoRotate;
    uint8_t Paused;
    uint8_t Padding[2];
};

static_assert(sizeof(ObjectGroupRecord) == 204);
static_assert(std::has_unique_object_representations_v<ObjectGroupRecord>);
static_assert(offsetof(ObjectGroupRecord, Name) == 0);
static_assert(offsetof(ObjectGroupRecord, CullLeft) == 64);
static_assert(offsetof(ObjectGroupRecord, SpawnLeft) == 80);
static_assert(offsetof(ObjectGroupRecord, Attribute) == 96);
static_assert(offsetof(ObjectGroupRecord, FadeMode) == 100);
static_assert(offsetof(ObjectGroupRecord, RowLow) == 104);
static_assert(offsetof(ObjectGroupRecord, IntervalLow) == 112);
static_assert(offsetof(ObjectGroupRecord, FadeAlpha) == 120);
static_assert(offsetof(ObjectGroupRecord, SpeedXLow) == 124);
static_assert(offsetof(ObjectGroupRecord, VectorSpeedLow) == 140);
static_assert(offsetof(ObjectGroupRecord, ZoomXLow) == 156);
static_assert(offsetof(ObjectGroupRecord, AngleLow) == 172);
static_assert(offsetof(ObjectGroupRecord, SpinLow) == 180);
static_assert(offsetof(ObjectGroupRecord, ShakeFlags) == 188);
static_assert(offsetof(ObjectGroupRecord, AutoRotate) == 200);
static_assert(offsetof(ObjectGroupRecord, Paused) == 201);
static_assert(offsetof(ObjectGroupRecord, Padding) == 202);

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, ObjectGroupRecord>
void VisitFields(Record& r, Visitor& v) {
    v.Text(r.Name);
    v.Int(r.CullLeft);
    v.Int(r.CullTop);
    v.Int(r.CullRight);
    v.Int(r.CullBottom);
    v.Int(r.SpawnLeft);
    v.Int(r.SpawnTop);
    v.Int(r.SpawnRight);
    v.Int(r.SpawnBottom);
    v.Int(r.Attribute);
    v.Int(r.FadeMode);
    v.Int(r.RowLow);
    v.Int(r.RowHigh);
    v.Int(r.IntervalLow);
    v.Int(r.IntervalHigh);
    v.Int(r.FadeAlpha);
    v.Int(r.SpeedXLow);
    v.Int(r.SpeedXHigh);
    v.Int(r.SpeedYLow);
    v.Int(r.SpeedYHigh);
    v.Int(r.VectorSpeedLow);
    v.Int(r.VectorSpeedHigh);
    v.Int(r.VectorDirectionLow);
    v.Int(r.VectorDirectionHigh);
    v.Int(r.ZoomXLow);
    v.Int(r.ZoomXHigh);
    v.Int(r.ZoomYLow);
    v.Int(r.ZoomYHigh);
    v.Int(r.AngleLow);
    v.Int(r.AngleHigh);
    v.Int(r.SpinLow);
    v.Int(r.SpinHigh);
    v.Int(r.ShakeFlags);
    v.Int(r.ShakeAmplitude);
    v.Int(r.ShakePeriod);
    v.Byte(r.AutoRotate);
    v.Byte(r.Paused);
    v.Bytes(r.Padding);
}
