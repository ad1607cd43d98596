#pragma once
#include <cstdint>
#include <memory>

#include "graphics/bitmap_info_header.h"
#include "graphics/memory_surface.h"

// The screen surface of the software back-end: a memory surface whose pixels
// are laid out as a top-down 32-bit device-independent bitmap, described by
// its info header, so the back-end can hand them to the window as they are.
class CDIBSurface : public CMemorySurface {
public:
    CDIBSurface() = default;
    // The bitmap goes before the memory surface would touch it.
    ~CDIBSurface() override { Touch(); }

    // Fails only when the bitmap cannot be made: a width or height below 1,
    // beyond the memory surface's limits, or no memory.
    bool Create(int32_t width, int32_t height, uint32_t kind) override;
    void Release() override;

    // biSize 40, biWidth = width, biHeight = -height (rows top-down),
    // biPlanes 1, biBitCount 32, biCompression 0 (BI_RGB),
    // biSizeImage = height x ((width + 3) / 4) x 16.
    const BitmapInfoHeader& GetInfoHeader() const { return m_header; }

private:
    BitmapInfoHeader m_header;
    std::unique_ptr<Pixel32[]> m_bits;
};
