#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFile;

// An external-character bitmap: uint32 width, uint32 height (little-endian),
// then width x height bytes row by row; a byte b is the coverage b >> 2.
struct GaijiBitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> levels;  // 0 to 63, width x height
};

// The file of the character's two code bytes at a glyph cell size:
// "Gaiji" + the two bytes + width and height in two digits each + ".fil".
std::string GaijiFileName(std::string_view code, int32_t width, int32_t height);

// False when the file is shorter than its sizes say (no bitmap is then
// made) or a side is 0 or beyond 4096.
bool ReadGaiji(CFile& file, GaijiBitmap& out);

// The stored bytes of a bitmap whose levels are bytes 0 to 255.
std::vector<uint8_t> WriteGaiji(int32_t width, int32_t height, const std::vector<uint8_t>& bytes);
