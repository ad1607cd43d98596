/*
 * Builds complete picture files in memory and returns them as byte vectors. A BMP is laid out
 * field by field through the little-endian helpers, with no check of the layout, so a test can ask
 * for headers that disagree with the pixels. PNG and JPEG go through their libraries, which are
 * pointed at memory instead of a file: libpng appends to the result through a callback, while
 * libjpeg fills a buffer of its own that is copied and then freed.
 */
#include "image_fixtures.h"

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace image_fixtures {
namespace {

void Put16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(Bytes& out, uint32_t v) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

// libpng calls this many times for one file, so the bytes are appended. The io pointer is the
// vector handed to png_set_write_fn.
void PngWrite(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Empty but not null: given null, libpng would fall back to flushing the io pointer as a stdio
// file, and here it is a vector.
void PngFlush(png_structp) {}

}  // namespace

Bytes MakeBmp(const BmpLayout& layout) {
    const uint32_t paletteBytes = static_cast<uint32_t>(layout.palette.size()) * 4;
    const uint32_t maskBytes = layout.bitFieldMasks * 4;
    // Where the pixels begin: 54 for a plain 40-byte header, 1,078 with a palette of 256 colours.
    const uint32_t offset = 14 + layout.headerSize + paletteBytes + maskBytes;
    Bytes out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + static_cast<uint32_t>(layout.pixels.size()));
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, offset);
    Put32(out, layout.headerSize);
    Put32(out, static_cast<uint32_t>(layout.width));
    // A negative height keeps its bits, so -3 is written as 0xFFFFFFFD, which marks rows stored
    // top first.
    Put32(out, static_cast<uint32_t>(layout.height));
    Put16(out, 1);
    Put16(out, layout.bitsPerPixel);
    Put32(out, layout.compression);
    uint32_t imageSize =
        layout.imageSizeField ? layout.imageSizeField : static_cast<uint32_t>(layout.pixels.size());
    // The zero flag wins over imageSizeField. Neither changes the file size written above, which
    // counts the real pixels.
    if (layout.imageSizeZero) imageSize = 0;
    Put32(out, imageSize);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, layout.coloursUsed);
    Put32(out, 0);
    // The forty bytes of fields are written whatever headerSize says, so it must be at least 40
    // for the offset to be right. A size of 108 adds 68 zero bytes.
    for (uint32_t extra = 40; extra < layout.headerSize; ++extra) out.push_back(0);
    for (uint32_t c : layout.palette) Put32(out, c & 0xFFFFFF);
    const uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
    for (uint32_t i = 0; i < layout.bitFieldMasks; ++i) Put32(out, masks[i % 3]);
    out.insert(out.end(), layout.pixels.begin(), layout.pixels.end());
    return out;
}

Bytes MakePng(const PngLayout& layout) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here with a non-zero value; the test program then
    // stops instead of using half a file.
    if (setjmp(png_jmpbuf(png))) std::abort();
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (uint32_t c : layout.palette)
        palette.push_back(png_color{static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                                    static_cast<png_byte>(c)});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(),
                     static_cast<int>(layout.paletteAlpha.size()), nullptr);
    if (layout.greyKey) {
        png_color_16 key{};
        key.gray = layout.greyKeyValue;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    // This writes the chunks ahead of the pixels, so the palette and transparency have to be set
    // before it.
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const Bytes& row : layout.rows) rows.push_back(const_cast<png_bytep>(row.data()));
    // Handing over the rows together lets libpng make the Adam7 passes itself. There must be as
    // many rows as the height.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes MakeJpeg(int32_t width, int32_t height, int components, const Bytes& samples, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates its own. The pointer and size are final only after
    // jpeg_finish_compress, and the caller has to free the memory.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after, or it
    // would be overwritten.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data()) +
                       static_cast<size_t>(cinfo.next_scanline) * width * components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

}  // namespace image_fixtures
