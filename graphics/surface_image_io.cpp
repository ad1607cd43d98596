// Loading and saving of surfaces through CBitmap, and the import of bitmap
// pixels with the engine's transparency rule.
#include <algorithm>
#include <string>

#include "core/paths.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_records.h"
#include "graphics/surface.h"

namespace {

std::string LowerName(const std::string& name) {
    std::string lower = name;
    ToLowerName(lower);
    return lower;
}

// Images without alpha: pure black is the transparent colour, everything
// else is opaque. Game pictures were drawn against this rule.
Pixel32 Opaque(uint32_t rgb) {
    return rgb == 0 ? 0 : (0xFF000000u | rgb);
}

// The 5-6-5 layout, whatever masks the file declared.
Pixel32 FromRgb565(uint32_t v) {
    if (v == 0) return 0;
    return 0xFF000000u | (v & 0xF800) << 8 | (v & 0x07E0) << 5 | (v & 0x001F) << 3;
}

}  // namespace

bool CSurface::LoadResource(int32_t resourceId, uint32_t kind) {
    Release();
    CBitmap bitmap;
    if (!bitmap.LoadResource(resourceId)) return false;
    return CreateFromDIB(*bitmap.GetInfo(), bitmap.GetBits(), kind);
}

bool CSurface::LoadFromPack(CPack& pack, const std::string& name, uint32_t kind) {
    if (m_loadState == 0) Release();
    CBitmap bitmap;
    if (!bitmap.LoadFromPack(&pack, name)) return false;
    m_name = LowerName(name);
    return CreateFromDIB(*bitmap.GetInfo(), bitmap.GetBits(), kind);
}

bool CSurface::LoadFromFile(const std::string& path, uint32_t kind) {
    if (m_loadState == 0) Release();
    CBitmap bitmap;
    if (!bitmap.LoadFromFile(path)) return false;
    m_name = LowerName(path);
    return CreateFromDIB(*bitmap.GetInfo(), bitmap.GetBits(), kind);
}

bool CSurface::CreateFromDIB(const BitmapInfo& info, const void* bits, uint32_t kind) {
    if (m_loadState == 0) Release();
    if (!Create(info.header.biWidth, info.header.biHeight, kind)) return false;
    SetPixelsFromDIBWhole(info, bits, 0, 0);
    return true;
}

// Reads stay inside the bitmap's rows and writes inside the stored pixels:
// the source rectangle and the destination are both cut to what exists.
void CSurface::SetPixelsFromDIB(const BitmapInfo& info, const void* bits, int32_t x, int32_t y,
                                const Rect& srcRect) {
    const BitmapInfoHeader& header = info.header;
    const int32_t depth = header.biBitCount;
    if (!bits || (depth != 8 && depth != 16 && depth != 24 && depth != 32)) return;
    if (header.biWidth < 1 || header.biHeight < 1) return;
    const int64_t stride = (int64_t{depth} * header.biWidth / 8 + 3) / 4 * 4;

    // Column k of the rectangle reads bitmap column left + k and lands on
    // x + k; the same for rows.
    const int64_t width = int64_t{srcRect.right} - srcRect.left;
    const int64_t height = int64_t{srcRect.bottom} - srcRect.top;
    const int64_t k0 = std::max({int64_t{0}, -int64_t{srcRect.left}, -int64_t{x}});
    const int64_t k1 =
        std::min({width, int64_t{header.biWidth} - srcRect.left, int64_t{m_width} - x});
    const int64_t i0 = std::max({int64_t{0}, -int64_t{srcRect.top}, -int64_t{y}});
    const int64_t i1 =
        std::min({height, int64_t{header.biHeight} - srcRect.top, int64_t{m_height} - y});
    if (k0 >= k1 || i0 >= i1) return;

    if (!Lock()) return;
    if (!m_pixels) {
        Unlock();
        return;
    }
    const auto* base = static_cast<const uint8_t*>(bits);
    const int32_t bytesPerPixel = depth / 8;
    for (int64_t i = i0; i < i1; ++i) {
        const int64_t imageRow = srcRect.top + i;
        const uint8_t* src =
            base + (header.biHeight - imageRow - 1) * stride + (srcRect.left + k0) * bytesPerPixel;
        Pixel32* dst = m_pixels + (y + i) * m_pitch + x + k0;
        const int64_t count = k1 - k0;
        switch (depth) {
            case 32:
                for (int64_t k = 0; k < count; ++k) dst[k] = LoadLittle32(src + 4 * k);
                break;
            case 24:
                for (int64_t k = 0; k < count; ++k) {
                    const uint8_t* p = src + 3 * k;
                    dst[k] = Opaque(uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]);
                }
                break;
            case 16:
                for (int64_t k = 0; k < count; ++k)
                    dst[k] = FromRgb565(uint32_t{src[2 * k]} | uint32_t{src[2 * k + 1]} << 8);
                break;
            default:
                for (int64_t k = 0; k < count; ++k) dst[k] = Opaque(info.colors[src[k]] & 0xFFFFFF);
                break;
        }
    }
    Unlock();
}

namespace {

// The stored pixels (width x height of them) into the bottom-up rows of a
// blank bitmap of 24 or 32 bits; at 32 bits the alpha is kept or forced
// opaque.
bool CopyToBitmap(CSurface& surface, int32_t width, int32_t height, CBitmap& bitmap, int32_t depth,
                  bool keepAlpha) {
    if (!bitmap.CreateBlank(depth, width, height)) return false;
    if (!surface.Lock()) return false;
    const Pixel32* pixels = surface.PixelsToRead();
    if (!pixels) {
        surface.Unlock();
        return false;
    }
    const int32_t w = bitmap.GetWidth();
    const int32_t h = bitmap.GetHeight();
    const int32_t pitch = surface.GetPitch();
    for (int32_t row = 0; row < h; ++row) {
        const Pixel32* src = pixels + static_cast<ptrdiff_t>(row) * pitch;
        uint8_t* dst = bitmap.GetBits() + static_cast<size_t>(h - 1 - row) * bitmap.GetStride();
        for (int32_t col = 0; col < w; ++col) {
            const Pixel32 p = src[col];
            uint8_t* q = dst + col * (depth / 8);
            q[0] = static_cast<uint8_t>(p);
            q[1] = static_cast<uint8_t>(p >> 8);
            q[2] = static_cast<uint8_t>(p >> 16);
            if (depth == 32) q[3] = keepAlpha ? static_cast<uint8_t>(p >> 24) : 255;
        }
    }
    surface.Unlock();
    return true;
}

}  // namespace

bool CSurface::SaveBMP(const std::string& path) {
    m_name = LowerName(path);
    CBitmap bitmap;
    if (!CopyToBitmap(*this, m_width, m_height, bitmap, 24, false)) return false;
    return bitmap.SaveBMP(path);
}

bool CSurface::SavePNG(const std::string& path, bool keepAlpha) {
    m_name = LowerName(path);
    CBitmap bitmap;
    if (!CopyToBitmap(*this, m_width, m_height, bitmap, 32, keepAlpha)) return false;
    return bitmap.SavePNG(path, -1);
}

bool CSurface::SaveJPEG(const std::string& path, int32_t quality) {
    m_name = LowerName(path);
    CBitmap bitmap;
    if (!CopyToBitmap(*this, m_width, m_height, bitmap, 24, false)) return false;
    return bitmap.SaveJPEG(path, quality);
}
