#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// The stored records of a sprite-set file (".spm"): 32-bit signed
// little-endian integers and NUL-terminated code page 932 strings, read front
// to back with no offsets:
//
//   header string (its first three characters "SPM")
//   int32 patternCount, then per pattern: SpmPatternHead, one SpmHitArea for
//     each set bit of areaMask (bit 0 first), partCount SpmParts
//   int32 imageCount, then imageCount image names
//   int32 layersPerFrame, int32 animationCount, then per animation: its name,
//     SpmAnimationHead, frameCount frames of int32 duration and
//     layersPerFrame int32 pattern indices
//
// Each fixed record lists its fields once, in stored order, in VisitFields;
// the engine's reader and the tools' writer both walk that list.

// A hit area of a pattern; only slot 0 is used, as the cell's hit rectangle.
// The edges are read as the low 24 bits, signed.
struct SpmHitArea {
    int32_t unused0 = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t unused1 = 0, unused2 = 0;
};

// One rectangle cut from an image and placed relative to the pattern origin.
struct SpmPart {
    int32_t image = 0;
    int32_t dstLeft = 0, dstTop = 0, dstRight = 0, dstBottom = 0;
    int32_t unused0 = 0, unused1 = 0;
    int32_t srcLeft = 0, srcTop = 0, srcRight = 0, srcBottom = 0;
    // A DrawMode word: the mode value and the two mirror bits.
    int32_t drawFlags = 0;
    // The blit parameter's scale, 256 = unchanged.
    int32_t alpha = 0;
    int32_t unused2 = 0;
};

// The fixed front of a pattern record, before its hit areas and parts.
struct SpmPatternHead {
    int32_t partCount = 0;
    int32_t width = 0, height = 0;
    // Relative to the origin; the hit tests read the low 24 bits of each,
    // signed, the clipped draw the whole word.
    int32_t hitLeft = 0, hitTop = 0, hitRight = 0, hitBottom = 0;
    // Only the two mirror bits are used.
    int32_t flags = 0;
    int32_t unused0 = 0, unused1 = 0;
    int32_t areaMask = 0;
};

// The fixed middle of an animation record, between its name and its frames.
struct SpmAnimationHead {
    int32_t frameCount = 0;
    int32_t unused0 = 0, unused1 = 0;
};

static_assert(sizeof(SpmHitArea) == 28);
static_assert(offsetof(SpmHitArea, left) == 4);
static_assert(offsetof(SpmHitArea, bottom) == 16);
static_assert(offsetof(SpmHitArea, unused2) == 24);
static_assert(sizeof(SpmPart) == 56);
static_assert(offsetof(SpmPart, dstLeft) == 4);
static_assert(offsetof(SpmPart, unused0) == 20);
static_assert(offsetof(SpmPart, srcLeft) == 28);
static_assert(offsetof(SpmPart, drawFlags) == 44);
static_assert(offsetof(SpmPart, alpha) == 48);
static_assert(offsetof(SpmPart, unused2) == 52);
static_assert(sizeof(SpmPatternHead) == 44);
static_assert(offsetof(SpmPatternHead, width) == 4);
static_assert(offsetof(SpmPatternHead, hitLeft) == 12);
static_assert(offsetof(SpmPatternHead, flags) == 28);
static_assert(offsetof(SpmPatternHead, areaMask) == 40);
static_assert(sizeof(SpmAnimationHead) == 12);

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, SpmHitArea>
void VisitFields(Record& r, Visitor& v) {
    for (auto* f : {&r.unused0, &r.left, &r.top, &r.right, &r.bottom, &r.unused1, &r.unused2}) v.Int(*f);
}

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, SpmPart>
void VisitFields(Record& r, Visitor& v) {
    for (auto* f : {&r.image, &r.dstLeft, &r.dstTop, &r.dstRight, &r.dstBottom, &r.unused0, &r.unused1,
                    &r.srcLeft, &r.srcTop, &r.srcRight, &r.srcBottom, &r.drawFlags, &r.alpha, &r.unused2}) {
        v.Int(*f);
    }
}

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, SpmPatternHead>
void VisitFields(Record& r, Visitor& v) {
    for (auto* f : {&r.partCount, &r.width, &r.height, &r.hitLeft, &r.hitTop, &r.hitRight, &r.hitBottom, &r.flags,
                    &r.unused0, &r.unused1, &r.areaMask}) {
        v.Int(*f);
    }
}

template <class Record, class Visitor>
    requires std::is_same_v<std::remove_const_t<Record>, SpmAnimationHead>
void VisitFields(Record& r, Visitor& v) {
    for (auto* f : {&r.frameCount, &r.unused0, &r.unused1}) v.Int(*f);
}

// The low 24 bits of a stored hit value as a signed number.
constexpr int32_t Spm24(int32_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) << 8) >> 8;
}

// In memory: a pattern with its hit-area slots (none, or all 32) and parts.
struct SpmPattern {
    SpmPatternHead head;
    std::vector<SpmHitArea> areas;
    std::vector<SpmPart> parts;
};

struct SpmFrame {
    int32_t duration = 0;
    // One pattern index per layer, as far as the file holds them.
    std::vector<int32_t> patterns;

    // A frame shows for duration + 1 ticks; a duration below -1 counts as
    // -1, so that no row can have a negative length.
    int64_t Ticks() const { return duration < -1 ? 0 : int64_t{duration} + 1; }
};

struct SpmAnimation {
    std::string name;
    SpmAnimationHead head;
    std::vector<SpmFrame> frames;
    // Sum of the frames' ticks, found once at load.
    int32_t length = 0;
};
