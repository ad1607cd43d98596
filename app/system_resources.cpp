/*
 * Reads the row heights of the loaded system sprite sheet and passes them to the switch of game
 * definitions; a refused switch returns before the button registry is touched.
 */
#include "app/system_resources.h"

#include "core/game_definition.h"
#include "sysui/widgets/system_button_registry.h"

std::vector<int32_t> SystemSpriteAnimationHeights() {
    std::vector<int32_t> heights;
    // Without a sheet the definition is switched with an empty list of heights.
    if (!g_systemSprite) return heights;
    const int32_t count = g_systemSprite->GetAnimationCount();
    heights.reserve(static_cast<size_t>(count));
    for (int32_t row = 0; row < count; ++row) heights.push_back(g_systemSprite->GetAnimationHeight(row));
    return heights;
}

bool ReloadGameDefinition(std::string_view recordName) {
    if (!SwitchGameDefinition(recordName, SystemSpriteAnimationHeights())) return false;
    // The buttons' ids may have moved with the new tables.
    ResetSystemButtonRegistry();
    return true;
}
