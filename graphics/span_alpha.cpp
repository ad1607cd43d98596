// The alpha blit loops (unscaled, scaled, quadrilateral) and the rule loops.
// The families differ in small ways that are kept as they are: the scaled
// Copy and Fill (and their fall-backs) weigh through 256 where the others
// weigh through 255, the scaled TintAdd and TintSub use tint1, and the quad
// Brighten has no shortcut at 0.
#include <algorithm>

#include "graphics/blit_alpha_ops.h"
#include "graphics/blit_plain_ops.h"
#include "graphics/blit_quad.h"
#include "graphics/blit_stretch.h"
#include "graphics/blit_unscaled.h"
#include "graphics/surface.h"

namespace op = blit_ops;

namespace {

// The alpha byte is 0, as in the mixes of simd_pixel.h.
constexpr Pixel32 kWhite = 0x00FFFFFF;

// Lets a caller name only K and have the colour type deduced. A pixel of alpha a keeps K - a parts
// in 256 of the destination: at alpha 128 that is 127 for K = 255 and 128 for K = 256, so white
// over black gives 128 with the one and 127 with the other.
template <uint32_t K, class C>
op::Through<K, C> ThroughOf(C colour) {
    return op::Through<K, C>{colour};
}

using AlphaAdd = op::AlphaAddSub<true, op::AlphaWeightByParam>;
using AlphaAddWhole = op::AlphaAddSub<true, op::AlphaWeightWhole>;
using AlphaSub = op::AlphaAddSub<false, op::AlphaWeightByParam>;
using AlphaSubWhole = op::AlphaAddSub<false, op::AlphaWeightWhole>;

// Runs the Add or Sub formula of the family through `run`.
template <bool kAdd, class Run>
void AddSubThroughAlpha(int32_t param, Run run) {
    // This test has to come before the casts to unsigned below, where a negative strength would
    // turn into a huge weight. At 0 or less the destination stays untouched.
    if (param <= 0) return;
    if (param < 256) {
        // `run` receives a different type in each branch, so it must be a generic callable; the
        // blit loop is then instantiated once per formula, with no choice left to make per pixel.
        if constexpr (kAdd)
            run(AlphaAdd{{static_cast<uint32_t>(param)}});
        else
            run(AlphaSub{{static_cast<uint32_t>(param)}});
    } else {
        // From 256 up the strength no longer matters, and the formula carries no weight of its
        // own: 256 and 1,000 draw the same.
        if constexpr (kAdd)
            run(AlphaAddWhole{});
        else
            run(AlphaSubWhole{});
    }
}

}  // namespace

// --- Unscaled -----------------------------------------------------------------

void CSurface::SpanAlphaBltCopy(const UnscaledSpan& span, int32_t) {
    // Blend, Darken, Lighten and Brighten hand their end cases to this method, so a change of K
    // here changes them too.
    BlitUnscaled(span, ThroughOf<255>(op::ColourSource{}));
}

void CSurface::SpanAlphaBltFill(const UnscaledSpan& span, int32_t param) {
    // param is a colour here, not a strength. The picture gives only its alpha, which still
    // decides how much of the colour shows at each pixel.
    BlitUnscaled(span, ThroughOf<255>(op::ColourFixed{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltGrey(const UnscaledSpan& span, int32_t) {
    BlitUnscaled(span, ThroughOf<255>(op::ColourGrey{}));
}

void CSurface::SpanAlphaBltInvert(const UnscaledSpan& span, int32_t) {
    BlitUnscaled(span, ThroughOf<255>(op::ColourNot{}));
}

void CSurface::SpanAlphaBltBlend(const UnscaledSpan& span, int32_t param) {
    if (param <= 0) return;
    // At full strength blending equals a plain alpha copy, so AlphaBlend only sees 1 to 255.
    if (param >= 256) return SpanAlphaBltCopy(span, param);
    BlitUnscaled(span, op::AlphaBlend{static_cast<uint32_t>(param)});
}

void CSurface::SpanAlphaBltAdd(const UnscaledSpan& span, int32_t param) {
    AddSubThroughAlpha<true>(param, [&](const auto& f) { BlitUnscaled(span, f); });
}

void CSurface::SpanAlphaBltSub(const UnscaledSpan& span, int32_t param) {
    AddSubThroughAlpha<false>(param, [&](const auto& f) { BlitUnscaled(span, f); });
}

void CSurface::SpanAlphaBltDarken(const UnscaledSpan& span, int32_t param) {
    // Strength 0 means black, not nothing: the picture's shape is still drawn through its alpha.
    // Leaving early here, as Blend does, would make the picture vanish at the dark end of a fade.
    if (param <= 0) return BlitUnscaled(span, ThroughOf<255>(op::ColourFixed{0}));
    if (param >= 256) return SpanAlphaBltCopy(span, param);
    BlitUnscaled(span, ThroughOf<255>(op::ColourScale{static_cast<uint32_t>(param)}));
}

void CSurface::SpanAlphaBltLighten(const UnscaledSpan& span, int32_t param) {
    // The ends are the reverse of Darken's: 0 leaves the picture as it is and 256 turns it white.
    if (param <= 0) return SpanAlphaBltCopy(span, param);
    if (param >= 256) return BlitUnscaled(span, ThroughOf<255>(op::ColourFixed{kWhite}));
    BlitUnscaled(span, ThroughOf<255>(op::ColourLift{static_cast<uint32_t>(param)}));
}

void CSurface::SpanAlphaBltShadow(const UnscaledSpan& span, int32_t param) {
    if (param <= 0) return;
    // Shadow has no separate full-strength formula, so the strength is capped: 300 draws as 256.
    BlitUnscaled(span, op::AlphaShadow{static_cast<uint32_t>(std::min(param, 256))});
}

void CSurface::SpanAlphaBltGreyTint(const UnscaledSpan& span, int32_t param) {
    // A colour has no low or high end, so there are no range tests; a negative param is simply a
    // bit pattern with the top bit set.
    BlitUnscaled(span, ThroughOf<256>(op::ColourGreyTint{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltTint(const UnscaledSpan& span, int32_t param) {
    BlitUnscaled(span, ThroughOf<256>(op::ColourTint{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltBrighten(const UnscaledSpan& span, int32_t param) {
    // Tests for exactly 0, since param is a colour and may be negative as an int32_t. The shortcut
    // also changes the weighting, from 256 to Copy's 255: at alpha 128 the source counts 129 parts
    // instead of 128.
    if (param == 0) return SpanAlphaBltCopy(span, param);
    BlitUnscaled(span, ThroughOf<256>(op::ColourBright{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltTintAdd(const UnscaledSpan& span, int32_t param) {
    if (param == 0) return;
    // The first flag chooses adding over subtracting; the second is set only by the scaled pair
    // and selects its tint1 form.
    BlitUnscaled(span, op::AlphaTintAddSub<true, false>{static_cast<Pixel32>(param)});
}

void CSurface::SpanAlphaBltTintSub(const UnscaledSpan& span, int32_t param) {
    // Unlike TintAdd, a param of 0 does not return early but runs the loop.
    BlitUnscaled(span, op::AlphaTintAddSub<false, false>{static_cast<Pixel32>(param)});
}

// --- Scaled -------------------------------------------------------------------

void CSurface::SpanAlphaBltStretchCopy(const StretchSpan& span, int32_t) {
    BlitStretch(span, ThroughOf<256>(op::ColourSource{}));
}

void CSurface::SpanAlphaBltStretchFill(const StretchSpan& span, int32_t param) {
    BlitStretch(span, ThroughOf<256>(op::ColourFixed{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltStretchGrey(const StretchSpan& span, int32_t) {
    BlitStretch(span, ThroughOf<255>(op::ColourGrey{}));
}

void CSurface::SpanAlphaBltStretchDarken(const StretchSpan& span, int32_t param) {
    // Both ends go through 256 while the strengths between go through 255, so there is a small
    // step at the ends. Over a destination of 200 at alpha 128, black leaves 100 at strength 0,
    // but a source scaled down to 0 at strength 1 leaves 99.
    if (param <= 0) return BlitStretch(span, ThroughOf<256>(op::ColourFixed{0}));
    if (param >= 256) return SpanAlphaBltStretchCopy(span, param);
    BlitStretch(span, ThroughOf<255>(op::ColourScale{static_cast<uint32_t>(param)}));
}

void CSurface::SpanAlphaBltStretchLighten(const StretchSpan& span, int32_t param) {
    if (param <= 0) return SpanAlphaBltStretchCopy(span, param);
    // White goes through 256 like the scaled Fill, so strength 256 and a Fill with white draw the
    // same.
    if (param >= 256) return BlitStretch(span, ThroughOf<256>(op::ColourFixed{kWhite}));
    BlitStretch(span, ThroughOf<255>(op::ColourLift{static_cast<uint32_t>(param)}));
}

void CSurface::SpanAlphaBltStretchBlend(const StretchSpan& span, int32_t param) {
    if (param <= 0) return;
    // Full strength takes the scaled Copy and with it the weighting through 256.
    if (param >= 256) return SpanAlphaBltStretchCopy(span, param);
    BlitStretch(span, op::AlphaBlend{static_cast<uint32_t>(param)});
}

void CSurface::SpanAlphaBltStretchAdd(const StretchSpan& span, int32_t param) {
    // The lambda is run before the call returns, so capturing the span by reference is enough.
    AddSubThroughAlpha<true>(param, [&](const auto& f) { BlitStretch(span, f); });
}

void CSurface::SpanAlphaBltStretchSub(const StretchSpan& span, int32_t param) {
    AddSubThroughAlpha<false>(param, [&](const auto& f) { BlitStretch(span, f); });
}

void CSurface::SpanAlphaBltStretchShadow(const StretchSpan& span, int32_t param) {
    if (param <= 0) return;
    BlitStretch(span, op::AlphaShadow{static_cast<uint32_t>(std::min(param, 256))});
}

void CSurface::SpanAlphaBltStretchGreyTint(const StretchSpan& span, int32_t param) {
    BlitStretch(span, ThroughOf<256>(op::ColourGreyTint{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltStretchTint(const StretchSpan& span, int32_t param) {
    BlitStretch(span, ThroughOf<256>(op::ColourTint{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltStretchBrighten(const StretchSpan& span, int32_t param) {
    // Copy and ColourBright both weigh through 256 here, so this shortcut, unlike the unscaled
    // one, leaves the weighting alone.
    if (param == 0) return SpanAlphaBltStretchCopy(span, param);
    BlitStretch(span, ThroughOf<256>(op::ColourBright{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltStretchTintAdd(const StretchSpan& span, int32_t param) {
    if (param == 0) return;
    BlitStretch(span, op::AlphaTintAddSub<true, true>{static_cast<Pixel32>(param)});
}

void CSurface::SpanAlphaBltStretchTintSub(const StretchSpan& span, int32_t param) {
    BlitStretch(span, op::AlphaTintAddSub<false, true>{static_cast<Pixel32>(param)});
}

// --- Quadrilateral ------------------------------------------------------------

void CSurface::SpanAlphaBltQuadCopy(const QuadArgs& quad, int32_t) {
    // Weighs through 255 like the unscaled Copy, so the end cases of the quad Darken, Lighten and
    // Blend keep the weighting of their middle range.
    BlitQuad(quad, ThroughOf<255>(op::ColourSource{}));
}

void CSurface::SpanAlphaBltQuadFill(const QuadArgs& quad, int32_t param) {
    BlitQuad(quad, ThroughOf<255>(op::ColourFixed{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltQuadGrey(const QuadArgs& quad, int32_t) {
    BlitQuad(quad, ThroughOf<255>(op::ColourGrey{}));
}

void CSurface::SpanAlphaBltQuadHalfColor(const QuadArgs& quad, int32_t param) {
    // param is a colour. This operation has its own formula instead of a Through, and neither the
    // unscaled nor the scaled group has a counterpart.
    BlitQuad(quad, op::AlphaHalfColor{static_cast<Pixel32>(param)});
}

void CSurface::SpanAlphaBltQuadInvert(const QuadArgs& quad, int32_t) {
    BlitQuad(quad, ThroughOf<255>(op::ColourNot{}));
}

void CSurface::SpanAlphaBltQuadDarken(const QuadArgs& quad, int32_t param) {
    // As in the unscaled Darken, 0 draws a black shape through the alpha.
    if (param <= 0) return BlitQuad(quad, ThroughOf<255>(op::ColourFixed{0}));
    if (param >= 256) return SpanAlphaBltQuadCopy(quad, param);
    BlitQuad(quad, ThroughOf<255>(op::ColourScale{static_cast<uint32_t>(param)}));
}

void CSurface::SpanAlphaBltQuadLighten(const QuadArgs& quad, int32_t param) {
    if (param <= 0) return SpanAlphaBltQuadCopy(quad, param);
    if (param >= 256) return BlitQuad(quad, ThroughOf<255>(op::ColourFixed{kWhite}));
    BlitQuad(quad, ThroughOf<255>(op::ColourLift{static_cast<uint32_t>(param)}));
}

void CSurface::SpanAlphaBltQuadBlend(const QuadArgs& quad, int32_t param) {
    if (param <= 0) return;
    if (param >= 256) return SpanAlphaBltQuadCopy(quad, param);
    BlitQuad(quad, op::AlphaBlend{static_cast<uint32_t>(param)});
}

void CSurface::SpanAlphaBltQuadAdd(const QuadArgs& quad, int32_t param) {
    AddSubThroughAlpha<true>(param, [&](const auto& f) { BlitQuad(quad, f); });
}

void CSurface::SpanAlphaBltQuadSub(const QuadArgs& quad, int32_t param) {
    AddSubThroughAlpha<false>(param, [&](const auto& f) { BlitQuad(quad, f); });
}

void CSurface::SpanAlphaBltQuadShadow(const QuadArgs& quad, int32_t param) {
    if (param <= 0) return;
    BlitQuad(quad, op::AlphaShadow{static_cast<uint32_t>(std::min(param, 256))});
}

void CSurface::SpanAlphaBltQuadGreyTint(const QuadArgs& quad, int32_t param) {
    BlitQuad(quad, ThroughOf<256>(op::ColourGreyTint{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltQuadTint(const QuadArgs& quad, int32_t param) {
    BlitQuad(quad, ThroughOf<256>(op::ColourTint{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltQuadBrighten(const QuadArgs& quad, int32_t param) {
    // A param of 0 is weighed through 256 as well, where the unscaled Brighten would switch to
    // 255.
    BlitQuad(quad, ThroughOf<256>(op::ColourBright{static_cast<Pixel32>(param)}));
}

void CSurface::SpanAlphaBltQuadTintAdd(const QuadArgs& quad, int32_t param) {
    if (param == 0) return;
    BlitQuad(quad, op::AlphaTintAddSub<true, false>{static_cast<Pixel32>(param)});
}

void CSurface::SpanAlphaBltQuadTintSub(const QuadArgs& quad, int32_t param) {
    BlitQuad(quad, op::AlphaTintAddSub<false, false>{static_cast<Pixel32>(param)});
}

// --- Rule ---------------------------------------------------------------------

void CSurface::SpanRuleBltDarken(const UnscaledSpan& span, int32_t param) {
    // The ends use the plain operations rather than a Through, so 0 fills with black and 256
    // copies the source.
    if (param <= 0) return BlitUnscaled(span, op::Fill{0});
    if (param >= 256) return BlitUnscaled(span, op::Copy{});
    // Maps strengths 1 to 255 onto -254 to 254 in steps of 2, with 128 at 0. The value must stay
    // signed, and the tests above keep the doubling from overflowing.
    BlitUnscaled(span, op::RuleDarken{2 * param - 256});
}

void CSurface::SpanRuleBltLighten(const UnscaledSpan& span, int32_t param) {
    if (param <= 0) return BlitUnscaled(span, op::Copy{});
    if (param >= 256) return BlitUnscaled(span, op::Fill{kWhite});
    // The same signed mapping as Darken's: 64 gives -128 and 192 gives 128.
    BlitUnscaled(span, op::RuleLighten{2 * param - 256});
}

void CSurface::SpanRuleBltBlend(const UnscaledSpan& span, int32_t param) {
    // Strength 0 leaves the destination alone, whereas Darken and Lighten still draw at 0.
    if (param <= 0) return;
    if (param >= 256) return BlitUnscaled(span, op::Copy{});
    // Runs the other way from Darken and Lighten, falling as the strength grows: 1 gives 510, 128
    // gives 256 and 255 gives 2.
    BlitUnscaled(span, op::RuleBlend{512 - 2 * param});
}
