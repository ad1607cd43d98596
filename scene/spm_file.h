#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scene/spm_records.h"

class CFile;

// The tables of one sprite-set file as they are stored (the layout is in
// spm_records.h). The engine only reads them; the writer serves the content
// tools and the tests.
struct SpmContent {
    std::string header = "SPM";
    std::vector<SpmPattern> patterns;
    std::vector<std::string> imageNames;
    int32_t layersPerFrame = 1;
    std::vector<SpmAnimation> animations;
};

// False, with `out` empty, when the header does not begin with "SPM".
// Otherwise true: a file that ends early reads its missing fields as 0, and
// records are made only while bytes are left, so counts cannot make the
// reader work or allocate beyond what the file holds. A frame's pattern index
// that names no pattern reads as -1. Each animation's length is found here.
bool ReadSpm(CFile& file, SpmContent& out);

// The stored bytes. Counts come from the vectors; a pattern's hit areas are
// written for the bits of its areaMask (from slots 0 to 31 of its areas,
// zeros where it has fewer), and every frame with layersPerFrame indices
// (-1 where it has fewer).
std::vector<uint8_t> WriteSpm(const SpmContent& content);
