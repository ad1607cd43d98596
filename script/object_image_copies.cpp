/*
 * Measures the pixels that image copies hold and the ceiling they share, which grows with the
 * game's screen.
 */
#include "script/object_image_copies.h"

#include <algorithm>

#include "core/game_definition.h"

int64_t ImageCopyPixelBudget() {
    // Widened before multiplying, so the product cannot overflow 32 bits.
    const int64_t screen = int64_t{std::max(g_gameDef.ScreenWidth, 0)} * std::max(g_gameDef.ScreenHeight, 0);
    return kImageCopyScreens * std::max<int64_t>(screen, 640 * 480);
}

int64_t ImageCopyPixels(const ImageCopyArray& copies) {
    int64_t pixels = 0;
    for (const std::vector<Pixel32>& copy : copies) pixels += static_cast<int64_t>(copy.size());
    return pixels;
}
