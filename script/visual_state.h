#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The full-screen picture behind the scene and the last targets of its
// zoom, blur and blend, so that a load shows it again as it was.
struct VisualState {
    int32_t PictureIndex;  // picture-table entry; -1 = no picture
    int32_t ColourEffect;
    int32_t EffectValues[3];
    int32_t ZoomX;  // 256ths
    int32_t ZoomY;
    int32_t ZoomCentreX;  // -999999 = centre of the picture
    int32_t ZoomCentreY;
    int32_t PinbokePattern;
    int32_t PinbokeStrength;  // 256ths
    int32_t PinbokeSpread;
    int32_t PinbokeRings;
    int32_t BlendMode;   // 0 none, 16 fade, 32 flash
    int32_t BlendLevel;  // 256ths
};

static_assert(sizeof(VisualState) == 60);
static_assert(std::has_unique_object_representations_v<VisualState>);
static_assert(offsetof(VisualState, PictureIndex) == 0);
static_assert(offsetof(VisualState, ColourEffect) == 4);
static_assert(offsetof(VisualState, EffectValues) == 8);
static_assert(offsetof(VisualState, ZoomX) == 20);
static_assert(offsetof(VisualState, ZoomY) == 24);
static_assert(offsetof(VisualState, ZoomCentreX) == 28);
static_assert(offsetof(VisualState, ZoomCentreY) == 32);
static_assert(offsetof(VisualState, PinbokePattern) == 36);
static_assert(offsetof(VisualState, PinbokeStrength) == 40);
static_assert(offsetof(VisualState, PinbokeSpread) == 44);
static_assert(offsetof(VisualState, PinbokeRings) == 48);
static_assert(offsetof(VisualState, BlendMode) == 52);
static_assert(offsetof(VisualState, BlendLevel) == 56);

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, VisualState>
void VisitFields(Record& r, Visitor& v) {
    v.Int(r.PictureIndex);
    v.Int(r.ColourEffect);
    v.Ints(r.EffectValues);
    v.Int(r.ZoomX);
    v.Int(r.ZoomY);
    v.Int(r.ZoomCentreX);
    v.Int(r.ZoomCentreY);
    v.Int(r.PinbokePattern);
    v.Int(r.PinbokeStrength);
    v.Int(r.PinbokeSpread);
    v.Int(r.PinbokeRings);
    v.Int(r.BlendMode);
    v.Int(r.BlendLevel);
}
