/*
 * Converts the two BMP headers between their structs and the raw bytes of a file, one field at a
 * time and in little-endian order, so the result does not depend on the byte order of the machine.
 * The offset of each field in its struct serves as its offset in the file, so the struct layouts
 * must match the file format exactly. Nothing is validated here: the decoders return whatever the
 * bytes say, and CBitmap::ReadBmp checks the values it relies on. Each encoder mirrors its
 * decoder, so a field added to one must be added to the other.
 */
#include "graphics/bitmap_records.h"

namespace {

// Low byte first: 0x42, 0x4D gives 0x4D42. Working on single bytes also means p needs no
// alignment.
uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

// The caller must supply a complete header; no length is passed to check against.
BitmapFileHeader DecodeBitmapFileHeader(const uint8_t* bytes) {
    BitmapFileHeader h;
    h.bfType = Get16(bytes + offsetof(BitmapFileHeader, bfType));
    h.bfSize = LoadLittle32(bytes + offsetof(BitmapFileHeader, bfSize));
    h.bfReserved1 = Get16(bytes + offsetof(BitmapFileHeader, bfReserved1));
    h.bfReserved2 = Get16(bytes + offsetof(BitmapFileHeader, bfReserved2));
    h.bfOffBits = LoadLittle32(bytes + offsetof(BitmapFileHeader, bfOffBits));
    return h;
}

void EncodeBitmapFileHeader(const BitmapFileHeader& h, uint8_t* bytes) {
    Put16(bytes + offsetof(BitmapFileHeader, bfType), h.bfType);
    StoreLittle32(bytes + offsetof(BitmapFileHeader, bfSize), h.bfSize);
    Put16(bytes + offsetof(BitmapFileHeader, bfReserved1), h.bfReserved1);
    Put16(bytes + offsetof(BitmapFileHeader, bfReserved2), h.bfReserved2);
    StoreLittle32(bytes + offsetof(BitmapFileHeader, bfOffBits), h.bfOffBits);
}

BitmapInfoHeader DecodeBitmapInfoHeader(const uint8_t* bytes) {
    BitmapInfoHeader h;
    h.biSize = LoadLittle32(bytes + offsetof(BitmapInfoHeader, biSize));
    h.biWidth = static_cast<int32_t>(LoadLittle32(bytes + offsetof(BitmapInfoHeader, biWidth)));
    // The cast keeps the sign: a stored 0xFFFFFFFF becomes -1, so a top-down height arrives as a
    // negative number.
    h.biHeight = static_cast<int32_t>(LoadLittle32(bytes + offsetof(BitmapInfoHeader, biHeight)));
    h.biPlanes = Get16(bytes + offsetof(BitmapInfoHeader, biPlanes));
    h.biBitCount = Get16(bytes + offsetof(BitmapInfoHeader, biBitCount));
    h.biCompression = LoadLittle32(bytes + offsetof(BitmapInfoHeader, biCompression));
    h.biSizeImage = LoadLittle32(bytes + offsetof(BitmapInfoHeader, biSizeImage));
    h.biXPelsPerMeter =
        static_cast<int32_t>(LoadLittle32(bytes + offsetof(BitmapInfoHeader, biXPelsPerMeter)));
    h.biYPelsPerMeter =
        static_cast<int32_t>(LoadLittle32(bytes + offsetof(BitmapInfoHeader, biYPelsPerMeter)));
    h.biClrUsed = LoadLittle32(bytes + offsetof(BitmapInfoHeader, biClrUsed));
    h.biClrImportant = LoadLittle32(bytes + offsetof(BitmapInfoHeader, biClrImportant));
    return h;
}

// SaveBMP passes the stored header, in which Allocate and WidenPackedPixels have kept the depth
// and image size in step with the pixels.
void EncodeBitmapInfoHeader(const BitmapInfoHeader& h, uint8_t* bytes) {
    StoreLittle32(bytes + offsetof(BitmapInfoHeader, biSize), h.biSize);
    StoreLittle32(bytes + offsetof(BitmapInfoHeader, biWidth), static_cast<uint32_t>(h.biWidth));
    StoreLittle32(bytes + offsetof(BitmapInfoHeader, biHeight), static_cast<uint32_t>(h.biHeight));
    Put16(bytes + offsetof(BitmapInfoHeader, biPlanes), h.biPlanes);
    Put16(bytes + offsetof(BitmapInfoHeader, biBitCount), h.biBitCount);
    StoreLittle32(bytes + offsetof(BitmapInfoHeader, biCompression), h.biCompression);
    StoreLittle32(bytes + offsetof(BitmapInfoHeader, biSizeImage), h.biSizeImage);
    StoreLittle32(bytes + offsetof(BitmapInfoHeader, biXPelsPerMeter),
                  static_cast<uint32_t>(h.biXPelsPerMeter));
    StoreLittle32(bytes + offsetof(BitmapInfoHeader, biYPelsPerMeter),
                  static_cast<uint32_t>(h.biYPelsPerMeter));
    StoreLittle32(bytes + offsetof(BitmapInfoHeader, biClrUsed), h.biClrUsed);
    StoreLittle32(bytes + offsetof(BitmapInfoHeader, biClrImportant), h.biClrImportant);
}
