/*
 * Manages the pixel block of a software surface and gives bounds-checked access to single pixels.
 * Create drops the old block, allocates a zeroed one and resets size, pitch and clip through
 * SetUp. After Release m_pixels is null, which the pixel and source checks test before anything
 * else.
 */
#include "graphics/memory_surface.h"

#include <new>

bool CMemorySurface::SizeAllowed(int32_t width, int32_t height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
           int64_t{width} * height <= kMaxPixels;
}

void CMemorySurface::SetUp(int32_t width, int32_t height, uint32_t kind) {
    m_width = width;
    m_height = height;
    m_pitch = width;
    m_kind = kind;
    m_half = false;
    m_clip = Rect{0, 0, width, height};
}

CMemorySurface::~CMemorySurface() {
    Touch();
}

bool CMemorySurface::Create(int32_t width, int32_t height, uint32_t kind) {
    // The old pixels go first, so a failed Create leaves m_pixels null while m_width and m_height
    // keep their old values.
    Release();
    if (!SizeAllowed(width, height)) return false;
    const auto count = static_cast<size_t>(int64_t{width} * height);
    std::unique_ptr<Pixel32[]> store(new (std::nothrow) Pixel32[count]());
    if (!store) return false;
    SetUp(width, height, kind);
    m_store = std::move(store);
    m_pixels = m_store.get();
    Touch();
    return true;
}

void CMemorySurface::Release() {
    Touch();
    m_store.reset();
    m_pixels = nullptr;
}

void CMemorySurface::SetPixel(int32_t x, int32_t y, Pixel32 colour) {
    // Bounded by the surface size, not by m_clip.
    if (!m_pixels || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    Touch();
    m_pixels[x + ptrdiff_t{y} * m_pitch] = colour;
}

Pixel32 CMemorySurface::GetPixel(int32_t x, int32_t y) {
    if (!m_pixels || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_pixels[x + ptrdiff_t{y} * m_pitch];
}

bool CMemorySurface::SourceUsable(const Rect& srcRect) const {
    // right and bottom are exclusive, so they may equal the surface size.
    return m_pixels && srcRect.left >= 0 && srcRect.top >= 0 && srcRect.left < srcRect.right &&
           srcRect.top < srcRect.bottom && srcRect.right <= m_width && srcRect.bottom <= m_height;
}
