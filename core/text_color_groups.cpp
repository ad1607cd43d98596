/*
 * Turns a group's stored components into one packed 0xRRGGBB value and spreads it over the
 * characters of that group. ResetTextColorGroup replaces the stored entry first and then runs
 * ApplyTextColorGroup, which reads it back from g_userVectors. IsNameRevealedByColorGroup follows
 * the same colorGroup link but changes nothing.
 */
#include "core/text_color_groups.h"

#include <algorithm>

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/user_vectors.h"

void ApplyTextColorGroup(int32_t group) {
    auto& groups = g_userVectors.TextColorGroups;
    if (group < 0 || static_cast<size_t>(group) >= groups.size()) return;
    const TextColor& c = groups[group];
    // Components come from files; clamping first keeps the product in range.
    auto channel = [](int32_t component) { return std::min(std::clamp(component, 0, 16) * 16, 255); };
    // Component 15 gives 240 and 16 gives 256, cut to 255, so {16, 8, 0} packs to 0xFF8000.
    const int32_t red = channel(c.red);
    const int32_t green = channel(c.green);
    int32_t blue = channel(c.blue);
    if (red == 0 && green == 0 && blue == 0) blue = 1;
    auto& colors = g_userVectors.CharTextColor;
    for (size_t j = 0; j < CharacterTable.size() && j < colors.size(); ++j) {
        if (CharacterTable[j].colorGroup == group) colors[j] = red << 16 | green << 8 | blue;
    }
}

void ResetTextColorGroup(int32_t group) {
    auto& groups = g_userVectors.TextColorGroups;
    if (group < 0 || static_cast<size_t>(group) >= groups.size() ||
        static_cast<size_t>(group) >= TextColorGroupTable.size()) {
        return;
    }
    const TextColorGroupDef& def = TextColorGroupTable[group];
    groups[group] = {def.red, def.green, def.blue};
    ApplyTextColorGroup(group);
}

bool IsNameRevealedByColorGroup(int32_t group) {
    const auto& revealed = g_userVectors.NameRevealed;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // size_t.
    const size_t checked = static_cast<size_t>(std::max(0, g_gameDef.RevealCheckCount));
    for (size_t j = 0; j < checked && j < CharacterTable.size(); ++j) {
        if (CharacterTable[j].colorGroup != group) continue;
        // A settings file with fewer entries than characters reveals nothing
        // it does not hold.
        return j < revealed.size() && revealed[j] != 0;
    }
    return true;
}
