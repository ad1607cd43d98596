#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/file.h"
#include "fuzz_support.h"
#include "graphics/bitmap.h"

// Reads the input as a picture file when it starts with `magic`, so that the
// target of one format keeps a corpus of that format; the reader itself
// recognises the format by its content.
inline int FuzzImage(const uint8_t* data, size_t size, std::string_view magic) {
    if (size < magic.size() || std::memcmp(data, magic.data(), magic.size()) != 0) return 0;
    CFile file;
    file.OpenView(Bytes(data, size));
    CBitmap bitmap;
    bitmap.ReadImage(file);
    return 0;
}
