/*
 * Describes each draw mode of the card back-end as an ordered list of passes, in one constant
 * table per family, and works out the colours those passes need. FindPassRow picks the table by
 * family and the row by mode. A pass names a colour rule instead of a colour, so the tables stay
 * constant while PassDiffuseColour and PassSpecularColour turn the rule into an ARGB value from
 * the draw's own parameter, rule level and colour. Nothing here calls the device or keeps state.
 * The order inside a row matters, since later passes blend with what earlier ones left.
 */
#include "graphics/d3d_passes.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "graphics/draw_mode.h"

namespace {

using B = platform::GpuBlend;
using A = platform::GpuArg;
using D = PassDiffuse;
using O = PassAlphaOp;
using S = PassSpecular;
using G = PassGuard;
using M = DrawMode;

constexpr bool T = true;   // the source's texture
constexpr bool N = false;  // no texture

// A pass with blending off (the blend factors still go to SrcColor, Zero).
constexpr Pass Off(bool texture, D diffuse, S specular = S::Default, PassProgram program = PassProgram::None) {
    // Fields not set here, blend among them, stay at Pass's own defaults, so changing those
    // defaults changes every opaque pass in the tables.
    Pass p;
    p.texture = texture;
    p.diffuse = diffuse;
    p.specular = specular;
    p.program = program;
    return p;
}

// The blended result is source * src + destination * dst. arg1 and op choose where the source
// alpha comes from, which matters only when a factor reads it.
constexpr Pass On(bool texture, D diffuse, B src, B dst, A arg1, O op, S specular = S::Default,
                  PassProgram program = PassProgram::None) {
    Pass p;
    p.texture = texture;
    p.diffuse = diffuse;
    p.specular = specular;
    p.blend = true;
    p.srcBlend = src;
    p.destBlend = dst;
    p.alphaArg1 = arg1;
    p.alphaOp = op;
    p.program = program;
    return p;
}

// Works on a copy, so one shared pass constant can appear several times in a row with different
// offsets.
constexpr Pass Moved(Pass p, int8_t dx, int8_t dy) {
    p.dx = dx;
    p.dy = dy;
    return p;
}

constexpr Pass ToColour1(Pass p) {
    p.endColour1 = true;
    return p;
}

// The pass count is taken from the argument list, so it cannot disagree with the passes given;
// they are stored in the order written.
template <class... P>
constexpr PassRow Row(uint32_t mode, uint8_t guards, P... passes) {
    return PassRow{mode, guards, static_cast<uint8_t>(sizeof...(passes)), {passes...}};
}

// Turning the destination over: 1 - destination, whatever was there.
constexpr Pass kInvertDest = On(N, D::White, B::InvDestColor, B::Zero, A::Texture, O::Select);

// Alpha comes from the diffuse colour alone, so the texture's own alpha plays no part in the plain
// family.
constexpr Pass kPlainBlend = On(T, D::ParamAlphaWhite, B::SrcAlpha, B::InvSrcAlpha, A::Diffuse, O::Select);
constexpr Pass kPlainAdd = On(T, D::ParamAlphaWhite, B::SrcAlpha, B::One, A::Diffuse, O::Select);
// One neighbour's share of Blur. The centre is drawn at 0x80 and four neighbours are added at 0x20
// each: 128 + 4 * 32 = 256, so the overall brightness stays about the same.
constexpr Pass kPlainBlur = On(T, D::Grey20, B::One, B::One, A::Texture, O::Select);

// Sub has no subtracting blend to use, so it inverts the destination, adds, and inverts back. With
// destination 200 and a source share of 50: 55, then 105, then 150. With destination 30 the sum
// 225 + 50 saturates at 255 and turns back into 0, which gives the clamp at black. Dropping either
// inversion would leave a negative picture.
constexpr PassRow kPlain[] = {
    Row(M::Copy, 0, Off(T, D::White)),
    Row(M::Fill, 0, Off(N, D::Param)),
    Row(M::Grey, 0, Off(T, D::White, S::Default, PassProgram::Grey)),
    Row(M::HalfColor, 0, On(N, D::HalfParamColour, B::SrcAlpha, B::InvSrcAlpha, A::Texture, O::Select)),
    Row(M::Darken, 0, Off(T, D::DarkenLevel)),
    Row(M::Lighten, 0, Off(T, D::White),
        On(N, D::ParamAlphaWhite, B::SrcAlpha, B::InvSrcAlpha, A::Texture, O::Select)),
    Row(M::Half, 0, On(T, D::HalfWhite, B::SrcAlpha, B::InvSrcAlpha, A::Diffuse, O::Select)),
    Row(M::Blend, G::SkipNotPositive, kPlainBlend),
    Row(M::Add, G::SkipNotPositive | G::Cap255, kPlainAdd),
    Row(M::Sub, G::SkipNotPositive, kInvertDest, kPlainAdd, kInvertDest),
    Row(M::Tint, 0, Off(T, D::Param)),
    Row(M::Brighten, 0, Off(T, D::White, S::Param)),
    Row(M::GreyTint, 0, Off(T, D::White, S::Default, PassProgram::GreyTint)),
    Row(M::TintAdd, G::SkipZero, On(T, D::Param, B::One, B::One, A::Diffuse, O::Select)),
    Row(M::Invert, 0, Off(T, D::White), kInvertDest),
    Row(M::Blur, 0, Off(T, D::Grey80), Moved(kPlainBlur, -1, 0), Moved(kPlainBlur, 1, 0), Moved(kPlainBlur, 0, -1),
        Moved(kPlainBlur, 0, 1)),
    Row(M::Multiply, G::SkipNotPositive, On(T, D::ParamAlphaWhite, B::Zero, B::SrcColor, A::Diffuse, O::Select)),
    Row(M::BlendAdd, G::SkipNotPositive, kPlainBlend, kPlainAdd),
};

// Texture alpha is multiplied by the parameter: 128 in both gives about 64, so transparent parts
// of the picture stay untouched at any opacity.
constexpr Pass kAlphaBlend = On(T, D::ParamAlphaWhite, B::SrcAlpha, B::InvSrcAlpha, A::Texture, O::Modulate);
constexpr Pass kAlphaAdd = On(T, D::ParamAlphaWhite, B::SrcAlpha, B::One, A::Texture, O::Modulate);

constexpr Pass Over(D diffuse, O op = O::Select, S specular = S::Default, PassProgram program = PassProgram::None) {
    return On(T, diffuse, B::SrcAlpha, B::InvSrcAlpha, A::Texture, op, specular, program);
}

// Fill and HalfColor use a black diffuse to cancel the texture's colour and bring the parameter in
// as specular, leaving the texture to supply only the shape through its alpha. This relies on the
// specular state that CD3DDraw::SetDeviceStates turns on.
constexpr PassRow kAlpha[] = {
    Row(M::Copy, 0, Over(D::White)),
    Row(M::Fill, 0, Over(D::Black, O::Select, S::Param)),
    Row(M::Grey, 0, Over(D::White, O::Select, S::Default, PassProgram::Grey)),
    Row(M::HalfColor, 0, Over(D::HalfBlack, O::Modulate, S::Param)),
    Row(M::Darken, 0, Over(D::DarkenLevel)),
    Row(M::Lighten, G::NeedsLighten, Over(D::White, O::Select, S::Default, PassProgram::Lighten)),
    Row(M::Half, 0, Over(D::HalfWhite, O::Modulate)),
    Row(M::Blend, G::SkipNotPositive, kAlphaBlend),
    Row(M::Add, G::SkipNotPositive | G::Cap255, kAlphaAdd),
    Row(M::Sub, G::SkipNotPositive, kInvertDest, kAlphaAdd, kInvertDest),
    Row(M::Tint, 0, Over(D::Param)),
    Row(M::Brighten, 0, Over(D::White, O::Select, S::Param)),
    Row(M::GreyTint, 0, Over(D::White, O::Select, S::Default, PassProgram::GreyTint)),
    Row(M::TintAdd, G::SkipZero, On(T, D::ParamOpaque, B::SrcAlpha, B::One, A::Texture, O::Modulate)),
    Row(M::Shadow, G::Cap255, Over(D::ParamAlphaBlack, O::Modulate)),
    Row(M::Multiply, G::SkipNotPositive | G::Cap255,
        On(T, D::ParamAlphaWhite, B::Zero, B::SrcColor, A::Texture, O::Modulate)),
    Row(M::BlendAdd, G::SkipNotPositive, kAlphaBlend, kAlphaAdd),
};

// Lighten and Darken first draw the picture opaque, then cover it by the rule's alpha. Darken
// swaps the two factors and its source is black, so what remains is picture * alpha: high alpha
// keeps the picture, low alpha turns it black.
constexpr PassRow kRule[] = {
    Row(M::Blend, 0, Over(D::RuleWhite, O::Rule)),
    Row(M::Lighten, 0, Off(T, D::White), Over(D::RuleBlack, O::Rule, S::White)),
    Row(M::Darken, 0, Off(T, D::White),
        On(T, D::RuleBlack, B::InvSrcAlpha, B::SrcAlpha, A::Texture, O::Rule, S::Black)),
};

constexpr Pass kColourBlend = On(N, D::ColourParamOr, B::SrcAlpha, B::InvSrcAlpha, A::Diffuse, O::Select);
constexpr Pass kColourAdd = On(N, D::ColourParamOr, B::SrcAlpha, B::One, A::Diffuse, O::Select);
constexpr Pass kWhiteInvert = On(N, D::White, B::InvDestColor, B::Zero, A::Texture, O::Select);

constexpr PassRow kFill[] = {
    Row(M::Copy, 0, Off(N, D::Colour)),
    Row(M::Half, 0, On(N, D::ColourHalfOr, B::SrcAlpha, B::InvSrcAlpha, A::Diffuse, O::Select)),
    Row(M::Blend, 0, kColourBlend),
    Row(M::Add, 0, kColourAdd),
    Row(M::Sub, 0, kWhiteInvert, kColourAdd, kWhiteInvert),
    Row(M::Invert, 0, kWhiteInvert),
    Row(M::BlendAdd, 0, kColourBlend, kColourAdd),
};

// Replaces the colour's alpha with 0x80, where Half in the fill table ORs the bit in and so keeps
// a higher alpha.
constexpr Pass kLineHalf = On(N, D::ColourHalfAlpha, B::SrcAlpha, B::InvSrcAlpha, A::Diffuse, O::Select);

// Darken and Lighten change the line's own colour and draw it opaque; the destination is not read.
constexpr PassRow kLine[] = {
    Row(M::Copy, 0, Off(N, D::Colour)),
    Row(M::Darken, 0, Off(N, D::ColourDarken)),
    Row(M::Lighten, 0, Off(N, D::ColourLighten)),
    Row(M::Half, 0, kLineHalf),
    Row(M::Blend, 0, kColourBlend),
    Row(M::Add, 0, kColourAdd),
    Row(M::Sub, 0, kWhiteInvert, kColourAdd, kWhiteInvert),
    Row(M::Invert, 0, kWhiteInvert),
    Row(M::BlendAdd, 0, kColourBlend, kColourAdd),
};

// Two-colour lines draw colour0, except that Add runs from colour0 to
// colour1 (alone and as the second pass of BlendAdd).
constexpr PassRow kLine2[] = {
    Row(M::Copy, 0, Off(N, D::Colour)),
    Row(M::Half, 0, kLineHalf),
    Row(M::Blend, 0, kColourBlend),
    Row(M::Add, 0, ToColour1(kColourAdd)),
    Row(M::Sub, 0, kWhiteInvert, kColourAdd, kWhiteInvert),
    Row(M::Invert, 0, kWhiteInvert),
    Row(M::BlendAdd, 0, kColourBlend, ToColour1(kColourAdd)),
};

// The spans view constant tables of static lifetime, so row pointers taken from them stay valid.
std::span<const PassRow> Rows(PassFamily family) {
    switch (family) {
        case PassFamily::Plain: return kPlain;
        case PassFamily::Alpha: return kAlpha;
        case PassFamily::Rule: return kRule;
        case PassFamily::Fill: return kFill;
        case PassFamily::Line: return kLine;
        case PassFamily::Line2: return kLine2;
    }
    // A value outside the enumerators gets no rows, which FindPassRow reports as null.
    return {};
}

// Keeps alpha and maps the three colour bytes. f must return at most 255, or its result spills
// into the next channel.
uint32_t PerChannel(uint32_t c, auto f) {
    return (c & 0xFF000000u) | f((c >> 16) & 0xFF) << 16 | f((c >> 8) & 0xFF) << 8 | f(c & 0xFF);
}

}  // namespace

// Null means the family has no passes for the mode, so callers must check. The comparison is
// exact: pass the mode without its mirror flags.
const PassRow* FindPassRow(PassFamily family, uint32_t mode) {
    for (const PassRow& row : Rows(family))
        if (row.mode == mode) return &row;
    return nullptr;
}

uint32_t PassDiffuseColour(PassDiffuse rule, int32_t p, int32_t ruleLevel, uint32_t c) {
    // Unsigned, so shifting by 24 simply drops all but the low eight bits: p = 128 gives alpha
    // 0x80.
    const auto up = static_cast<uint32_t>(p);
    const auto a = static_cast<uint32_t>(ruleLevel) & 0xFF;
    // Used by the two line rules, where 0 leaves nothing for Darken and 256 means full strength
    // for Lighten; 300 acts as 256.
    const auto level = static_cast<uint32_t>(std::clamp(p, 0, 256));
    switch (rule) {
        case D::White: return 0xFFFFFFFF;
        case D::Param: return up;
        case D::ParamAlphaWhite: return up << 24 | 0xFFFFFF;
        case D::ParamAlphaBlack: return up << 24;
        case D::HalfWhite: return 0x80FFFFFF;
        case D::HalfParamColour: return 0x80000000u | (up & 0xFFFFFF);
        // Spreads the low byte over the three channels: 0x40 gives 0xFF404040.
        case D::DarkenLevel: return 0xFF000000u | (up & 0xFF) * 0x010101u;
        case D::Black: return 0xFF000000;
        case D::Grey80: return 0xFF808080;
        case D::Grey20: return 0xFF202020;
        case D::HalfBlack: return 0x80000000;
        case D::ParamOpaque: return up | 0xFF000000u;
        case D::RuleWhite: return a << 24 | 0xFFFFFF;
        case D::RuleBlack: return a << 24;
        case D::Colour: return c;
        case D::ColourHalfOr: return c | 0x80000000u;
        case D::ColourHalfAlpha: return (c & 0xFFFFFF) | 0x80000000u;
        // The parameter is ORed into the alpha, so it is the exact opacity only when the colour's
        // alpha is zero: 0x00102030 with p = 64 gives 0x40102030.
        case D::ColourParamOr: return c | up << 24;
        // A channel of 200 at level 128 becomes 100; level 256 leaves it unchanged.
        case D::ColourDarken: return PerChannel(c, [&](uint32_t v) { return v * level / 256; });
        case D::ColourLighten:
            // Moves each channel towards 255 by level / 256: 100 at level 64 becomes 100 + 155 *
            // 64 / 256 = 138.
            return PerChannel(c, [&](uint32_t v) { return std::min(255u, v + (255 - v) * level / 256); });
    }
    return 0xFFFFFFFF;
}

uint32_t PassSpecularColour(PassSpecular rule, int32_t p) {
    switch (rule) {
        // Black adds nothing to the pass's colour.
        case S::Default: return 0xFF000000;
        case S::Param: return static_cast<uint32_t>(p);
        case S::White: return 0xFFFFFFFF;
        case S::Black: return 0xFF000000;
    }
    return 0xFF000000;
}
