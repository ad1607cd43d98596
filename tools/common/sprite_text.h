#pragma once
#include <string>
#include <vector>

#include "scene/spm_file.h"

// The readable source of a sprite set, UTF-8 (names are stored in code page
// 932), one statement per line; '#' starts a comment:
//
//   header "SPM"                  the header string (default "SPM")
//   layers 1                      pattern indices per frame (default 1)
//   image "System.png"            the next image, numbered from 0
//
//   pattern                       the next pattern, numbered from 0
//     size 32 32                  its cell size
//     hit 0 0 32 32               hit rectangle: left top right bottom
//     mirror x                    x, y or xy; or flags N for the raw word
//     area 0 0 0 32 32            hit-area slot 0..31 and its rectangle
//     part 0 dst 0 0 32 32 src 0 0 32 32 mode blend mirror x alpha 128
//                                 image, placed rectangle, cut rectangle;
//                                 mode (a name or a number), mirror and
//                                 alpha (default 256) may be left out
//
//   animation "cursor"            the next animation row
//     frame 4 0                   duration (the frame shows duration + 1
//                                 ticks), then one pattern per layer (-1 none)
//
// Stored words the engine does not read are written as "unused" followed by
// their values at the end of a pattern, area, part or animation line, and
// only when they are not 0. The printer prints what the parser reads, so the
// two round-trip.

struct SpriteTextError {
    int line = 0;
    std::string message;
};

bool ParseSpriteText(const std::string& text, SpmContent& out, std::vector<SpriteTextError>& errors);
std::string PrintSpriteText(const SpmContent& content);
