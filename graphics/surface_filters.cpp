// Filters, alpha masks and pixel rectangles of surfaces. They work on the
// stored pixels between Lock and Unlock, so they run unchanged on every
// surface class; every read and write stays inside the pixels locked, and a
// request that does not fit them draws or copies nothing.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/file.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"

namespace {

bool Inside(const Rect& r, int32_t width, int32_t height) {
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= width &&
           r.bottom <= height;
}

uint32_t Channel(Pixel32 p, int shift) {
    return (p >> shift) & 0xFF;
}

// Locks two surfaces (or one, twice, when they are the same) and unlocks
// them again; usable only when both hold pixels.
class LockPair {
public:
    LockPair(CSurface& a, CSurface& b) : m_a(a), m_b(b) {
        m_lockedA = m_a.Lock();
        m_lockedB = m_lockedA && m_b.Lock();
    }
    ~LockPair() {
        if (m_lockedB) m_b.Unlock();
        if (m_lockedA) m_a.Unlock();
    }
    LockPair(const LockPair&) = delete;
    LockPair& operator=(const LockPair&) = delete;
    bool Usable() const { return m_lockedB && m_a.GetPixels() && m_b.GetPixels(); }

private:
    CSurface& m_a;
    CSurface& m_b;
    bool m_lockedA = false;
    bool m_lockedB = false;
};

class LockOne {
public:
    explicit LockOne(CSurface& s) : m_s(s), m_locked(s.Lock()) {}
    ~LockOne() {
        if (m_locked) m_s.Unlock();
    }
    LockOne(const LockOne&) = delete;
    LockOne& operator=(const LockOne&) = delete;
    bool Usable() const { return m_locked && m_s.GetPixels(); }

private:
    CSurface& m_s;
    bool m_locked;
};

}  // namespace

// A box blur computed with running sums: each output pixel sums the window
// rows of every column (kept up to date as the window moves down) and then the
// window columns of those sums (kept up to date as it moves right). The sums
// are exact, so the results are those of adding up every window.
void CSurface::BlurBlt(CSurface& dst, int32_t x, int32_t y, const Rect& srcRect, int32_t radiusX,
                       int32_t radiusY) {
    if (radiusX < 0 || radiusY < 0 || !Inside(srcRect, m_width, m_height)) return;
    LockPair lock(*this, dst);
    if (!lock.Usable()) return;

    const int64_t sw = int64_t{srcRect.right} - srcRect.left;
    const int64_t sh = int64_t{srcRect.bottom} - srcRect.top;
    const int64_t rx = radiusX;
    const int64_t ry = radiusY;
    const int64_t dx0 = std::max<int64_t>(0, x - rx);
    const int64_t dx1 = std::min<int64_t>(dst.m_width, x + sw + rx);
    const int64_t dy0 = std::max<int64_t>(0, y - ry);
    const int64_t dy1 = std::min<int64_t>(dst.m_height, y + sh + ry);
    if (dx0 >= dx1 || dy0 >= dy1) return;

    // Drawing onto itself: blur from a copy, so no output is read back.
    std::vector<Pixel32> copy;
    const Pixel32* src = m_pixels + int64_t{srcRect.top} * m_pitch + srcRect.left;
    int64_t srcPitch = m_pitch;
    if (&dst == this) {
        copy.resize(static_cast<size_t>(sw * sh));
        for (int64_t r = 0; r < sh; ++r)
            std::memcpy(copy.data() + r * sw, src + r * srcPitch, static_cast<size_t>(sw) * 4);
        src = copy.data();
        srcPitch = sw;
    }

    const uint64_t windowX = 2 * static_cast<uint64_t>(rx) + 1;
    const uint64_t windowY = 2 * static_cast<uint64_t>(ry) + 1;
    const uint64_t alphaDivisor = windowX > UINT64_MAX / windowY ? UINT64_MAX : windowX * windowY;

    // Column sums over rows lo..hi of S, in S-relative coordinates.
    std::vector<uint64_t> columns(static_cast<size_t>(sw) * 4, 0);
    auto addRow = [&](int64_t row, int sign) {
        const Pixel32* p = src + row * srcPitch;
        for (int64_t c = 0; c < sw; ++c) {
            uint64_t* sum = &columns[static_cast<size_t>(c) * 4];
            for (int ch = 0; ch < 4; ++ch) {
                const uint64_t v = Channel(p[c], ch * 8);
                sum[ch] = sign > 0 ? sum[ch] + v : sum[ch] - v;
            }
        }
    };

    int64_t lo = -1;
    int64_t hi = -2;
    for (int64_t dy = dy0; dy < dy1; ++dy) {
        const int64_t r = dy - y;  // centre row, S-relative
        const int64_t wantLo = std::max<int64_t>(r - ry, 0);
        const int64_t wantHi = std::min<int64_t>(r + ry, sh - 1);
        if (lo < 0) {
            lo = wantLo;
            hi = wantLo - 1;
        }
        while (hi < wantHi) addRow(++hi, +1);
        while (lo < wantLo) addRow(lo++, -1);
        const uint64_t rows = static_cast<uint64_t>(hi - lo + 1);

        Pixel32* out = dst.m_pixels + dy * dst.m_pitch;
        uint64_t sum[4] = {0, 0, 0, 0};
        int64_t cLo = -1;
        int64_t cHi = -2;
        for (int64_t dxp = dx0; dxp < dx1; ++dxp) {
            const int64_t c = dxp - x;
            const int64_t wantCLo = std::max<int64_t>(c - rx, 0);
            const int64_t wantCHi = std::min<int64_t>(c + rx, sw - 1);
            if (cLo < 0) {
                cLo = wantCLo;
                cHi = wantCLo - 1;
            }
            while (cHi < wantCHi) {
                ++cHi;
                for (int ch = 0; ch < 4; ++ch)
                    sum[ch] += columns[static_cast<size_t>(cHi) * 4 + ch];
            }
            while (cLo < wantCLo) {
                for (int ch = 0; ch < 4; ++ch)
                    sum[ch] -= columns[static_cast<size_t>(cLo) * 4 + ch];
                ++cLo;
            }
            const uint64_t count = rows * static_cast<uint64_t>(cHi - cLo + 1);
            const uint64_t blue = sum[0] / count;
            const uint64_t green = sum[1] / count;
            const uint64_t red = sum[2] / count;
            const uint64_t alpha = sum[3] / alphaDivisor;
            out[dxp] = static_cast<Pixel32>(alpha << 24 | red << 16 | green << 8 | blue);
        }
    }
}

void CSurface::BlurBltWhole(CSurface& dst, int32_t x, int32_t y, int32_t radiusX, int32_t radiusY) {
    BlurBlt(dst, x, y, Rect{0, 0, GetWidth(), GetHeight()}, radiusX, radiusY);
}

void CSurface::AreaResample(CSurface& dst, const Rect& dstRect, const Rect& srcRect, uint32_t mode,
                            int32_t param) {
    if (mode != DrawMode::Copy) {
        BltStretch(dst, dstRect, srcRect, mode, param);
        return;
    }
    if (!Inside(srcRect, m_width, m_height) || !Inside(dstRect, dst.m_width, dst.m_height)) return;
    LockPair lock(*this, dst);
    if (!lock.Usable()) return;

    const int64_t sw = int64_t{srcRect.right} - srcRect.left;
    const int64_t sh = int64_t{srcRect.bottom} - srcRect.top;
    const int64_t dw = int64_t{dstRect.right} - dstRect.left;
    const int64_t dh = int64_t{dstRect.bottom} - dstRect.top;
    // Reading and writing one surface: average from a copy of the source.
    std::vector<Pixel32> copy;
    const Pixel32* src = m_pixels;
    int64_t srcPitch = m_pitch;
    if (&dst == this) {
        copy.assign(m_pixels, m_pixels + int64_t{m_height} * m_pitch);
        src = copy.data();
    }
    for (int64_t j = 0; j < dh; ++j) {
        const int64_t y0 = srcRect.top + j * sh / dh;
        const int64_t y1 = srcRect.top + (j + 1) * sh / dh;
        Pixel32* out = dst.m_pixels + (dstRect.top + j) * dst.m_pitch + dstRect.left;
        for (int64_t i = 0; i < dw; ++i) {
            const int64_t x0 = srcRect.left + i * sw / dw;
            const int64_t x1 = srcRect.left + (i + 1) * sw / dw;
            const uint64_t count = static_cast<uint64_t>((x1 - x0) * (y1 - y0));
            if (count == 0) {
                out[i] = 0;
                continue;
            }
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int64_t yy = y0; yy < y1; ++yy) {
                const Pixel32* row = src + yy * srcPitch;
                for (int64_t xx = x0; xx < x1; ++xx)
                    for (int ch = 0; ch < 4; ++ch) sum[ch] += Channel(row[xx], ch * 8);
            }
            out[i] = static_cast<Pixel32>((sum[3] / count) << 24 | (sum[2] / count) << 16 |
                                          (sum[1] / count) << 8 | (sum[0] / count));
        }
    }
}

void CSurface::BltStretchWrap(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                              uint32_t mode, int32_t param) {
    BltStretch(dst, dstRect, srcRect, mode, param);
}

// The source wraps once past the right and bottom edges: up to four pieces,
// split at the destination column and row in proportion to where the source
// crosses the edge.
void CSurface::AlphaBltStretchWrap(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                   uint32_t mode, int32_t param) {
    const int64_t sw = int64_t{srcRect.right} - srcRect.left;
    const int64_t sh = int64_t{srcRect.bottom} - srcRect.top;
    if (sw <= 0 || sh <= 0) return;
    const int32_t w = GetWidth();
    const int32_t h = GetHeight();
    const auto sx = static_cast<int32_t>(
        dstRect.left + (int64_t{w} - srcRect.left) * (int64_t{dstRect.right} - dstRect.left) / sw);
    const auto sy = static_cast<int32_t>(
        dstRect.top + (int64_t{h} - srcRect.top) * (int64_t{dstRect.bottom} - dstRect.top) / sh);
    const Rect& s = srcRect;
    const Rect& d = dstRect;
    const bool wrapX = s.right > w;
    const bool wrapY = s.bottom > h;
    if (!wrapX && !wrapY) {
        AlphaBltStretch(dst, d, s, mode, param);
    } else if (wrapX && !wrapY) {
        AlphaBltStretch(dst, Rect{d.left, d.top, sx, d.bottom}, Rect{s.left, s.top, w, s.bottom},
                        mode, param);
        AlphaBltStretch(dst, Rect{sx, d.top, d.right, d.bottom},
                        Rect{0, s.top, s.right - w, s.bottom}, mode, param);
    } else if (!wrapX && wrapY) {
        AlphaBltStretch(dst, Rect{d.left, d.top, d.right, sy}, Rect{s.left, s.top, s.right, h},
                        mode, param);
        AlphaBltStretch(dst, Rect{d.left, sy, d.right, d.bottom},
                        Rect{s.left, 0, s.right, s.bottom - h}, mode, param);
    } else {
        AlphaBltStretch(dst, Rect{d.left, d.top, sx, sy}, Rect{s.left, s.top, w, h}, mode, param);
        AlphaBltStretch(dst, Rect{sx, d.top, d.right, sy}, Rect{0, s.top, s.right - w, h}, mode,
                        param);
        AlphaBltStretch(dst, Rect{d.left, sy, sx, d.bottom}, Rect{s.left, 0, w, s.bottom - h}, mode,
                        param);
        AlphaBltStretch(dst, Rect{sx, sy, d.right, d.bottom}, Rect{0, 0, s.right - w, s.bottom - h},
                        mode, param);
    }
}

void CSurface::RuleBltStretchWrap(CSurface& dst, const Rect& dstRect, const Rect& srcRect,
                                  uint32_t mode, int32_t param) {
    RuleBltStretch(dst, dstRect, srcRect, mode, param);
}

// Only the part of the mask that lands on the stored pixels is read, one
// row at a time straight from the stream, so a header claiming a huge mask
// costs nothing; bytes the stream does not hold count as 0.
bool CSurface::LoadAlphaMask(CFile& file, bool mirrorX, bool mirrorY, bool invert) {
    const uint64_t start = file.Tell();
    const auto width = static_cast<int32_t>(file.ReadUInt32());
    const auto height = static_cast<int32_t>(file.ReadUInt32());
    LockOne lock(*this);
    if (!lock.Usable()) return false;
    if (width <= 0 || height <= 0) return true;

    const int32_t columns = std::min(width, m_width);
    const int32_t rows = std::min(height, m_height);
    // With mirror x, destination columns 0.. read mask columns width - 1
    // down to width - columns.
    const int64_t firstColumn = mirrorX ? int64_t{width} - columns : 0;
    std::vector<uint8_t> line(static_cast<size_t>(columns));
    for (int32_t i = 0; i < rows; ++i) {
        const int64_t maskRow = mirrorY ? int64_t{height} - 1 - i : i;
        std::fill(line.begin(), line.end(), 0);
        file.SetPosition(start + 8 + static_cast<uint64_t>(maskRow) * width + firstColumn);
        file.Read(line.data(), static_cast<uint32_t>(columns));
        Pixel32* out = m_pixels + int64_t{i} * m_pitch;
        for (int32_t j = 0; j < columns; ++j) {
            uint8_t a = line[mirrorX ? columns - 1 - j : j];
            if (invert) a = static_cast<uint8_t>(255 - a);
            out[j] = (out[j] & 0x00FFFFFFu) | uint32_t{a} << 24;
        }
    }
    return true;
}

bool CSurface::LoadAlphaMaskFromPack(CPack& pack, const std::string& name, bool mirrorX,
                                     bool mirrorY, bool invert) {
    CFile file;
    if (!file.OpenEntry(name, &pack, false)) return false;
    return LoadAlphaMask(file, mirrorX, mirrorY, invert);
}

bool CSurface::LoadAlphaMaskFromFile(const std::string& path, bool mirrorX, bool mirrorY,
                                     bool invert) {
    CFile file;
    if (!file.Open(path, FileMode::Read)) return false;
    return LoadAlphaMask(file, mirrorX, mirrorY, invert);
}

bool CSurface::CopyAlphaTo(CSurface& dst, bool mirrorX, bool mirrorY) {
    if (dst.GetWidth() != m_width || dst.GetHeight() != m_height) return false;
    LockPair lock(*this, dst);
    if (!lock.Usable()) return false;
    // A half-resolution destination stores fewer pixels than it reports.
    const int32_t rows = std::min(m_height, dst.m_height);
    const int32_t columns = std::min(m_width, dst.m_width);
    for (int32_t i = 0; i < rows; ++i) {
        const Pixel32* src = m_pixels + int64_t{mirrorY ? m_height - 1 - i : i} * m_pitch;
        Pixel32* out = dst.m_pixels + int64_t{i} * dst.m_pitch;
        for (int32_t j = 0; j < columns; ++j) {
            const Pixel32 a = src[mirrorX ? m_width - 1 - j : j] & 0xFF000000u;
            out[j] = (out[j] & 0x00FFFFFFu) | a;
        }
    }
    return true;
}

bool CSurface::ClearAlpha(bool keep) {
    LockOne lock(*this);
    if (!lock.Usable()) return false;
    if (keep) return true;
    for (int32_t i = 0; i < m_height; ++i) {
        Pixel32* row = m_pixels + int64_t{i} * m_pitch;
        for (int32_t j = 0; j < m_width; ++j) row[j] &= 0x00FFFFFFu;
    }
    return true;
}

namespace {

// The rectangle a pixel-rectangle operation works on, or false when it does
// not lie inside the stored pixels.
bool PixelArea(const Rect* rect, int32_t width, int32_t height, Rect& out) {
    out = rect ? *rect : Rect{0, 0, width, height};
    return Inside(out, width, height);
}

// Hands each row of the rectangle (its first stored pixel and its width) to
// copyRow, top row first, inside one lock; false when the rectangle does not
// lie inside the stored pixels or the surface cannot be locked.
template <class CopyRow>
bool ForEachAreaRow(CSurface& surface, int32_t width, int32_t height, const Rect* rect,
                    CopyRow copyRow) {
    Rect area;
    if (!PixelArea(rect, width, height, area)) return false;
    LockOne lock(surface);
    if (!lock.Usable()) return false;
    const auto w = static_cast<size_t>(int64_t{area.right} - area.left);
    for (int32_t row = area.top; row < area.bottom; ++row)
        copyRow(surface.GetPixels() + int64_t{row} * surface.GetPitch() + area.left, w);
    return true;
}

}  // namespace

bool CSurface::WritePixels(const Pixel32* pixels, const Rect* rect) {
    if (!pixels) return false;
    return ForEachAreaRow(*this, m_width, m_height, rect, [&pixels](Pixel32* row, size_t w) {
        std::memcpy(row, pixels, w * 4);
        pixels += w;
    });
}

bool CSurface::WritePixelsFromVector(const std::vector<Pixel32>& pixels, const Rect* rect) {
    if (pixels.empty()) return false;
    Rect area;
    if (!PixelArea(rect, m_width, m_height, area)) return false;
    // A vector shorter than the rectangle would be read past its end.
    const int64_t needed = (int64_t{area.right} - area.left) * (int64_t{area.bottom} - area.top);
    if (static_cast<int64_t>(pixels.size()) < needed) return false;
    return WritePixels(pixels.data(), &area);
}

bool CSurface::ReadPixels(Pixel32* pixels, const Rect* rect) {
    if (!pixels) return false;
    return ForEachAreaRow(*this, m_width, m_height, rect, [&pixels](const Pixel32* row, size_t w) {
        std::memcpy(pixels, row, w * 4);
        pixels += w;
    });
}

bool CSurface::ReadPixelsToVector(std::vector<Pixel32>& pixels, const Rect* rect) {
    Rect area;
    if (!PixelArea(rect, m_width, m_height, area)) return false;
    pixels.resize(
        static_cast<size_t>((int64_t{area.right} - area.left) * (int64_t{area.bottom} - area.top)));
    return ReadPixels(pixels.data(), &area);
}
