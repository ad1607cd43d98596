// JPEG through libjpeg (interface version 62). libjpeg's fatal errors go to
// JpegErrorExit, which jumps back to the recovery point of the decode or
// encode: the functions that set one keep every C++ object in their caller's
// frame and touch no local of their own after the jump.
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "core/file.h"
#include "graphics/bitmap.h"
#include "graphics/image_limits.h"

namespace {

struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Warnings (a truncated file among them) are part of decoding damaged
// pictures, not something to print.
void JpegOutputMessage(j_common_ptr) {}

// The whole file is in memory; past its end the source supplies an
// end-of-image marker, so a truncated file decodes what it has and libjpeg
// finishes the rest as it does at such a marker.
struct JpegMemorySourceManager {
    jpeg_source_mgr pub;
    const JOCTET* data;
    size_t size;
};

const JOCTET kEndOfImage[2] = {0xFF, 0xD9};

void JpegInitSource(j_decompress_ptr) {}
void JpegTermSource(j_decompress_ptr) {}

boolean JpegFillInputBuffer(j_decompress_ptr cinfo) {
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

// A skip beyond what is left ends the data, as at the end of input.
void JpegSkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    if (static_cast<unsigned long>(count) >= src->bytes_in_buffer) {
        src->next_input_byte += src->bytes_in_buffer;
        src->bytes_in_buffer = 0;
        return;
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

void JpegMemorySource(j_decompress_ptr cinfo, JpegMemorySourceManager& source, const JOCTET* data,
                      size_t size) {
    source.pub.init_source = JpegInitSource;
    source.pub.fill_input_buffer = JpegFillInputBuffer;
    source.pub.skip_input_data = JpegSkipInputData;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = JpegTermSource;
    source.pub.next_input_byte = data;
    source.pub.bytes_in_buffer = size;
    source.data = data;
    source.size = size;
    cinfo->src = &source.pub;
}

// libjpeg's standard messages, with its fatal errors turned into a jump back
// to the recovery point.
jpeg_error_mgr* UseErrorManager(JpegErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.pub.output_message = JpegOutputMessage;
    return &err.pub;
}

// Compressed bytes go to the file through a small buffer; a short write is
// remembered and turns the save into a failure.
struct JpegFileDestinationManager {
    jpeg_destination_mgr pub;
    CFile* file;
    JOCTET buffer[4096];
    bool failed;
};

void JpegInitDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<JpegFileDestinationManager*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = sizeof dest->buffer;
}

boolean JpegEmptyOutputBuffer(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<JpegFileDestinationManager*>(cinfo->dest);
    if (dest->file->Write(dest->buffer, sizeof dest->buffer) != sizeof dest->buffer)
        dest->failed = true;
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = sizeof dest->buffer;
    return TRUE;
}

void JpegTermDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<JpegFileDestinationManager*>(cinfo->dest);
    const size_t used = sizeof dest->buffer - dest->pub.free_in_buffer;
    if (used > 0 && dest->file->Write(dest->buffer, static_cast<uint32_t>(used)) != used)
        dest->failed = true;
}

struct JpegReadState {
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    JpegMemorySourceManager source;
    std::vector<uint8_t> data;
    bool created = false;

    ~JpegReadState() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

struct JpegWriteState {
    jpeg_compress_struct cinfo;
    JpegErrorManager err;
    JpegFileDestinationManager dest;
    bool created = false;

    ~JpegWriteState() {
        if (created) jpeg_destroy_compress(&cinfo);
    }
};

bool JpegStartDecode(JpegReadState& s) {
    s.cinfo.err = UseErrorManager(s.err);
    if (setjmp(s.err.jump)) return false;
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    JpegMemorySource(&s.cinfo, s.source, s.data.data(), s.data.size());
    jpeg_read_header(&s.cinfo, TRUE);
    if (!IsImageSizeAllowed(s.cinfo.image_width, s.cinfo.image_height)) return false;
    jpeg_start_decompress(&s.cinfo);
    return s.cinfo.output_components == 3;
}

// Each scanline arrives top first in red, green, blue order and goes to the
// next stored row from the bottom in blue, green, red order.
bool JpegDecodeRows(JpegReadState& s, uint8_t* bits, int32_t stride, int32_t height) {
    if (setjmp(s.err.jump)) return false;
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        const int32_t line = static_cast<int32_t>(s.cinfo.output_scanline);
        JSAMPROW row = bits + static_cast<size_t>(height - 1 - line) * stride;
        if (jpeg_read_scanlines(&s.cinfo, &row, 1) != 1) return false;
        for (JDIMENSION x = 0; x < s.cinfo.output_width; ++x) {
            const uint8_t red = row[3 * x];
            row[3 * x] = row[3 * x + 2];
            row[3 * x + 2] = red;
        }
    }
    jpeg_finish_decompress(&s.cinfo);
    return true;
}

bool JpegEncode(JpegWriteState& s, const uint8_t* bits, int32_t stride, int32_t width,
                int32_t height, int32_t quality, std::vector<uint8_t>& row) {
    s.cinfo.err = UseErrorManager(s.err);
    if (setjmp(s.err.jump)) return false;
    jpeg_create_compress(&s.cinfo);
    s.created = true;
    s.dest.pub.init_destination = JpegInitDestination;
    s.dest.pub.empty_output_buffer = JpegEmptyOutputBuffer;
    s.dest.pub.term_destination = JpegTermDestination;
    s.cinfo.dest = &s.dest.pub;
    s.cinfo.image_width = static_cast<JDIMENSION>(width);
    s.cinfo.image_height = static_cast<JDIMENSION>(height);
    s.cinfo.input_components = 3;
    s.cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&s.cinfo);
    jpeg_set_quality(&s.cinfo, quality, TRUE);
    jpeg_start_compress(&s.cinfo, TRUE);
    while (s.cinfo.next_scanline < s.cinfo.image_height) {
        const int32_t line = static_cast<int32_t>(s.cinfo.next_scanline);
        const uint8_t* src = bits + static_cast<size_t>(height - 1 - line) * stride;
        for (int32_t x = 0; x < width; ++x) {
            row[3 * x] = src[3 * x + 2];
            row[3 * x + 1] = src[3 * x + 1];
            row[3 * x + 2] = src[3 * x];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&s.cinfo, rows, 1);
    }
    jpeg_finish_compress(&s.cinfo);
    return true;
}

}  // namespace

bool CBitmap::ReadJpeg(CFile& file) {
    JpegReadState s;
    const uint64_t start = file.Tell();
    const uint64_t size = file.Size() > start ? file.Size() - start : 0;
    if (size == 0 || size > UINT32_MAX) return false;
    s.data.resize(static_cast<size_t>(size));
    if (file.Read(s.data.data(), static_cast<uint32_t>(size)) != size) return false;
    if (!JpegStartDecode(s)) return false;

    const int32_t width = static_cast<int32_t>(s.cinfo.output_width);
    const int32_t height = static_cast<int32_t>(s.cinfo.output_height);
    BitmapInfoHeader header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    const int64_t imageSize = int64_t{height} * ((int64_t{width} + 3) / 4) * 3 * 4;
    if (!Allocate(header, 0, imageSize)) return false;
    return JpegDecodeRows(s, m_bits.data(), m_stride, height);
}

bool CBitmap::SaveJPEG(std::string_view path, int32_t quality) const {
    if (IsEmpty() || m_bitsPerPixel != 24) return false;
    CFile file;
    if (!file.Open(path, FileMode::Write)) return false;
    JpegWriteState s;
    s.dest.file = &file;
    s.dest.failed = false;
    std::vector<uint8_t> row(static_cast<size_t>(m_width) * 3);
    if (!JpegEncode(s, m_bits.data(), m_stride, m_width, m_height, quality, row)) return false;
    return !s.dest.failed && file.Flush();
}
