#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/draw_mode.h"
#include "graphics/surface.h"

// Which software loop draws each mode: for the blits by family, geometry and
// mode, for the fills and lines by shape and mode. A family has one row per
// mode it draws, naming the loop of each geometry (each shape); a mode without
// a row, or a geometry without a loop in its row, draws nothing. The memory
// surface dispatchers look their loops up here, and the software side of
// IsDrawModeSupported is read off the same rows, so the two cannot differ.
// A new mode is its loops and one row per family.

// The loop of one mode, or none.
template <class Loop>
struct LoopPasses {
    constexpr LoopPasses() = default;
    constexpr LoopPasses(Loop loop) : first(loop), passes(1) {}
    // BlendAdd: the Add pass runs over the same pixels after the Blend pass.
    constexpr LoopPasses(Loop blend, Loop add) : first(blend), second(add), passes(2) {}

    Loop first = nullptr;
    Loop second = nullptr;
    // Counted rather than read off the pointers: where null checks are kept
    // (the sanitizer build), a function's address is not known to differ from
    // null at compile time, and the support matrix is worked out then.
    int32_t passes = 0;

    constexpr bool Exists() const { return passes > 0; }
    template <class... Args>
    void Run(const Args&... args) const {
        first(args...);
        if (passes > 1) second(args...);
    }
};

template <class Args>
using BlitLoops = LoopPasses<void (*)(const Args&, int32_t)>;

struct BlitRow {
    uint32_t mode = DrawMode::Copy;
    BlitLoops<UnscaledSpan> unscaled;
    BlitLoops<StretchSpan> stretch;
    BlitLoops<QuadArgs> quad;
};

template <BlitGeometry G>
constexpr const auto& LoopsOf(const BlitRow& row) {
    if constexpr (G == BlitGeometry::Unscaled)
        return row.unscaled;
    else if constexpr (G == BlitGeometry::Stretch)
        return row.stretch;
    else
        return row.quad;
}

// The fills and lines, one loop per shape.
struct ShapeRow {
    uint32_t mode = DrawMode::Copy;
    LoopPasses<void (*)(const FillSpan&, Pixel32, int32_t)> fill;
    LoopPasses<void (*)(Pixel32*, int32_t, Pixel32, int32_t)> hLine;
    LoopPasses<void (*)(Pixel32*, int32_t, ptrdiff_t, Pixel32, int32_t)> vLine;
    LoopPasses<void (*)(const LineArgs&, Pixel32, int32_t)> line;
    LoopPasses<void (*)(Pixel32*, int32_t, Pixel32, Pixel32, int32_t)> hLine2;
    LoopPasses<void (*)(Pixel32*, int32_t, ptrdiff_t, Pixel32, Pixel32, int32_t)> vLine2;
    LoopPasses<void (*)(const LineArgs&, Pixel32, Pixel32, int32_t)> line2;
};

namespace loop_table {

using S = CSurface;
using D = DrawMode;

// BlendAdd is the Blend pass and then the Add pass over the same pixels,
// wherever the family has both.
template <class Loop>
consteval LoopPasses<Loop> BlendThenAdd(const LoopPasses<Loop>& blend,
                                        const LoopPasses<Loop>& add) {
    if (!blend.Exists() || !add.Exists()) return {};
    if (blend.passes != 1 || add.passes != 1) throw "not one pass each";
    return {blend.first, add.first};
}

consteval BlitRow BlendThenAdd(const BlitRow& blend, const BlitRow& add) {
    return {D::BlendAdd, BlendThenAdd(blend.unscaled, add.unscaled),
            BlendThenAdd(blend.stretch, add.stretch), BlendThenAdd(blend.quad, add.quad)};
}

consteval ShapeRow BlendThenAdd(const ShapeRow& blend, const ShapeRow& add) {
    return {D::BlendAdd,
            BlendThenAdd(blend.fill, add.fill),
            BlendThenAdd(blend.hLine, add.hLine),
            BlendThenAdd(blend.vLine, add.vLine),
            BlendThenAdd(blend.line, add.line),
            BlendThenAdd(blend.hLine2, add.hLine2),
            BlendThenAdd(blend.vLine2, add.vLine2),
            BlendThenAdd(blend.line2, add.line2)};
}

template <class Row>
using BySlotRows = std::array<Row, kDrawModeSlots>;

// The rows placed by mode slot, BlendAdd made of the Blend and Add rows.
template <class Row, std::size_t N>
consteval BySlotRows<Row> BySlot(const Row (&rows)[N]) {
    BySlotRows<Row> out{};
    bool filled[kDrawModeSlots] = {};
    for (const Row& row : rows) {
        const int32_t slot = DrawModeSlot(row.mode);
        if (slot == kNoDrawModeSlot || row.mode == D::BlendAdd || filled[slot])
            throw "a row that is not one mode of its own";
        filled[slot] = true;
        out[slot] = row;
    }
    out[DrawModeSlot(D::BlendAdd)] =
        BlendThenAdd(out[DrawModeSlot(D::Blend)], out[DrawModeSlot(D::Add)]);
    return out;
}

// A loop drawn with the parameter 128, whatever the caller passed.
template <class Args, void (*Loop)(const Args&, int32_t)>
void AtHalf(const Args& args, int32_t) {
    Loop(args, 128);
}

constexpr BlitRow kPlain[] = {
    {D::Copy, {&S::SpanBltCopy}, {&S::SpanBltStretchCopy}, {&S::SpanBltQuadCopy}},
    {D::Fill, {&S::SpanBltFill}, {&S::SpanBltStretchFill}, {&S::SpanBltQuadFill}},
    {D::Grey, {&S::SpanBltGrey}, {&S::SpanBltStretchGrey}, {&S::SpanBltQuadGrey}},
    {D::HalfColor,
     {&S::SpanBltHalfColor},
     {&S::SpanBltStretchHalfColor},
     {&S::SpanBltQuadHalfColor}},
    {D::Dither, {&S::SpanBltDither}, {&S::SpanBltStretchDither}, {}},
    {D::Darken, {&S::SpanBltDarken}, {&S::SpanBltStretchDarken}, {&S::SpanBltQuadDarken}},
    {D::Lighten, {&S::SpanBltLighten}, {&S::SpanBltStretchLighten}, {&S::SpanBltQuadLighten}},
    {D::Half, {&S::SpanBltHalf}, {&S::SpanBltStretchHalf}, {&S::SpanBltQuadHalf}},
    {D::Blend, {&S::SpanBltBlend}, {&S::SpanBltStretchBlend}, {&S::SpanBltQuadBlend}},
    {D::Add, {&S::SpanBltAdd}, {&S::SpanBltStretchAdd}, {&S::SpanBltQuadAdd}},
    {D::Sub, {&S::SpanBltSub}, {&S::SpanBltStretchSub}, {&S::SpanBltQuadSub}},
    {D::Tint, {&S::SpanBltTint}, {&S::SpanBltStretchTint}, {&S::SpanBltQuadTint}},
    {D::Brighten, {&S::SpanBltBrighten}, {&S::SpanBltStretchBrighten}, {&S::SpanBltQuadBrighten}},
    {D::GreyTint, {&S::SpanBltGreyTint}, {&S::SpanBltStretchGreyTint}, {&S::SpanBltQuadGreyTint}},
    {D::TintAdd, {&S::SpanBltTintAdd}, {&S::SpanBltStretchTintAdd}, {&S::SpanBltQuadTintAdd}},
    {D::TintSub, {&S::SpanBltTintSub}, {&S::SpanBltStretchTintSub}, {&S::SpanBltQuadTintSub}},
    {D::Invert, {&S::SpanBltInvert}, {&S::SpanBltStretchInvert}, {&S::SpanBltQuadInvert}},
    {D::Blur, {&S::SpanBltBlur}, {}, {}},
};

// HalfColor, Dither and Half are the plain loops, which ignore the alpha,
// except on a quadrilateral, where Half is the alpha Blend at opacity 128.
constexpr BlitRow kAlpha[] = {
    {D::Copy, {&S::SpanAlphaBltCopy}, {&S::SpanAlphaBltStretchCopy}, {&S::SpanAlphaBltQuadCopy}},
    {D::Fill, {&S::SpanAlphaBltFill}, {&S::SpanAlphaBltStretchFill}, {&S::SpanAlphaBltQuadFill}},
    {D::Grey, {&S::SpanAlphaBltGrey}, {&S::SpanAlphaBltStretchGrey}, {&S::SpanAlphaBltQuadGrey}},
    {D::HalfColor,
     {&S::SpanBltHalfColor},
     {&S::SpanBltStretchHalfColor},
     {&S::SpanAlphaBltQuadHalfColor}},
    {D::Dither, {&S::SpanBltDither}, {&S::SpanBltStretchDither}, {}},
    {D::Darken,
     {&S::SpanAlphaBltDarken},
     {&S::SpanAlphaBltStretchDarken},
     {&S::SpanAlphaBltQuadDarken}},
    {D::Lighten,
     {&S::SpanAlphaBltLighten},
     {&S::SpanAlphaBltStretchLighten},
     {&S::SpanAlphaBltQuadLighten}},
    {D::Half,
     {&S::SpanBltHalf},
     {&S::SpanBltStretchHalf},
     {&AtHalf<QuadArgs, &S::SpanAlphaBltQuadBlend>}},
    {D::Blend,
     {&S::SpanAlphaBltBlend},
     {&S::SpanAlphaBltStretchBlend},
     {&S::SpanAlphaBltQuadBlend}},
    {D::Add, {&S::SpanAlphaBltAdd}, {&S::SpanAlphaBltStretchAdd}, {&S::SpanAlphaBltQuadAdd}},
    {D::Sub, {&S::SpanAlphaBltSub}, {&S::SpanAlphaBltStretchSub}, {&S::SpanAlphaBltQuadSub}},
    {D::Tint, {&S::SpanAlphaBltTint}, {&S::SpanAlphaBltStretchTint}, {&S::SpanAlphaBltQuadTint}},
    {D::Brighten,
     {&S::SpanAlphaBltBrighten},
     {&S::SpanAlphaBltStretchBrighten},
     {&S::SpanAlphaBltQuadBrighten}},
    {D::GreyTint,
     {&S::SpanAlphaBltGreyTint},
     {&S::SpanAlphaBltStretchGreyTint},
     {&S::SpanAlphaBltQuadGreyTint}},
    {D::TintAdd,
     {&S::SpanAlphaBltTintAdd},
     {&S::SpanAlphaBltStretchTintAdd},
     {&S::SpanAlphaBltQuadTintAdd}},
    {D::TintSub,
     {&S::SpanAlphaBltTintSub},
     {&S::SpanAlphaBltStretchTintSub},
     {&S::SpanAlphaBltQuadTintSub}},
    {D::Invert, {&S::SpanAlphaBltInvert}, {}, {&S::SpanAlphaBltQuadInvert}},
    {D::Shadow,
     {&S::SpanAlphaBltShadow},
     {&S::SpanAlphaBltStretchShadow},
     {&S::SpanAlphaBltQuadShadow}},
};

// Only the unscaled form has rule loops: scaled, the rule picture is drawn
// by the plain loops (its alpha plays no part), and on a quadrilateral by the
// alpha loops.
constexpr BlitRow kRule[] = {
    {D::Darken, {&S::SpanRuleBltDarken}, {&S::SpanBltStretchDarken}, {&S::SpanAlphaBltQuadDarken}},
    {D::Lighten,
     {&S::SpanRuleBltLighten},
     {&S::SpanBltStretchLighten},
     {&S::SpanAlphaBltQuadLighten}},
    {D::Blend, {&S::SpanRuleBltBlend}, {&S::SpanBltStretchBlend}, {&S::SpanAlphaBltQuadBlend}},
};

// Dither only fills; the two-colour lines have no Invert.
constexpr ShapeRow kShapes[] = {
    {D::Copy,
     {&S::SpanFillCopy},
     {&S::SpanHLineCopy},
     {&S::SpanVLineCopy},
     {&S::SpanLineCopy},
     {&S::SpanHLine2Copy},
     {&S::SpanVLine2Copy},
     {&S::SpanLine2Copy}},
    {D::Dither, {&S::SpanFillDither}, {}, {}, {}, {}, {}, {}},
    {D::Half,
     {&S::SpanFillHalf},
     {&S::SpanHLineHalf},
     {&S::SpanVLineHalf},
     {&S::SpanLineHalf},
     {&S::SpanHLine2Half},
     {&S::SpanVLine2Half},
     {&S::SpanLine2Half}},
    {D::Blend,
     {&S::SpanFillBlend},
     {&S::SpanHLineBlend},
     {&S::SpanVLineBlend},
     {&S::SpanLineBlend},
     {&S::SpanHLine2Blend},
     {&S::SpanVLine2Blend},
     {&S::SpanLine2Blend}},
    {D::Add,
     {&S::SpanFillAdd},
     {&S::SpanHLineAdd},
     {&S::SpanVLineAdd},
     {&S::SpanLineAdd},
     {&S::SpanHLine2Add},
     {&S::SpanVLine2Add},
     {&S::SpanLine2Add}},
    {D::Sub,
     {&S::SpanFillSub},
     {&S::SpanHLineSub},
     {&S::SpanVLineSub},
     {&S::SpanLineSub},
     {&S::SpanHLine2Sub},
     {&S::SpanVLine2Sub},
     {&S::SpanLine2Sub}},
    {D::Invert,
     {&S::SpanFillInvert},
     {&S::SpanHLineInvert},
     {&S::SpanVLineInvert},
     {&S::SpanLineInvert},
     {},
     {},
     {}},
};

}  // namespace loop_table

// Indexed by BlitFamily, then by DrawModeSlot.
inline constexpr std::array<loop_table::BySlotRows<BlitRow>, 3> kBlitTable = {
    loop_table::BySlot(loop_table::kPlain), loop_table::BySlot(loop_table::kAlpha),
    loop_table::BySlot(loop_table::kRule)};

// The loops of a mode value (without the mirror flags).
template <BlitGeometry G>
constexpr const auto& FindBlitLoops(BlitFamily family, uint32_t mode) {
    return LoopsOf<G>(kBlitTable[static_cast<std::size_t>(family)][DrawModeSlot(mode)]);
}

// Indexed by DrawModeSlot of the whole mode word: a fill or line given a
// mirror flag finds no row.
inline constexpr loop_table::BySlotRows<ShapeRow> kShapeTable =
    loop_table::BySlot(loop_table::kShapes);

// The loops of each shape for a whole mode word.
constexpr const ShapeRow& FindShapeLoops(uint32_t mode) {
    return kShapeTable[DrawModeSlot(mode)];
}

// The virtual blits of each family that other forms hand on to: a rotated
// blit draws through the quad or the stretched form of the actual class, and
// every line of a raster blit is one stretched blit.
struct BlitFamilyCalls {
    decltype(&CSurface::BltStretch) stretch;
    decltype(&CSurface::BltQuad) quad;
};

// Indexed by BlitFamily.
inline constexpr BlitFamilyCalls kBlitFamilyCalls[] = {
    {&CSurface::BltStretch, &CSurface::BltQuad},
    {&CSurface::AlphaBltStretch, &CSurface::AlphaBltQuad},
    {&CSurface::RuleBltStretch, &CSurface::RuleBltQuad},
};
