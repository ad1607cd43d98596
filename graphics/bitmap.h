#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/base.h"
#include "graphics/bitmap_info.h"

class CFile;
class CPack;

// A picture in the one form the surfaces import: a device-independent bitmap,
// that is an info header with room for 256 palette entries and pixel rows
// stored from the bottom of the picture to the top, each padded to a multiple
// of 4 bytes, pixels blue, green, red (and alpha at 32 bits).
//
// BMP, PNG and JPEG are read into it, recognised by their content, never by
// the file name. Every reader starts empty and leaves the bitmap empty when it
// cannot produce a picture. The files are outside input: a header whose sizes
// the data does not hold, or a picture beyond IsImageSizeAllowed, is a failed
// load.
class CBitmap : public CBase {
public:
    CBitmap() = default;
    ~CBitmap() override = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    void Clear();

    // The named entry through the index (a disk path when there is none).
    bool LoadFromPack(CPack* pack, std::string_view name);
    bool LoadFromFile(std::string_view path);
    // BMP, else PNG, else JPEG, from the stream's current position.
    bool ReadImage(CFile& file);
    // The program carries no bitmap resources, so this always fails.
    bool LoadResource(int32_t resourceId);
    // A copy of an existing bitmap: the header with its palette and the rows
    // the header describes.
    bool SetFromDIB(const BitmapInfo& info, const void* bits);
    // Zero-filled; 8, 16, 24 or 32 bits per pixel.
    bool CreateBlank(int32_t bitsPerPixel, int32_t width, int32_t height);

    // The writers report false when the file cannot be created or when any
    // write came up short (a full disk).
    bool SaveBMP(std::string_view path) const;
    // level: the zlib compression level, or negative for libpng's default.
    // 24 bits per pixel are written as RGB, 32 as RGBA.
    bool SavePNG(std::string_view path, int32_t level) const;
    // 24 bits per pixel only.
    bool SaveJPEG(std::string_view path, int32_t quality) const;

    bool IsEmpty() const { return !m_info; }
    // Null while empty.
    const BitmapInfo* GetInfo() const { return m_info.get(); }
    const uint8_t* GetBits() const { return m_bits.data(); }
    uint8_t* GetBits() { return m_bits.data(); }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetBitsPerPixel() const { return m_bitsPerPixel; }
    int32_t GetStride() const { return m_stride; }
    int32_t GetImageSize() const { return m_imageSize; }
    int32_t GetPaletteSize() const { return m_paletteSize; }

    // Bytes of one stored row: bits per pixel x width rounded up to a
    // multiple of 4 bytes; 0 when that is not a sensible row.
    static int64_t RowStride(int32_t bitsPerPixel, int32_t width);

private:
    bool ReadBmp(CFile& file, const uint8_t* fileHeaderBytes);
    bool ReadPng(CFile& file);
    bool ReadJpeg(CFile& file);
    // Installs a header and a zeroed pixel block of imageSize bytes.
    bool Allocate(const BitmapInfoHeader& header, int32_t paletteSize, int64_t imageSize);
    // 1- and 4-bit rows become 8-bit rows over the same palette, which is
    // what the surfaces import.
    void WidenPackedPixels();

    std::unique_ptr<BitmapInfo> m_info;
    std::vector<uint8_t> m_bits;
    int32_t m_paletteSize = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_imageSize = 0;
    int32_t m_stride = 0;
    int32_t m_bitsPerPixel = 0;
};
