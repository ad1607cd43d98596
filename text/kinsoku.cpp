/*
 * Sorts the character at the start of a text by comparing its two bytes with two fixed tables, the
 * line-start one first.
 */
#include "text/kinsoku.h"

#include <array>

namespace {

// Code page 932 pairs.
constexpr std::array<std::string_view, 23> kNoLineStart = {
    "\x81\x45", "\x81\x46", "\x81\x47", "\x81\x49", "\x81\x48", "\x81\x4A", "\x81\x4B", "\x81\x5D",
    "\x81\x66", "\x81\x68", "\x81\x6A", "\x81\x6C", "\x81\x6E", "\x81\x70", "\x81\x72", "\x81\x74",
    "\x81\x76", "\x81\x78", "\x81\x7A", "\x81\x41", "\x81\x42", "\x81\x43", "\x81\x44",
};
constexpr std::array<std::string_view, 11> kNoLineEnd = {
    "\x81\x65", "\x81\x67", "\x81\x69", "\x81\x6B", "\x81\x6D", "\x81\x6F",
    "\x81\x71", "\x81\x73", "\x81\x75", "\x81\x77", "\x81\x79",
};

}  // namespace

int32_t KinsokuClass(std::string_view text) {
    // A shorter text cannot equal a two-byte entry, so it is class 0; in a longer one the bytes
    // after the first pair have no effect.
    if (text.size() < 2) return 0;
    const std::string_view pair = text.substr(0, 2);
    for (std::string_view c : kNoLineStart) {
        if (c == pair) return 1;
    }
    for (std::string_view c : kNoLineEnd) {
        if (c == pair) return 2;
    }
    return 0;
}
