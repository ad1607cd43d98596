// The save list's reader of a save file's start on any bytes, for a game
// with small thumbnails: the header's texts end inside their fields and the
// thumbnails have the game's sizes or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "core/file.h"
#include "core/game_definition.h"
#include "script/save_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_gameDef.ThumbnailSize = {4, 3, 8, 6};
    CFile file;
    file.OpenView(std::span<const uint8_t>(data, size));
    SaveHeader header{};
    std::vector<Pixel32> small, large;
    const int32_t result = ReadSaveHeaderFrom(file, &header, &small, &large);
    if (result < 0 || result > 1) std::abort();
    if (!std::memchr(header.DisplayText, 0, sizeof header.DisplayText) ||
        !std::memchr(header.SubTitle, 0, sizeof header.SubTitle) ||
        !std::memchr(header.SlotText, 0, sizeof header.SlotText)) {
        std::abort();
    }
    if ((!small.empty() && small.size() != 12) || (!large.empty() && large.size() != 48)) std::abort();
    return 0;
}
