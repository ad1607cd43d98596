#pragma once
#include <cstdint>

#include "platform/render_device.h"

// The card renditions of the draw modes as data: per family and mode, a few
// guards on the parameter and the passes, each one draw of the same
// vertices with its own texture, vertex colours, blend and stage-0 alpha.
// The card renditions are close to the software loops but not the same;
// each branch keeps its own.

enum class PassFamily : int32_t { Plain, Alpha, Rule, Fill, Line, Line2 };

// The diffuse colour of every vertex of a pass, from the parameter p (or,
// for the rule family, a: the rule's level), and for fills and lines the
// colour c.
enum class PassDiffuse : uint8_t {
    White,             // 0xFFFFFFFF
    Param,             // p as it stands
    ParamAlphaWhite,   // p << 24 | 0xFFFFFF
    ParamAlphaBlack,   // p << 24
    HalfWhite,         // 0x80FFFFFF
    HalfParamColour,   // 0x80 << 24 | p's red, green and blue
    DarkenLevel,       // 0xFF << 24 | p's low byte in red, green and blue
    Black,             // 0xFF000000
    Grey80,            // 0xFF808080
    Grey20,            // 0xFF202020
    HalfBlack,         // 0x80000000
    ParamOpaque,       // p | 0xFF000000
    RuleWhite,         // a << 24 | 0xFFFFFF
    RuleBlack,         // a << 24
    Colour,            // c
    ColourHalfOr,      // c | 0x80 << 24
    ColourHalfAlpha,   // c's red, green and blue with alpha 0x80
    ColourParamOr,     // c | p << 24
    ColourDarken,      // c x p / 256 per colour channel
    ColourLighten,     // c + (255 - c) x p / 256 per colour channel
};

enum class PassSpecular : uint8_t { Default, Param, White, Black };

// Rule: Modulate while p < 128, Add from there on.
enum class PassAlphaOp : uint8_t { Select, Modulate, Add, Rule };

enum class PassProgram : uint8_t { None, Grey, GreyTint, Lighten };

struct Pass {
    bool texture = true;
    PassDiffuse diffuse = PassDiffuse::White;
    PassSpecular specular = PassSpecular::Default;
    bool blend = false;
    platform::GpuBlend srcBlend = platform::GpuBlend::SrcColor;
    platform::GpuBlend destBlend = platform::GpuBlend::Zero;
    platform::GpuArg alphaArg1 = platform::GpuArg::Texture;
    PassAlphaOp alphaOp = PassAlphaOp::Select;
    PassProgram program = PassProgram::None;
    int8_t dx = 0, dy = 0;   // every vertex moved by this much
    bool endColour1 = false; // two-colour lines: the end vertex takes colour1
};

struct PassGuard {
    static constexpr uint8_t SkipNotPositive = 0x1;  // p <= 0 draws nothing
    static constexpr uint8_t SkipZero = 0x2;         // p == 0 draws nothing
    static constexpr uint8_t Cap255 = 0x4;           // p above 255 becomes 255
    static constexpr uint8_t NeedsLighten = 0x8;     // nothing without the lighten program
};

struct PassRow {
    uint32_t mode = 0;
    uint8_t guards = 0;
    uint8_t count = 0;
    Pass passes[5] = {};
};

// The row of a mode (the mode word without the mirror flags); null when the
// family has none, and the mode then draws nothing on the card.
const PassRow* FindPassRow(PassFamily family, uint32_t mode);

// The diffuse and specular colours of a pass.
uint32_t PassDiffuseColour(PassDiffuse rule, int32_t p, int32_t ruleLevel, uint32_t colour);
uint32_t PassSpecularColour(PassSpecular rule, int32_t p);
