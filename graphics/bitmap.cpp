// CBitmap: the common form, the BMP reader and writer, and the dispatch of
// ReadImage. PNG and JPEG live in bitmap_png.cpp and bitmap_jpeg.cpp.
#include "graphics/bitmap.h"

#include <cstring>

#include "core/file.h"
#include "graphics/bitmap_records.h"
#include "graphics/image_limits.h"

namespace {

// With this biCompression value the pixels are still plain rows, but channel masks stand between
// the header and the rows. ReadBmp takes it at 16 and 32 bits only, and skips the masks without
// using their values.
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kBitFieldMaskBytes = 12;

bool IsReadableDepth(int32_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

// Entries in use: colours used, or the whole table of a palette depth when it
// says 0.
uint32_t PaletteEntries(const BitmapInfoHeader& header) {
    // A count of 0 means 2, 16 or 256 entries at 1, 4 or 8 bits, and no palette from 16 bits up.
    // Callers check the depth first, which keeps the shift at 8 or less, and refuse a result above
    // 256 afterwards.
    if (header.biClrUsed == 0 && header.biBitCount < 16) return 1u << header.biBitCount;
    return header.biClrUsed;
}

// An empty block counts as written without touching the file, which is what SaveBMP relies on for
// a picture with no palette.
bool WriteAll(CFile& file, const void* data, size_t n) {
    return n == 0 || file.Write(data, static_cast<uint32_t>(n)) == n;
}

}  // namespace

// Rounds the row's bits up to whole 32-bit words. At 24 bits and width 5 that is (120 + 31) / 32 =
// 4 words, so 15 pixel bytes take a 16-byte row. The product is formed in 64 bits so that a large
// width cannot overflow it.
int64_t CBitmap::RowStride(int32_t bitsPerPixel, int32_t width) {
    if (bitsPerPixel < 1 || width < 1) return 0;
    return (int64_t{bitsPerPixel} * width + 31) / 32 * 4;
}

void CBitmap::Clear() {
    m_info.reset();
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_paletteSize = 0;
    m_width = 0;
    m_height = 0;
    m_imageSize = 0;
    m_stride = 0;
    m_bitsPerPixel = 0;
}

// The header must not refer to m_info, which Clear frees before the header is read. imageSize may
// exceed the rows but not fall short of them, and must fit the int32_t field. A refusal leaves the
// bitmap empty; on success the palette is all zero until the caller fills it.
bool CBitmap::Allocate(const BitmapInfoHeader& header, int32_t paletteSize, int64_t imageSize) {
    Clear();
    const int64_t stride = RowStride(header.biBitCount, header.biWidth);
    if (stride == 0 || imageSize < stride * header.biHeight || imageSize > INT32_MAX) return false;
    m_info = std::make_unique<BitmapInfo>();
    m_info->header = header;
    m_info->header.biSizeImage = static_cast<uint32_t>(imageSize);
    m_bits.assign(static_cast<size_t>(imageSize), 0);
    m_paletteSize = paletteSize;
    m_width = header.biWidth;
    m_height = header.biHeight;
    m_imageSize = static_cast<int32_t>(imageSize);
    m_stride = static_cast<int32_t>(stride);
    m_bitsPerPixel = header.biBitCount;
    return true;
}

bool CBitmap::LoadFromPack(CPack* pack, std::string_view name) {
    Clear();
    CFile file;
    if (!file.OpenEntry(name, pack, false)) return false;
    return ReadImage(file);
}

bool CBitmap::LoadFromFile(std::string_view path) {
    Clear();
    CFile file;
    if (!file.Open(path, FileMode::Read)) return false;
    return ReadImage(file);
}

bool CBitmap::LoadResource(int32_t) {
    Clear();
    return false;
}

// The first two bytes settle the format: once they are BM, a failed read is final and no other
// reader is tried. Clearing after a failure matters because a reader can fail after Allocate has
// already installed a picture.
bool CBitmap::ReadImage(CFile& file) {
    Clear();
    const uint64_t start = file.Tell();
    uint8_t head[kBitmapFileHeaderBytes] = {};
    const uint32_t got = file.Read(head, sizeof head);
    if (got >= 2 && head[0] == 'B' && head[1] == 'M') {
        if (ReadBmp(file, head)) return true;
        Clear();
        return false;
    }
    // The PNG reader looks for its signature at the current position, so the bytes taken for the
    // BMP test must be given back first. It passes the stream on to the JPEG reader when the
    // signature does not match.
    file.SetPosition(start);
    if (ReadPng(file)) return true;
    Clear();
    return false;
}

// Expects the stream just past the file header, whose bytes ReadImage has already read. It may
// return false with a picture half loaded; ReadImage clears that.
bool CBitmap::ReadBmp(CFile& file, const uint8_t* fileHeaderBytes) {
    const BitmapFileHeader fileHeader = DecodeBitmapFileHeader(fileHeaderBytes);
    uint8_t headerBytes[kBitmapInfoHeaderBytes];
    if (file.Read(headerBytes, sizeof headerBytes) != sizeof headerBytes) return false;
    BitmapInfoHeader header = DecodeBitmapInfoHeader(headerBytes);

    // Other header sizes (the later versions) would put their extra fields
    // where the palette is read; top-down and run-length-coded files are not
    // laid out the way the rows are taken.
    if (header.biSize != kBitmapInfoHeaderBytes) return false;
    if (!IsReadableDepth(header.biBitCount)) return false;
    if (!IsImageSizeAllowed(header.biWidth, header.biHeight)) return false;
    const bool bitFields = header.biCompression == kBitFields;
    if (header.biCompression != 0 &&
        !(bitFields && (header.biBitCount == 16 || header.biBitCount == 32)))
        return false;

    const uint32_t paletteSize = PaletteEntries(header);
    // This bound protects both paletteBytes and the 256 colours in BitmapInfo.
    if (paletteSize > 256) return false;
    // Stores the resolved count, so an 8-bit file that says 0 is kept, and later saved, as having
    // 256 entries.
    header.biClrUsed = paletteSize;

    uint8_t paletteBytes[256 * 4];
    if (paletteSize > 0 && file.Read(paletteBytes, paletteSize * 4) != paletteSize * 4)
        return false;

    int64_t imageSize = header.biSizeImage;
    // A header may leave the size 0, and then it comes from the file header. The subtraction is
    // done in 64 bits, so an offset beyond bfSize gives a negative size, which the row check below
    // refuses.
    if (imageSize == 0) imageSize = int64_t{fileHeader.bfSize} - fileHeader.bfOffBits;
    if (bitFields) file.Seek(SeekOrigin::Current, kBitFieldMaskBytes);

    // The rows must all be there; whatever the header claims beyond them is
    // taken only as far as the file holds it.
    const int64_t rowBytes = RowStride(header.biBitCount, header.biWidth) * header.biHeight;
    const int64_t remaining = static_cast<int64_t>(file.Size()) - file.Tell();
    if (imageSize < rowBytes || remaining < rowBytes) return false;
    // Runs after the row check, so the shortened size still covers every row, as Allocate
    // requires.
    if (imageSize > remaining) imageSize = remaining;

    if (!Allocate(header, static_cast<int32_t>(paletteSize), imageSize)) return false;
    for (uint32_t i = 0; i < paletteSize; ++i)
        m_info->colors[i] = LoadLittle32(paletteBytes + 4 * i);
    if (file.Read(m_bits.data(), static_cast<uint32_t>(imageSize)) != imageSize) return false;

    if (m_bitsPerPixel < 8) WidenPackedPixels();
    // The fourth byte of each 32-bit pixel is replaced by 255, making the picture opaque whatever
    // the file held there. SetFromDIB keeps that byte as given.
    if (m_bitsPerPixel == 32) {
        for (int32_t row = 0; row < m_height; ++row) {
            uint8_t* p = m_bits.data() + static_cast<size_t>(row) * m_stride;
            for (int32_t x = 0; x < m_width; ++x) p[4 * x + 3] = 255;
        }
    }
    return true;
}

// Needs m_info and the packed rows in place. The palette and its count stay as they are, since the
// indices keep their values and only take more room.
void CBitmap::WidenPackedPixels() {
    const int32_t depth = m_bitsPerPixel;
    const int64_t wideStride = RowStride(8, m_width);
    std::vector<uint8_t> wide(static_cast<size_t>(wideStride * m_height), 0);
    const int32_t perByte = 8 / depth;
    const uint8_t mask = static_cast<uint8_t>((1 << depth) - 1);
    for (int32_t row = 0; row < m_height; ++row) {
        const uint8_t* src = m_bits.data() + static_cast<size_t>(row) * m_stride;
        uint8_t* dst = wide.data() + static_cast<size_t>(row * wideStride);
        for (int32_t x = 0; x < m_width; ++x) {
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1
            // by 0; at 1 bit, x = 10 reads byte 1 with a shift of 8 - (2 + 1) = 5.
            const int32_t shift = 8 - depth * (x % perByte + 1);
            dst[x] = static_cast<uint8_t>((src[x / perByte] >> shift) & mask);
        }
    }
    // The old rows and stride are in use until the loop ends, so the fields change together only
    // here. Bytes beyond the last packed row are dropped.
    m_bits = std::move(wide);
    m_bitsPerPixel = 8;
    m_stride = static_cast<int32_t>(wideStride);
    m_imageSize = static_cast<int32_t>(m_bits.size());
    m_info->header.biBitCount = 8;
    m_info->header.biSizeImage = static_cast<uint32_t>(m_imageSize);
}

// The size is computed from the depth, width and height, and biSizeImage is ignored, so bits must
// hold that many bytes. The info must have room for all 256 colours, because the whole table is
// copied.
bool CBitmap::SetFromDIB(const BitmapInfo& info, const void* bits) {
    Clear();
    BitmapInfoHeader header = info.header;
    if (!bits || !IsReadableDepth(header.biBitCount)) return false;
    if (!IsImageSizeAllowed(header.biWidth, header.biHeight)) return false;
    const uint32_t paletteSize = PaletteEntries(header);
    if (paletteSize > 256) return false;
    header.biClrUsed = paletteSize;
    const int64_t rowBytes = RowStride(header.biBitCount, header.biWidth) * header.biHeight;
    if (!Allocate(header, static_cast<int32_t>(paletteSize), rowBytes)) return false;
    std::memcpy(m_info->colors, info.colors, sizeof info.colors);
    std::memcpy(m_bits.data(), bits, m_bits.size());
    if (m_bitsPerPixel < 8) WidenPackedPixels();
    return true;
}

bool CBitmap::CreateBlank(int32_t bitsPerPixel, int32_t width, int32_t height) {
    Clear();
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return false;
    if (!IsImageSizeAllowed(width, height)) return false;
    BitmapInfoHeader header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<uint16_t>(bitsPerPixel);
    // Rounds the width up to 4 pixels, not 4 bytes, so the block can be larger than its rows: at
    // 24 bits and width 5 it has 24 bytes per row against a stride of 16. Address rows by the
    // stride, not by dividing the image size.
    const int64_t imageSize = (int64_t{width} + 3) / 4 * (bitsPerPixel / 8) * height * 4;
    return Allocate(header, 0, imageSize);
}

bool CBitmap::SaveBMP(std::string_view path) const {
    if (IsEmpty()) return false;
    CFile file;
    if (!file.Open(path, FileMode::Write)) return false;

    const uint32_t paletteBytes = static_cast<uint32_t>(m_paletteSize) * 4;
    const uint32_t pixelOffset =
        static_cast<uint32_t>(kBitmapFileHeaderBytes + kBitmapInfoHeaderBytes) + paletteBytes;
    BitmapFileHeader fileHeader;
    fileHeader.bfSize = pixelOffset + static_cast<uint32_t>(m_imageSize);
    fileHeader.bfOffBits = pixelOffset;

    uint8_t head[kBitmapFileHeaderBytes + kBitmapInfoHeaderBytes];
    EncodeBitmapFileHeader(fileHeader, head);
    EncodeBitmapInfoHeader(m_info->header, head + kBitmapFileHeaderBytes);
    uint8_t palette[256 * 4];
    for (int32_t i = 0; i < m_paletteSize; ++i) StoreLittle32(palette + 4 * i, m_info->colors[i]);

    bool ok = WriteAll(file, head, sizeof head);
    ok = ok && WriteAll(file, palette, paletteBytes);
    ok = ok && WriteAll(file, m_bits.data(), static_cast<size_t>(m_imageSize));
    // Flush comes first in the expression so that it runs even after a failed write.
    return file.Flush() && ok;
}
