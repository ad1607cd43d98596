#pragma once
// Rule images for the rule transitions' tests.
#include <cstdint>
#include <string>

namespace transition_test {

// The rule file: width, height (little-endian 32 bits), then a level byte
// per pixel, row by row.
inline std::string RuleBytes(int32_t w, int32_t h, uint8_t (*level)(int32_t, int32_t)) {
    std::string bytes;
    for (int32_t v : {w, h})
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(v >> shift & 255));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) bytes.push_back(static_cast<char>(level(x, y)));
    return bytes;
}

// Rising from the left: column x has level 8x.
inline uint8_t RuleColumns(int32_t x, int32_t) { return static_cast<uint8_t>(x * 8); }

}  // namespace transition_test
