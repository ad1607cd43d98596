// Rule images and other alpha masks: width, height, then one level per
// pixel, loaded into a surface smaller than some masks and larger than
// others, in every mirror and inversion (the last byte picks them).
#include <vector>

#include "core/file.h"
#include "graphics/memory_surface.h"
#include "graphics/surface_kind.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t flags = size > 0 ? data[size - 1] : 0;
    CMemorySurface surface;
    if (!surface.Create(40 + (flags >> 3 & 31), 30 + (flags >> 3 & 31), SurfaceKind::Texture)) return 0;
    CFile file;
    file.OpenMemory(std::vector<uint8_t>(data, data + size));
    surface.LoadAlphaMask(file, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0);
    return 0;
}
