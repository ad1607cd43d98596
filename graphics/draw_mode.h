#pragma once
#include <bit>
#include <cstdint>

// The mode word of every blit, fill and line: exactly one mode value in the
// low bits, plus two flags that mirror the source. Blits take the mode as
// (word & ModeMask) and read the flags; fills and lines compare the whole
// word, so a mirror flag makes them draw nothing.
struct DrawMode {
    static constexpr uint32_t Copy = 0;
    static constexpr uint32_t Fill = 0x1;
    static constexpr uint32_t Grey = 0x2;
    static constexpr uint32_t HalfColor = 0x4;
    static constexpr uint32_t Dither = 0x8;
    static constexpr uint32_t Darken = 0x10;
    static constexpr uint32_t Lighten = 0x20;
    static constexpr uint32_t Half = 0x40;
    static constexpr uint32_t Blend = 0x80;
    static constexpr uint32_t Add = 0x100;
    static constexpr uint32_t Sub = 0x200;
    static constexpr uint32_t Tint = 0x400;
    static constexpr uint32_t Brighten = 0x800;
    static constexpr uint32_t GreyTint = 0x1000;
    static constexpr uint32_t TintAdd = 0x2000;
    static constexpr uint32_t TintSub = 0x4000;
    static constexpr uint32_t Invert = 0x8000;
    static constexpr uint32_t Blur = 0x10000;
    static constexpr uint32_t Shadow = 0x20000;
    static constexpr uint32_t Multiply = 0x40000;
    static constexpr uint32_t BlendAdd = 0x100000;
    static constexpr uint32_t MirrorX = 0x10000000;
    static constexpr uint32_t MirrorY = 0x20000000;
    static constexpr uint32_t ModeMask = 0xCFFFFFFF;
};

// Mode values numbered in a row, so that tables can be indexed by mode: Copy
// is 0 and a mode 1 << k is k + 1, up to BlendAdd. A word that is not one mode
// value gets kNoDrawModeSlot, which no table fills. The one-bit test is
// spelled out because std::has_single_bit is a library call on the baseline
// processor the build targets, and every blit asks this.
inline constexpr int32_t kNoDrawModeSlot = std::bit_width(DrawMode::BlendAdd) + 1;
inline constexpr int32_t kDrawModeSlots = kNoDrawModeSlot + 1;

constexpr int32_t DrawModeSlot(uint32_t mode) {
    if ((mode & (mode - 1)) != 0) return kNoDrawModeSlot;
    const int32_t slot = std::bit_width(mode);
    return slot < kNoDrawModeSlot ? slot : kNoDrawModeSlot;
}

// The kinds of software blit loops: plain, through the source alpha, and
// revealing a rule picture; and the three shapes they draw in.
enum class BlitFamily : int32_t { Plain, Alpha, Rule };
enum class BlitGeometry : int32_t { Unscaled, Stretch, Quad };

// The drawing families, each with its own set of modes.
enum class DrawFamily : int32_t {
    Blt,
    BltStretch,
    BltQuad,
    AlphaBlt,
    AlphaBltStretch,
    AlphaBltQuad,
    Rule,      // RuleBlt and its stretched, quad and rotated forms
    FillRect,  // and the frames built on it
    Line,      // HLine, VLine, Line
    Line2,     // HLine2, VLine2, Line2
};

// Which code draws: the software loops of memory surfaces, or the graphics
// card of the Direct3D branch.
enum class DrawBranch : int32_t { Software, Card };

// Whether the family draws the mode on the branch; an unsupported mode draws
// nothing. mode is the mode value without the mirror flags. The rotated
// families are the quad families, except that with all three angles 0 they
// are the stretched ones. On the card, AlphaBlt's Lighten also needs the
// lighten shader, which only the back-end knows about.
bool IsDrawModeSupported(DrawFamily family, DrawBranch branch, uint32_t mode);
