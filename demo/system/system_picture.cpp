// Draws the picture of the sample game's system sprite sheet: flat colours
// and clear shapes on a transparent ground, laid out as System.sprite.txt
// cuts them.
//
//   (0, 0)-(24, 24)    cursor arrow, white      (24, 0)-(48, 24)   cursor arrow, yellow
//   (48, 0)-(112, 24)  button, blue             (48, 32)-(112, 56) button, orange
//   (0, 32)-(24, 56)   round mark, red
//   (0, 64)-(760, 214)    message window back, dark and half seen through
//   (0, 216)-(760, 366)   message window frame, a light rim
//   (0, 368)-(580, 370)   the line under each line of message text
//   (0, 376)-(200, 412)   name window
//   (0, 416)-(640, 420)   a band of a backlog entry, repeated down its height
//   (0, 424)-(140, 428)   a band of a backlog voice button
//
// Usage: vemra-demo-system-picture OUTPUT.png

#include <cstdio>

#include "graphics/surface_kind.h"
#include "sheet_kit.h"

using namespace sheet_kit;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Usage: vemra-demo-system-picture OUTPUT.png\n", stderr);
        return 2;
    }
    CMemorySurface sheet;
    if (!sheet.Create(760, 428, SurfaceKind::Texture)) return 1;
    sheet.Clear(Pixel32{0x00000000u});
    Shape(sheet, 0, 0, 24, 24, 0xFFFFFFFF, InArrow);
    Shape(sheet, 24, 0, 24, 24, 0xFFFFE060, InArrow);
    const auto button = [](int32_t x, int32_t y) { return InRoundRect(x, y, 64, 24, 6); };
    Shape(sheet, 48, 0, 64, 24, 0xFF3060C0, button);
    Shape(sheet, 48, 32, 64, 24, 0xFFF08020, button);
    Shape(sheet, 0, 32, 24, 24, 0xFFD02030, [](int32_t x, int32_t y) { return InRoundRect(x, y, 24, 24, 11); });

    // The message window: the back is drawn at the player's opacity, the rim
    // over it at full strength.
    const auto window = [](int32_t x, int32_t y) { return InRoundRect(x, y, 760, 150, 12); };
    Shape(sheet, 0, 64, 760, 150, 0xC0102040, window);
    for (int32_t y = 0; y < 150; ++y) {
        for (int32_t x = 0; x < 760; ++x) {
            const bool rim = window(x, y) && !(InRoundRect(x - 3, y - 3, 754, 144, 9));
            if (rim) sheet.SetPixel(x, 216 + y, 0xFFC0D0F0);
        }
    }
    for (int32_t x = 0; x < 580; ++x) {
        sheet.SetPixel(x, 368, 0x8090A0C0);
        sheet.SetPixel(x, 369, 0x40203040);
    }
    Shape(sheet, 0, 376, 200, 36, 0xE0304880, [](int32_t x, int32_t y) { return InRoundRect(x, y, 200, 36, 8); });

    // The backlog's bands: dark, seen through, with a light edge at the left.
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 640; ++x) sheet.SetPixel(x, 416 + y, x < 3 ? 0xFFC0D0F0 : 0xB0102040);
        for (int32_t x = 0; x < 140; ++x) sheet.SetPixel(x, 424 + y, x < 3 ? 0xFFF0C0D0 : 0xB0201830);
    }

    if (!SavePng(sheet, argv[1])) {
        std::fprintf(stderr, "vemra-demo-system-picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
