/*
 * Answers whether a draw family can draw a mode, by testing one bit in a set worked out at compile
 * time. The software sets are read out of the loop tables, a mode being in when its row has a loop
 * for that geometry or shape, so they follow those tables by themselves. The card sets are lists
 * written out by hand and have to be kept in step with what the card draws. kTable pairs the two
 * for a family, and IsDrawModeSupported picks one by branch.
 */
#include "graphics/draw_mode.h"

#include <iterator>

#include "graphics/loop_table.h"

namespace {

// One bit per mode slot; a word that is not one mode value has the bit of
// kNoDrawModeSlot, which no set holds.
constexpr uint32_t Bit(uint32_t mode) {
    // Slots, kNoDrawModeSlot among them, have to stay below 32 for this shift.
    return 1u << DrawModeSlot(mode);
}

template <class... M>
constexpr uint32_t Set(M... modes) {
    return (Bit(modes) | ...);
}

using D = DrawMode;

// The modes of a table whose rows pass the test: the modes the software
// loops draw.
template <class Row, class Drawn>
constexpr uint32_t ModesWhere(const loop_table::BySlotRows<Row>& rows, Drawn drawn) {
    uint32_t set = 0;
    for (int32_t slot = 0; slot < kDrawModeSlots; ++slot)
        if (drawn(rows[slot])) set |= 1u << slot;
    return set;
}

template <BlitGeometry G>
constexpr uint32_t Software(BlitFamily family) {
    return ModesWhere(kBlitTable[static_cast<size_t>(family)],
                      [](const BlitRow& row) { return LoopsOf<G>(row).Exists(); });
}

template <auto Shape>
constexpr uint32_t Software() {
    // Shape is a pointer to a member of ShapeRow, so one template reads whichever loop column is
    // named.
    return ModesWhere(kShapeTable, [](const ShapeRow& row) { return (row.*Shape).Exists(); });
}

using F = BlitFamily;
using G = BlitGeometry;

// The rule family and the lines name one set for all their forms.
constexpr uint32_t kSoftRule = Software<G::Unscaled>(F::Rule);
// One constant stands for the three forms, so the build stops if the loop table gives one of them
// a mode that another lacks.
static_assert(Software<G::Stretch>(F::Rule) == kSoftRule &&
              Software<G::Quad>(F::Rule) == kSoftRule);
constexpr uint32_t kSoftLine = Software<&ShapeRow::line>();
static_assert(Software<&ShapeRow::hLine>() == kSoftLine &&
              Software<&ShapeRow::vLine>() == kSoftLine);
constexpr uint32_t kSoftLine2 = Software<&ShapeRow::line2>();
static_assert(Software<&ShapeRow::hLine2>() == kSoftLine2 &&
              Software<&ShapeRow::vLine2>() == kSoftLine2);

constexpr uint32_t kCardBlt =
    Set(D::Copy, D::Fill, D::Grey, D::HalfColor, D::Darken, D::Lighten, D::Half, D::Blend, D::Add,
        D::Sub, D::Tint, D::Brighten, D::GreyTint, D::TintAdd, D::Invert, D::Blur, D::Multiply,
        D::BlendAdd);
constexpr uint32_t kCardAlphaBlt =
    Set(D::Copy, D::Fill, D::Grey, D::HalfColor, D::Darken, D::Lighten, D::Half, D::Blend, D::Add,
        D::Sub, D::Tint, D::Brighten, D::GreyTint, D::TintAdd, D::Shadow, D::Multiply, D::BlendAdd);
constexpr uint32_t kCardRule = Set(D::Darken, D::Lighten, D::Blend);
constexpr uint32_t kCardFill =
    Set(D::Copy, D::Half, D::Blend, D::Add, D::Sub, D::Invert, D::BlendAdd);
constexpr uint32_t kCardLine =
    Set(D::Copy, D::Darken, D::Lighten, D::Half, D::Blend, D::Add, D::Sub, D::Invert, D::BlendAdd);
constexpr uint32_t kCardLine2 =
    Set(D::Copy, D::Half, D::Blend, D::Add, D::Sub, D::Invert, D::BlendAdd);

struct Row {
    uint32_t software;
    uint32_t card;
};

// Indexed by the value of DrawFamily, so the rows must keep the enum's order and a new family
// needs its row at the matching place.
constexpr Row kTable[] = {
    {Software<G::Unscaled>(F::Plain), kCardBlt},       // Blt
    {Software<G::Stretch>(F::Plain), kCardBlt},        // BltStretch
    {Software<G::Quad>(F::Plain), kCardBlt},           // BltQuad
    {Software<G::Unscaled>(F::Alpha), kCardAlphaBlt},  // AlphaBlt
    {Software<G::Stretch>(F::Alpha), kCardAlphaBlt},   // AlphaBltStretch
    {Software<G::Quad>(F::Alpha), kCardAlphaBlt},      // AlphaBltQuad
    {kSoftRule, kCardRule},                            // Rule
    {Software<&ShapeRow::fill>(), kCardFill},          // FillRect
    {kSoftLine, kCardLine},                            // Line
    {kSoftLine2, kCardLine2},                          // Line2
};

}  // namespace

bool IsDrawModeSupported(DrawFamily family, DrawBranch branch, uint32_t mode) {
    const auto index = static_cast<uint32_t>(family);
    // A family value past the table counts as unsupported instead of reading beyond its end.
    if (index >= std::size(kTable)) return false;
    const Row& row = kTable[index];
    return ((branch == DrawBranch::Software ? row.software : row.card) & Bit(mode)) != 0;
}
