/*
 * Owns the pixel memory behind the software screen surface and points the inherited m_pixels at
 * it; Create releases the old bitmap first, so a failed Create leaves none behind.
 */
#include "graphics/dib_surface.h"

#include <new>

bool CDIBSurface::Create(int32_t width, int32_t height, uint32_t kind) {
    Release();
    m_kind = kind;
    if (!SizeAllowed(width, height)) return false;
    BitmapInfoHeader header;
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = 0;
    header.biSizeImage = static_cast<uint32_t>(int64_t{height} * ((int64_t{width} + 3) / 4) * 16);
    const auto count = static_cast<size_t>(int64_t{width} * height);
    std::unique_ptr<Pixel32[]> bits(new (std::nothrow) Pixel32[count]());
    if (!bits) return false;
    SetUp(width, height, kind);
    m_header = header;
    m_bits = std::move(bits);
    m_pixels = m_bits.get();
    return true;
}

void CDIBSurface::Release() {
    // The base releases first, while m_bits still holds the pixels.
    CMemorySurface::Release();
    m_bits.reset();
    m_pixels = nullptr;
}
