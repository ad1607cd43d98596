#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/draw_mode.h"
#include "graphics/surface.h"

// Which software loop draws each family, geometry and mode. A family has one
// row per mode it draws, naming the loop of each geometry; a mode without a
// row, or a geometry without a loop in its row, draws nothing. The memory
// surface dispatchers look their loops up here, and the software side of
// IsDrawModeSupported is read off the same rows, so the two cannot differ.
// A new mode is its loops and one row per family.

template <class Args>
struct BlitLoops {
    using Loop = void (*)(const Args&, int32_t);
    Loop first = nullptr;
    // BlendAdd's Add pass, run over the same pixels after the Blend pass.
    Loop second = nullptr;

    constexpr bool Exists() const { return first != nullptr; }
    void Run(const Args& args, int32_t param) const {
        first(args, param);
        if (second) second(args, param);
    }
};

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

namespace blit_table {

using S = CSurface;
using D = DrawMode;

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

using FamilyRows = std::array<BlitRow, kDrawModeSlots>;

// BlendAdd is the Blend pass and then the Add pass over the same pixels,
// wherever the family has both.
template <class Args>
consteval BlitLoops<Args> BlendThenAdd(const BlitLoops<Args>& blend, const BlitLoops<Args>& add) {
    if (!blend.Exists() || !add.Exists()) return {};
    if (blend.second || add.second) throw "not one pass each";
    return {blend.first, add.first};
}

template <std::size_t N>
consteval FamilyRows BySlot(const BlitRow (&rows)[N]) {
    FamilyRows out{};
    bool filled[kDrawModeSlots] = {};
    for (const BlitRow& row : rows) {
        const int32_t slot = DrawModeSlot(row.mode);
        if (slot == kNoDrawModeSlot || row.mode == D::BlendAdd || filled[slot])
            throw "a row that is not one mode of its own";
        filled[slot] = true;
        out[slot] = row;
    }
    const BlitRow& blend = out[DrawModeSlot(D::Blend)];
    const BlitRow& add = out[DrawModeSlot(D::Add)];
    out[DrawModeSlot(D::BlendAdd)] = {D::BlendAdd, BlendThenAdd(blend.unscaled, add.unscaled),
                                      BlendThenAdd(blend.stretch, add.stretch),
                                      BlendThenAdd(blend.quad, add.quad)};
    return out;
}

}  // namespace blit_table

// Indexed by BlitFamily, then by DrawModeSlot.
inline constexpr std::array<blit_table::FamilyRows, 3> kBlitTable = {
    blit_table::BySlot(blit_table::kPlain), blit_table::BySlot(blit_table::kAlpha),
    blit_table::BySlot(blit_table::kRule)};

// The loops of a mode value (without the mirror flags).
template <BlitGeometry G>
constexpr const auto& FindBlitLoops(BlitFamily family, uint32_t mode) {
    return LoopsOf<G>(kBlitTable[static_cast<std::size_t>(family)][DrawModeSlot(mode)]);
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
