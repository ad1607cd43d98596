// PNG through libpng. libpng reports a fatal error by jumping back to the
// recovery point its caller set: a corrupt or truncated file becomes a failed
// load, never the end of the program. The functions that set a recovery
// point keep every C++ object in their caller's frame (the jump must not pass
// over a destructor) and touch no local of their own after the jump.
#include <png.h>

#include <csetjmp>
#include <vector>

#include "core/file.h"
#include "graphics/bitmap.h"
#include "graphics/image_limits.h"

namespace {

constexpr size_t kSignatureBytes = 8;

struct PngReadState {
    CFile* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bytesPerPixel = 0;
    std::vector<png_bytep> rows;

    ~PngReadState() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

struct PngWriteState {
    CFile* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;

    ~PngWriteState() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

// libpng takes rows top first; the bitmap holds picture row 0 as its last
// stored row.
std::vector<png_bytep> BottomUpRows(uint8_t* bits, int32_t stride, int32_t height) {
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int32_t row = 0; row < height; ++row)
        rows[row] = bits + static_cast<size_t>(height - 1 - row) * stride;
    return rows;
}

void PngErrorCallback(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarningCallback(png_structp, png_const_charp) {}

// A short read is a truncated file: libpng must not decode what the buffer
// happened to hold.
void PngReadCallback(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<CFile*>(png_get_io_ptr(png));
    if (file->Read(data, static_cast<uint32_t>(length)) != length) png_error(png, "short read");
}

void PngWriteCallback(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<CFile*>(png_get_io_ptr(png));
    if (file->Write(data, static_cast<uint32_t>(length)) != length) png_error(png, "short write");
}

void PngFlushCallback(png_structp png) {
    auto* file = static_cast<CFile*>(png_get_io_ptr(png));
    if (!file->Flush()) png_error(png, "flush failed");
}

// Header and conversions; false when the picture is refused.
bool PngReadHeader(PngReadState& s) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_read_fn(s.png, s.file, PngReadCallback);
    png_set_user_limits(s.png, kMaxImageSide, kMaxImageSide);
    png_read_info(s.png, s.info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    png_get_IHDR(s.png, s.info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if (!IsImageSizeAllowed(width, height)) return false;
    const bool transparency = png_get_valid(s.png, s.info, PNG_INFO_tRNS) != 0;

    if (transparency) png_set_tRNS_to_alpha(s.png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s.png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(s.png);
    if (bitDepth == 16) png_set_strip_16(s.png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(s.png);
    png_set_bgr(s.png);
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);

    s.width = width;
    s.height = height;
    s.bytesPerPixel = (colourType & PNG_COLOR_MASK_ALPHA) || transparency ? 4 : 3;
    return png_get_rowbytes(s.png, s.info) == size_t{width} * s.bytesPerPixel;
}

bool PngReadRows(PngReadState& s) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_read_image(s.png, s.rows.data());
    png_read_end(s.png, nullptr);
    return true;
}

bool PngWriteRows(PngWriteState& s, png_uint_32 width, png_uint_32 height, int colourType,
                  int32_t level) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_write_fn(s.png, s.file, PngWriteCallback, PngFlushCallback);
    if (level >= 0) png_set_compression_level(s.png, level);
    png_set_IHDR(s.png, s.info, width, height, 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    png_set_bgr(s.png);
    png_write_image(s.png, s.rows.data());
    png_write_end(s.png, nullptr);
    return true;
}

}  // namespace

bool CBitmap::ReadPng(CFile& file) {
    const uint64_t start = file.Tell();
    png_byte signature[kSignatureBytes] = {};
    const uint32_t got = file.Read(signature, sizeof signature);
    file.SetPosition(start);
    if (got != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0)
        return ReadJpeg(file);

    PngReadState s;
    s.file = &file;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorCallback,
                                   PngWarningCallback);
    if (!s.png) return false;
    s.info = png_create_info_struct(s.png);
    if (!s.info || !PngReadHeader(s)) return false;

    const int32_t width = static_cast<int32_t>(s.width);
    const int32_t height = static_cast<int32_t>(s.height);
    BitmapInfoHeader header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<uint16_t>(s.bytesPerPixel * 8);
    const int64_t imageSize = (int64_t{width} + 3) / 4 * height * s.bytesPerPixel * 4;
    if (!Allocate(header, 0, imageSize)) return false;

    s.rows = BottomUpRows(m_bits.data(), m_stride, height);
    return PngReadRows(s);
}

bool CBitmap::SavePNG(std::string_view path, int32_t level) const {
    if (IsEmpty() || (m_bitsPerPixel != 24 && m_bitsPerPixel != 32)) return false;
    CFile file;
    if (!file.Open(path, FileMode::Write)) return false;

    PngWriteState s;
    s.file = &file;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorCallback,
                                    PngWarningCallback);
    if (!s.png) return false;
    s.info = png_create_info_struct(s.png);
    if (!s.info) return false;
    // libpng only reads the rows; its interface just is not const.
    s.rows = BottomUpRows(const_cast<uint8_t*>(m_bits.data()), m_stride, m_height);
    const int colourType = m_bitsPerPixel == 24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    if (!PngWriteRows(s, static_cast<png_uint_32>(m_width), static_cast<png_uint_32>(m_height),
                      colourType, level))
        return false;
    return file.Flush();
}
