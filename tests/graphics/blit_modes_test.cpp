// Every mode of the blit families on uniform pictures: a 4 x 4 source of one
// pixel drawn onto a 5 x 3 destination of another so that it covers
// (1, 1)-(4, 3), unscaled, scaled (2 x 2 onto 3 x 2) and onto a
// quadrilateral. The expected pixels are worked out channel by channel from
// the formulas; where the geometries differ (Blend at 128, the alpha kept or
// not, tint against tint1, XOR against NOT, through 255 against 256) the
// columns say so.
#include <gtest/gtest.h>

#include <string>

#include "graphics/draw_mode.h"
#include "surface_test_util.h"

namespace {

using surface_test::ExpectBlock;
using surface_test::Make;

// One row draws src over dst and lists the pixel expected inside the covered block for each
// geometry. Pixels read as 0xAARRGGBB, so a row can be checked by hand a byte at a time. In Blend
// 100 red is (195 * 100 + 47 * 156) >> 8 = 104, which is 0x68.
struct ModeCase {
    // Written by hand and printed on failure, so it must be changed together with the values
    // beside it. In the alpha table the suffix repeats the top byte of src: a128 stands for 0x80.
    const char* name;
    uint32_t mode;
    // Its meaning depends on the mode: a weight where 256 is the whole (Darken, Blend, Add), a
    // 0xRRGGBB colour (Tint, TintAdd, HalfColor) or a complete pixel (Fill). Shadow at 300 expects
    // the same pixel as at 256, so weights above the whole are held there.
    int32_t param;
    // In the plain table the top byte is mostly just data: Copy carries 0x80 into the result
    // unchanged. Add and Sub at 256 do calculate with it and wrap, as 0xFF + 0x80 = 0x17F leaves
    // 0x7F and 0xFF - 0x80 gives 0x7F too. In the alpha table it is the weight of the mix.
    Pixel32 src;
    // Rows that expect this very value, 0xFF alpha included, say that the mode must leave the
    // destination alone. Blend 0 and plain Shadow are such rows; a result with the right colour
    // but a cleared alpha would fail them.
    Pixel32 dst;
    // Plain Darken, Grey, Tint and GreyTint keep the source alpha here and lose it in the other
    // two geometries. Darken 100 gives red 195 * 100 >> 8 = 76, so 0x804C1D11 here against
    // 0x004C1D11 there.
    Pixel32 unscaled;
    // Differs by one where the rounding does. For Blend 128 the unscaled result halves each side
    // first, 97 + 23 = 120 (0x78), while this one halves the sum, 242 / 2 = 121 (0x79). For
    // TintAdd 0x804020 red is 47 + (195 * 129 >> 8) = 145 here and 47 + (195 * 128 >> 8) = 144
    // unscaled.
    Pixel32 scaled;
    // Follows neither other column throughout, so it can't be filled in by copying one. It rounds
    // Blend 128 as unscaled does but drops the alpha of Darken 100 as scaled does. In the alpha
    // table it alone respects the source alpha for Half and HalfColor: at alpha 0 the destination
    // stays, while the other two still draw.
    Pixel32 quad;
};

// s = 0x80C34B2D and d = 0xFF2F6F97: every channel odd, so the two ways of
// halving differ by one.
// clang-format off
constexpr ModeCase kPlainCases[] = {
    {"Copy 0", DrawMode::Copy, 0, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D, 0x80C34B2D, 0x80C34B2D},
    {"Fill 0x12345678", DrawMode::Fill, 0x12345678, 0x80C34B2D, 0xFF2F6F97, 0x12345678, 0x12345678, 0x12345678},
    {"Grey 0", DrawMode::Grey, 0, 0x80C34B2D, 0xFF2F6F97, 0x80696969, 0x00696969, 0x00696969},
    {"HalfColor 0xFF8041", DrawMode::HalfColor, 0xFF8041, 0x80C34B2D, 0xFF2F6F97, 0x0096776B, 0x0096776B, 0x0096776B},
    {"Darken 0", DrawMode::Darken, 0, 0x80C34B2D, 0xFF2F6F97, 0x00000000, 0x00000000, 0x00000000},
    {"Darken 100", DrawMode::Darken, 100, 0x80C34B2D, 0xFF2F6F97, 0x804C1D11, 0x004C1D11, 0x004C1D11},
    {"Darken 256", DrawMode::Darken, 256, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D, 0x80C34B2D, 0x80C34B2D},
    {"Lighten 0", DrawMode::Lighten, 0, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D, 0x80C34B2D, 0x80C34B2D},
    {"Lighten 100", DrawMode::Lighten, 100, 0x80C34B2D, 0xFF2F6F97, 0x80DA917F, 0x80DA917F, 0x80DA917F},
    {"Lighten 256", DrawMode::Lighten, 256, 0x80C34B2D, 0xFF2F6F97, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF},
    {"Half 0", DrawMode::Half, 0, 0x80C34B2D, 0xFF2F6F97, 0x00785C61, 0x00785C61, 0x00785C61},
    {"Blend 0", DrawMode::Blend, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Blend 100", DrawMode::Blend, 100, 0x80C34B2D, 0xFF2F6F97, 0x0068606D, 0x0068606D, 0x0068606D},
    {"Blend 128", DrawMode::Blend, 128, 0x80C34B2D, 0xFF2F6F97, 0x00785C61, 0x00795D62, 0x00785C61},
    {"Blend 256", DrawMode::Blend, 256, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D, 0x80C34B2D, 0x80C34B2D},
    {"Add 0", DrawMode::Add, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Add 100", DrawMode::Add, 100, 0x80C34B2D, 0xFF2F6F97, 0xFF7B8CA8, 0xFF7B8CA8, 0xFF7B8CA8},
    {"Add 255", DrawMode::Add, 255, 0x80C34B2D, 0xFF2F6F97, 0xFFF1B9C3, 0xFFF1B9C3, 0xFFF1B9C3},
    {"Add 256", DrawMode::Add, 256, 0x80C34B2D, 0xFF2F6F97, 0x7FF2BAC4, 0x7FF2BAC4, 0x7FF2BAC4},
    {"Sub 100", DrawMode::Sub, 100, 0x80C34B2D, 0xFF2F6F97, 0xFF005286, 0xFF005286, 0xFF005286},
    {"Sub 256", DrawMode::Sub, 256, 0x80C34B2D, 0xFF2F6F97, 0x7F00246A, 0x7F00246A, 0x7F00246A},
    {"Tint 0x80FF40", DrawMode::Tint, 0x80FF40, 0x80C34B2D, 0xFF2F6F97, 0x80614A0B, 0x00614A0B, 0x00614A0B},
    {"Brighten 0", DrawMode::Brighten, 0, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D, 0x80C34B2D, 0x80C34B2D},
    {"Brighten 0x4080C0", DrawMode::Brighten, 0x4080C0, 0x80C34B2D, 0xFF2F6F97, 0x80D2A5CB, 0x80D2A5CB, 0x80D2A5CB},
    {"GreyTint 0x80FF40", DrawMode::GreyTint, 0x80FF40, 0x80C34B2D, 0xFF2F6F97, 0x8034681A, 0x0034681A, 0x0034681A},
    {"TintAdd 0", DrawMode::TintAdd, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"TintAdd 0xFFFFFF", DrawMode::TintAdd, 0xFFFFFF, 0x80C34B2D, 0xFF2F6F97, 0xFFF1B9C3, 0xFFF2BAC4, 0xFFF1B9C3},
    {"TintAdd 0x804020", DrawMode::TintAdd, 0x804020, 0x80C34B2D, 0xFF2F6F97, 0xFF90819C, 0xFF91829C, 0xFF90819C},
    {"TintSub 0x804020", DrawMode::TintSub, 0x804020, 0x80C34B2D, 0xFF2F6F97, 0xFF005D92, 0xFF005C92, 0xFF005D92},
    {"Invert 0", DrawMode::Invert, 0, 0x80C34B2D, 0xFF2F6F97, 0x803CB4D2, 0x7F3CB4D2, 0x7F3CB4D2},
    {"BlendAdd 100", DrawMode::BlendAdd, 100, 0x80C34B2D, 0xFF2F6F97, 0x00B47D7E, 0x00B47D7E, 0x00B47D7E},
    {"Shadow 100", DrawMode::Shadow, 100, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Multiply 100", DrawMode::Multiply, 100, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Add 256 opaque", DrawMode::Add, 256, 0xFFC34B2D, 0xFF2F6F97, 0xFEF2BAC4, 0xFEF2BAC4, 0xFEF2BAC4},
};
// clang-format on

// The source alpha is 255, 128, 1 or 0 over the same colour.
// clang-format off
constexpr ModeCase kAlphaCases[] = {
    {"Copy 0 a255", DrawMode::Copy, 0, 0xFFC34B2D, 0xFF2F6F97, 0xFFC34B2D, 0xFFC34B2D, 0xFFC34B2D},
    {"Copy 0 a128", DrawMode::Copy, 0, 0x80C34B2D, 0xFF2F6F97, 0x00795C61, 0x00795D62, 0x00795C61},
    {"Copy 0 a1", DrawMode::Copy, 0, 0x01C34B2D, 0xFF2F6F97, 0x00306E96, 0x002F6E96, 0x00306E96},
    {"Copy 0 a0", DrawMode::Copy, 0, 0x00C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Fill 0x12345678 a255", DrawMode::Fill, 0x12345678, 0xFFC34B2D, 0xFF2F6F97, 0x12345678, 0x12345678, 0x12345678},
    {"Fill 0x12345678 a128", DrawMode::Fill, 0x12345678, 0x80C34B2D, 0xFF2F6F97, 0x00316287, 0x00316287, 0x00316287},
    {"Grey 0 a255", DrawMode::Grey, 0, 0xFFC34B2D, 0xFF2F6F97, 0x00696969, 0x00696969, 0x00696969},
    {"Grey 0 a128", DrawMode::Grey, 0, 0x80C34B2D, 0xFF2F6F97, 0x004C6B7F, 0x004C6B7F, 0x004C6B7F},
    {"HalfColor 0xFF8041 a255", DrawMode::HalfColor, 0xFF8041, 0xFFC34B2D, 0xFF2F6F97, 0x0096776B, 0x0096776B, 0x0096776B},
    {"HalfColor 0xFF8041 a128", DrawMode::HalfColor, 0xFF8041, 0x80C34B2D, 0xFF2F6F97, 0x0096776B, 0x0096776B, 0x00CB7B56},
    {"HalfColor 0xFF8041 a0", DrawMode::HalfColor, 0xFF8041, 0x00C34B2D, 0xFF2F6F97, 0x0096776B, 0x0096776B, 0xFF2F6F97},
    {"Darken 0 a128", DrawMode::Darken, 0, 0x80C34B2D, 0xFF2F6F97, 0x0017374A, 0x0017374B, 0x0017374A},
    {"Darken 100 a128", DrawMode::Darken, 100, 0x80C34B2D, 0xFF2F6F97, 0x003D4553, 0x003D4553, 0x003D4553},
    {"Darken 256 a128", DrawMode::Darken, 256, 0x80C34B2D, 0xFF2F6F97, 0x00795C61, 0x00795D62, 0x00795C61},
    {"Lighten 0 a128", DrawMode::Lighten, 0, 0x80C34B2D, 0xFF2F6F97, 0x00795C61, 0x00795D62, 0x00795C61},
    {"Lighten 100 a128", DrawMode::Lighten, 100, 0x80C34B2D, 0xFF2F6F97, 0x0085808A, 0x0085808A, 0x0085808A},
    {"Lighten 256 a128", DrawMode::Lighten, 256, 0x80C34B2D, 0xFF2F6F97, 0x0097B7CB, 0x0097B7CB, 0x0097B7CB},
    {"Half 0 a128", DrawMode::Half, 0, 0x80C34B2D, 0xFF2F6F97, 0x00785C61, 0x00785C61, 0x0054657C},
    {"Half 0 a0", DrawMode::Half, 0, 0x00C34B2D, 0xFF2F6F97, 0x00785C61, 0x00785C61, 0xFF2F6F97},
    {"Blend 0 a128", DrawMode::Blend, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Blend 1 a255", DrawMode::Blend, 1, 0xFFC34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Blend 100 a128", DrawMode::Blend, 100, 0x80C34B2D, 0xFF2F6F97, 0x004C6781, 0x004C6781, 0x004C6781},
    {"Blend 128 a128", DrawMode::Blend, 128, 0x80C34B2D, 0xFF2F6F97, 0x0054657C, 0x0054657C, 0x0054657C},
    {"Blend 256 a128", DrawMode::Blend, 256, 0x80C34B2D, 0xFF2F6F97, 0x00795C61, 0x00795D62, 0x00795C61},
    {"Add 100 a128", DrawMode::Add, 100, 0x80C34B2D, 0xFF2F6F97, 0xFF557D9F, 0xFF557D9F, 0xFF557D9F},
    {"Add 100 a1", DrawMode::Add, 100, 0x01C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Add 256 a128", DrawMode::Add, 256, 0x80C34B2D, 0xFF2F6F97, 0xFF9094AD, 0xFF9094AD, 0xFF9094AD},
    {"Add 256 a0", DrawMode::Add, 256, 0x00C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Sub 100 a128", DrawMode::Sub, 100, 0x80C34B2D, 0xFF2F6F97, 0xFF09618F, 0xFF09618F, 0xFF09618F},
    {"Sub 256 a128", DrawMode::Sub, 256, 0x80C34B2D, 0xFF2F6F97, 0xFF004A81, 0xFF004A81, 0xFF004A81},
    {"Tint 0x80FF40 a128", DrawMode::Tint, 0x80FF40, 0x80C34B2D, 0xFF2F6F97, 0x00485C51, 0x00485C51, 0x00485C51},
    {"Brighten 0 a128", DrawMode::Brighten, 0, 0x80C34B2D, 0xFF2F6F97, 0x00795C61, 0x00795D62, 0x00795D62},
    {"Brighten 0x4080C0 a128", DrawMode::Brighten, 0x4080C0, 0x80C34B2D, 0xFF2F6F97, 0x00808AB1, 0x00808AB1, 0x00808AB1},
    {"GreyTint 0x80FF40 a128", DrawMode::GreyTint, 0x80FF40, 0x80C34B2D, 0xFF2F6F97, 0x00316B58, 0x00316B58, 0x00316B58},
    {"TintAdd 0 a128", DrawMode::TintAdd, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"TintAdd 0x804020 a128", DrawMode::TintAdd, 0x804020, 0x80C34B2D, 0xFF2F6F97, 0xFF5F7899, 0xFF5F7899, 0xFF5F7899},
    {"TintAdd 0xFFFFFF a128", DrawMode::TintAdd, 0xFFFFFF, 0x80C34B2D, 0xFF2F6F97, 0xFF8F93AC, 0xFF9094AD, 0xFF8F93AC},
    {"TintSub 0x804020 a128", DrawMode::TintSub, 0x804020, 0x80C34B2D, 0xFF2F6F97, 0xFF006695, 0xFF006695, 0xFF006695},
    {"Invert 0 a255", DrawMode::Invert, 0, 0xFFC34B2D, 0xFF2F6F97, 0x003CB4D2, 0xFF2F6F97, 0x003CB4D2},
    {"Invert 0 a128", DrawMode::Invert, 0, 0x80C34B2D, 0xFF2F6F97, 0x003591B4, 0xFF2F6F97, 0x003591B4},
    {"Shadow 0 a128", DrawMode::Shadow, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Shadow 100 a128", DrawMode::Shadow, 100, 0x80C34B2D, 0xFF2F6F97, 0x00255878, 0x00255878, 0x00255878},
    {"Shadow 256 a255", DrawMode::Shadow, 256, 0xFFC34B2D, 0xFF2F6F97, 0x00000000, 0x00000000, 0x00000000},
    {"Shadow 256 a128", DrawMode::Shadow, 256, 0x80C34B2D, 0xFF2F6F97, 0x0017374A, 0x0017374A, 0x0017374A},
    {"Shadow 300 a128", DrawMode::Shadow, 300, 0x80C34B2D, 0xFF2F6F97, 0x0017374A, 0x0017374A, 0x0017374A},
    {"BlendAdd 100 a128", DrawMode::BlendAdd, 100, 0x80C34B2D, 0xFF2F6F97, 0x00727589, 0x00727589, 0x00727589},
    {"Blur 0 a128", DrawMode::Blur, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
    {"Multiply 100 a128", DrawMode::Multiply, 100, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97, 0xFF2F6F97},
};
// clang-format on

struct RuleCase {
    // Mode, progress and source alpha in that order, so "Darken 64 a255" is progress 64 with a top
    // byte of 0xFF in src. It is the whole failure message, as there is no geometry to add.
    const char* name;
    uint32_t mode;
    // The progress from 0 to 256. Together with the source alpha it gives the weight alpha + 2 *
    // param - 256, held to 0 to 256. Alpha 255 at progress 64 makes 127, so Darken expects red 195
    // * 127 >> 8 = 96 (0x60), while alpha 128 at the same progress makes 0.
    int32_t param;
    // The top byte decides how early a pixel changes: at progress 128 the weights for alpha 0, 128
    // and 255 are 0, 128 and 255. The colour is the same in each row, so only alpha, progress and
    // mode vary.
    Pixel32 src;
    Pixel32 dst;
    // The ends of the weight have results of their own. At 0 Blend leaves dst whole and Darken
    // writes 0; at 256 both write src with its alpha. In between both write alpha 0, as in Blend
    // 128 a128 with 0x00795D62.
    Pixel32 expected;
};

// The rule alpha 0, 128 or 255 at progress 0 to 256.
// clang-format off
constexpr RuleCase kRuleCases[] = {
    {"Darken 0 a0", DrawMode::Darken, 0, 0x00C34B2D, 0xFF2F6F97, 0x00000000},
    {"Darken 0 a128", DrawMode::Darken, 0, 0x80C34B2D, 0xFF2F6F97, 0x00000000},
    {"Darken 0 a255", DrawMode::Darken, 0, 0xFFC34B2D, 0xFF2F6F97, 0x00000000},
    {"Darken 64 a0", DrawMode::Darken, 64, 0x00C34B2D, 0xFF2F6F97, 0x00000000},
    {"Darken 64 a128", DrawMode::Darken, 64, 0x80C34B2D, 0xFF2F6F97, 0x00000000},
    {"Darken 64 a255", DrawMode::Darken, 64, 0xFFC34B2D, 0xFF2F6F97, 0x00602516},
    {"Darken 128 a0", DrawMode::Darken, 128, 0x00C34B2D, 0xFF2F6F97, 0x00000000},
    {"Darken 128 a128", DrawMode::Darken, 128, 0x80C34B2D, 0xFF2F6F97, 0x00612516},
    {"Darken 128 a255", DrawMode::Darken, 128, 0xFFC34B2D, 0xFF2F6F97, 0x00C24A2C},
    {"Darken 192 a0", DrawMode::Darken, 192, 0x00C34B2D, 0xFF2F6F97, 0x00612516},
    {"Darken 192 a128", DrawMode::Darken, 192, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D},
    {"Darken 192 a255", DrawMode::Darken, 192, 0xFFC34B2D, 0xFF2F6F97, 0xFFC34B2D},
    {"Darken 256 a0", DrawMode::Darken, 256, 0x00C34B2D, 0xFF2F6F97, 0x00C34B2D},
    {"Darken 256 a128", DrawMode::Darken, 256, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D},
    {"Darken 256 a255", DrawMode::Darken, 256, 0xFFC34B2D, 0xFF2F6F97, 0xFFC34B2D},
    {"Lighten 0 a0", DrawMode::Lighten, 0, 0x00C34B2D, 0xFF2F6F97, 0x00C34B2D},
    {"Lighten 0 a128", DrawMode::Lighten, 0, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D},
    {"Lighten 0 a255", DrawMode::Lighten, 0, 0xFFC34B2D, 0xFF2F6F97, 0xFFC34B2D},
    {"Lighten 64 a0", DrawMode::Lighten, 64, 0x00C34B2D, 0xFF2F6F97, 0x00C34B2D},
    {"Lighten 64 a128", DrawMode::Lighten, 64, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D},
    {"Lighten 64 a255", DrawMode::Lighten, 64, 0xFFC34B2D, 0xFF2F6F97, 0xFFE0A495},
    {"Lighten 128 a0", DrawMode::Lighten, 128, 0x00C34B2D, 0xFF2F6F97, 0x00C34B2D},
    {"Lighten 128 a128", DrawMode::Lighten, 128, 0x80C34B2D, 0xFF2F6F97, 0x80E1A596},
    {"Lighten 128 a255", DrawMode::Lighten, 128, 0xFFC34B2D, 0xFF2F6F97, 0xFFFEFEFE},
    {"Lighten 192 a0", DrawMode::Lighten, 192, 0x00C34B2D, 0xFF2F6F97, 0x00E1A596},
    {"Lighten 192 a128", DrawMode::Lighten, 192, 0x80C34B2D, 0xFF2F6F97, 0x00FFFFFF},
    {"Lighten 192 a255", DrawMode::Lighten, 192, 0xFFC34B2D, 0xFF2F6F97, 0x00FFFFFF},
    {"Lighten 256 a0", DrawMode::Lighten, 256, 0x00C34B2D, 0xFF2F6F97, 0x00FFFFFF},
    {"Lighten 256 a128", DrawMode::Lighten, 256, 0x80C34B2D, 0xFF2F6F97, 0x00FFFFFF},
    {"Lighten 256 a255", DrawMode::Lighten, 256, 0xFFC34B2D, 0xFF2F6F97, 0x00FFFFFF},
    {"Blend 0 a0", DrawMode::Blend, 0, 0x00C34B2D, 0xFF2F6F97, 0xFF2F6F97},
    {"Blend 0 a128", DrawMode::Blend, 0, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97},
    {"Blend 0 a255", DrawMode::Blend, 0, 0xFFC34B2D, 0xFF2F6F97, 0xFF2F6F97},
    {"Blend 64 a0", DrawMode::Blend, 64, 0x00C34B2D, 0xFF2F6F97, 0xFF2F6F97},
    {"Blend 64 a128", DrawMode::Blend, 64, 0x80C34B2D, 0xFF2F6F97, 0xFF2F6F97},
    {"Blend 64 a255", DrawMode::Blend, 64, 0xFFC34B2D, 0xFF2F6F97, 0x00785D62},
    {"Blend 128 a0", DrawMode::Blend, 128, 0x00C34B2D, 0xFF2F6F97, 0xFF2F6F97},
    {"Blend 128 a128", DrawMode::Blend, 128, 0x80C34B2D, 0xFF2F6F97, 0x00795D62},
    {"Blend 128 a255", DrawMode::Blend, 128, 0xFFC34B2D, 0xFF2F6F97, 0x00C24B2D},
    {"Blend 192 a0", DrawMode::Blend, 192, 0x00C34B2D, 0xFF2F6F97, 0x00795D62},
    {"Blend 192 a128", DrawMode::Blend, 192, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D},
    {"Blend 192 a255", DrawMode::Blend, 192, 0xFFC34B2D, 0xFF2F6F97, 0xFFC34B2D},
    {"Blend 256 a0", DrawMode::Blend, 256, 0x00C34B2D, 0xFF2F6F97, 0x00C34B2D},
    {"Blend 256 a128", DrawMode::Blend, 256, 0x80C34B2D, 0xFF2F6F97, 0x80C34B2D},
    {"Blend 256 a255", DrawMode::Blend, 256, 0xFFC34B2D, 0xFF2F6F97, 0xFFC34B2D},
};
// clang-format on

enum class Family { Plain, Alpha, Rule };
// The order is relied on: RunCases turns a loop index into this type and uses the same index for
// its expected pixels and for kGeometryNames. A new value needs an entry in each and a higher loop
// bound.
enum class Geometry { Unscaled, Scaled, Quad };

const char* const kGeometryNames[] = {"unscaled", "scaled", "quad"};
// Right and bottom are one past the last pixel, so this is 3 x 2 pixels. In the 5 x 3 destination
// it leaves row 0 and columns 0 and 4 uncovered, and it reaches the bottom row.
constexpr Rect kCovered{1, 1, 4, 3};

// Makes the one library call that fits the family and geometry, always aimed at kCovered so that
// the results can be compared. Rule has a call for Unscaled only; with Scaled or Quad nothing is
// drawn and dst stays as it was, with no failure raised here.
void Draw(Family family, Geometry geometry, CSurface& src, CSurface& dst, uint32_t mode,
          int32_t param) {
    // The corners name the last pixels covered, not one past them: x from 1 to 3 and y from 1 to 2
    // is the same 3 x 2 block as kCovered. Corners at 4 and 3 would not describe the same block.
    const Quad quad{{{1, 1}, {3, 1}, {3, 2}, {1, 2}}};
    switch (geometry) {
        case Geometry::Unscaled:
            // No destination size is passed, so the 3 x 2 source part alone sets the size of the
            // block; it has to match kCovered.
            if (family == Family::Plain) src.Blt(dst, 1, 1, Rect{0, 0, 3, 2}, mode, param);
            if (family == Family::Alpha) src.AlphaBlt(dst, 1, 1, Rect{0, 0, 3, 2}, mode, param);
            if (family == Family::Rule) src.RuleBlt(dst, 1, 1, Rect{0, 0, 3, 2}, mode, param);
            break;
        case Geometry::Scaled:
            // Two columns are stretched to three while the height stays at two. The sizes must
            // differ, since equal sizes can lead to another loop, as the RuleBltStretch test
            // shows.
            if (family == Family::Plain)
                src.BltStretch(dst, kCovered, Rect{0, 0, 2, 2}, mode, param);
            if (family == Family::Alpha)
                src.AlphaBltStretch(dst, kCovered, Rect{0, 0, 2, 2}, mode, param);
            break;
        case Geometry::Quad:
            // The whole 4 x 4 source is squeezed into the block. Which source pixel lands where
            // does not matter, as the picture has one colour throughout.
            if (family == Family::Plain) src.BltQuad(dst, quad, Rect{0, 0, 4, 4}, mode, param);
            if (family == Family::Alpha) src.AlphaBltQuad(dst, quad, Rect{0, 0, 4, 4}, mode, param);
            break;
    }
}

// Draws every row in all three geometries, so one row makes three checks. The table comes as
// pointer and count because the two tables differ in length.
void RunCases(Family family, const ModeCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const ModeCase& c = cases[i];
        // Must stand in the order of Geometry, because g picks both the call and the expected
        // pixel.
        const Pixel32 expected[] = {c.unscaled, c.scaled, c.quad};
        for (int g = 0; g < 3; ++g) {
            // Both pictures are made anew for each draw, since a draw changes the destination and
            // the next geometry has to start from c.dst again.
            auto src = Make(4, 4, c.src);
            auto dst = Make(5, 3, c.dst);
            Draw(family, static_cast<Geometry>(g), *src, *dst, c.mode, c.param);
            // The starting pixel is handed over along with the expected one, so the two can be
            // told apart around the block. The label becomes, for example, "Blend 128 scaled"; the
            // std::string is needed because two C strings can't be joined with +.
            ExpectBlock(*dst, kCovered, expected[g], c.dst,
                        std::string(c.name) + " " + kGeometryNames[g]);
        }
    }
}

// The source alpha does not weight the mix here: Blend 100 over an alpha of 0x80 still takes the
// full 100 of 256 from the source.
TEST(BlitModes, PlainFamilies) {
    RunCases(Family::Plain, kPlainCases, std::size(kPlainCases));
}

// The alpha scales the mode's own weight. Blend 1 a255 leaves the destination because 255 * 1 >> 8
// is 0. Invert is the odd one: scaled it expects no change at all, though the other two geometries
// draw.
TEST(BlitModes, AlphaFamilies) {
    RunCases(Family::Alpha, kAlphaCases, std::size(kAlphaCases));
}

// Runs apart from RunCases because a rule row has a single expected pixel and Draw knows no scaled
// or quad call for this family.
TEST(BlitModes, RuleBlt) {
    for (const RuleCase& c : kRuleCases) {
        auto src = Make(4, 4, c.src);
        auto dst = Make(5, 3, c.dst);
        Draw(Family::Rule, Geometry::Unscaled, *src, *dst, c.mode, c.param);
        ExpectBlock(*dst, kCovered, c.expected, c.dst, c.name);
    }
}

// A rule picture drawn scaled uses the plain scaled loops, so its alpha plays
// no part; onto a quadrilateral it goes through the alpha quad loops.
TEST(BlitModes, RuleBltStretchAndQuadUseOtherFamilies) {
    // An alpha of 0x80 makes the three paths tell themselves apart: at Blend 100 the plain, alpha
    // and rule loops give red 0x68, 0x4C and 0x58. With other values two of them might agree and
    // hide a wrong path.
    const Pixel32 s = 0x80C34B2D, d = 0xFF2F6F97;
    auto src = Make(4, 4, s);
    auto scaled = Make(5, 3, d);
    // The progress acts as a plain weight of 100 out of 256, so the result equals the Blend 100
    // row of the plain table.
    src->RuleBltStretch(*scaled, kCovered, Rect{0, 0, 2, 2}, DrawMode::Blend, 100);
    ExpectBlock(*scaled, kCovered, 0x0068606D, d, "rule scaled = plain scaled Blend");
    auto quad = Make(5, 3, d);
    src->RuleBltQuad(*quad, Quad{{{1, 1}, {3, 1}, {3, 2}, {1, 2}}}, Rect{0, 0, 4, 4},
                     DrawMode::Blend, 100);
    // The weight is 128 * 100 >> 8 = 50, which moves red from 47 to 76 (0x4C), as in the row Blend
    // 100 a128.
    ExpectBlock(*quad, kCovered, 0x004C6781, d, "rule quad = alpha quad Blend");
    auto same = Make(5, 3, d);
    // A 3 x 2 part onto a 3 x 2 block needs no scaling, so the rule weight applies: 128 + 200 -
    // 256 = 72. Red is then (195 * 72 + 47 * 184) >> 8 = 88, or 0x58.
    src->RuleBltStretch(*same, kCovered, Rect{0, 0, 3, 2}, DrawMode::Blend, 100);
    ExpectBlock(*same, kCovered, 0x00586479, d, "rule at equal sizes = rule loop");
}

}  // namespace
