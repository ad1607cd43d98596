// Packed blocks and the arrays stored in them.
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/file.h"
#include "core/packed_block_cache.h"

// Where inflated bytes go: the first `want` bytes into `data`, which holds
// `have` bytes; with `resize` set it grows on demand up to `want`. Bytes past
// `want` are decoded only to check the stream.
struct CFile::InflateOutput {
    uint8_t* data = nullptr;
    uint64_t have = 0;
    uint64_t want = 0;
    void* vector = nullptr;
    ResizeFn resize = nullptr;
    size_t elementSize = 1;

    bool Grow() {
        if (!resize || have >= want) return false;
        const uint64_t target = std::max<uint64_t>(have * 2, 64 * 1024);
        const uint64_t elements = std::min(want / elementSize, target / elementSize + 1);
        data = resize(vector, static_cast<size_t>(elements));
        have = elements * elementSize;
        return true;
    }
};

bool CFile::ReadField(uint32_t& value) {
    uint8_t b[4] = {};
    if (Read(b, 4) != 4) return false;
    value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
            (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool CFile::WriteField(uint32_t value) {
    const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return Write(b, 4) == 4;
}

// A block is good only when its zlib stream is undamaged, ends within its P
// bytes and inflates to exactly R bytes. The stream position ends after the P
// bytes whatever happens.
bool CFile::InflatePacked(uint32_t packed, uint32_t raw, InflateOutput& out) {
    const uint64_t start = offset_;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        MoveTo(start + packed);
        return false;
    }
    uint8_t none = 0;
    zs.next_in = &none;
    uint64_t inputLeft = packed;
    std::vector<uint8_t> chunk;
    if (kind_ == FileSourceKind::Memory && packed > 0) {
        zs.next_in = const_cast<Bytef*>(memory_ + offset_);
        zs.avail_in = packed;
        inputLeft = 0;
    } else if (packed > 0) {
        chunk.resize(std::min<uint32_t>(packed, 64 * 1024));
    }

    uint8_t scratch[4096];
    uint64_t produced = 0;
    bool ended = false;
    for (;;) {
        if (zs.avail_in == 0 && inputLeft > 0) {
            const uint32_t got = Read(
                chunk.data(), static_cast<uint32_t>(std::min<uint64_t>(inputLeft, chunk.size())));
            if (got == 0) break;
            inputLeft -= got;
            zs.next_in = chunk.data();
            zs.avail_in = got;
        }
        if (produced < out.want && produced == out.have && !out.Grow()) break;
        if (produced < out.want) {
            zs.next_out = out.data + produced;
            zs.avail_out = static_cast<uInt>(
                std::min<uint64_t>(out.have - produced, std::numeric_limits<uInt>::max()));
        } else {
            zs.next_out = scratch;
            zs.avail_out = sizeof scratch;
        }
        const uInt room = zs.avail_out;
        const int result = inflate(&zs, Z_NO_FLUSH);
        produced += room - zs.avail_out;
        if (result == Z_STREAM_END) {
            ended = true;
            break;
        }
        if (result != Z_OK && result != Z_BUF_ERROR) break;
        // Output room is always given, so a buffer error means the input ran out.
        if (result == Z_BUF_ERROR && zs.avail_in == 0 && inputLeft == 0) break;
        if (produced > raw) break;
    }
    inflateEnd(&zs);
    MoveTo(start + packed);
    return ended && produced == raw;
}

bool CFile::ReadPackedHeader(uint32_t& raw, uint32_t& packed) {
    raw = 0;
    packed = 0;
    if (!ReadField(raw)) return false;
    if (raw == 0) return true;
    if (!ReadField(packed)) return false;
    if (packed > Remaining()) {
        MoveTo(size_);
        return false;
    }
    return true;
}

bool CFile::ReadPacked(uint32_t n, void* dst, bool strict) {
    uint32_t raw = 0;
    uint32_t packed = 0;
    if (!ReadPackedHeader(raw, packed)) return false;
    if (raw == 0) return true;
    if (strict && raw != n) {
        MoveTo(offset_ + packed);
        return false;
    }
    InflateOutput out;
    out.data = static_cast<uint8_t*>(dst);
    out.have = n;
    out.want = std::min(raw, n);
    return InflatePacked(packed, raw, out);
}

uint32_t CFile::ReadBlock(uint32_t n, void* dst, bool strict) {
    return ReadPacked(n, dst, strict) ? n : 0;
}

bool CFile::SkipPacked(uint32_t& raw) {
    uint32_t packed = 0;
    return ReadPackedHeader(raw, packed) && MoveTo(offset_ + packed);
}

uint32_t CFile::SkipBlock(uint32_t n) {
    uint32_t raw = 0;
    if (!SkipPacked(raw)) return 0;
    return raw == 0 || raw == n ? n : 0;
}

void CFile::SetPacking(int32_t level, CPackedBlockCache* cache) {
    packLevel_ = level;
    packCache_ = cache;
}

uint32_t CFile::WriteBlock(const void* src, uint32_t n) {
    // R = 0 is a whole block already: anything written after it would be
    // taken for the next field.
    if (n == 0) return 0;
    const std::vector<uint8_t>* known = packCache_ ? packCache_->Find(src, n) : nullptr;
    std::vector<uint8_t> packed;
    if (!known) {
        uLongf packedLength = compressBound(n);
        packed.resize(packedLength);
        if (compress2(packed.data(), &packedLength, static_cast<const Bytef*>(src), n, packLevel_) != Z_OK ||
            packedLength > std::numeric_limits<uint32_t>::max()) {
            writeFailed_ = true;
            return 0;
        }
        packed.resize(packedLength);
    }
    const std::vector<uint8_t>& bytes = known ? *known : packed;
    const auto length = static_cast<uint32_t>(bytes.size());
    if (!WriteField(length) || Write(bytes.data(), length) != length) return 0;
    if (!known && packCache_) packCache_->Keep(src, n, std::move(packed));
    return n;
}

bool CFile::ReadArrayBytes(void* vector, ResizeFn resize, size_t elementSize, int32_t count,
                           bool strict) {
    if (count < 0) return false;
    const uint64_t bytes = static_cast<uint64_t>(count) * elementSize;
    if (bytes > std::numeric_limits<uint32_t>::max()) return false;
    uint8_t* data = resize(vector, static_cast<size_t>(count));
    return ReadPacked(static_cast<uint32_t>(bytes), data, strict);
}

bool CFile::ReadStoredArrayBytes(void* vector, ResizeFn resize, size_t elementSize, size_t maxCount) {
    // The stored length decides the size here, so it is taken only up to the
    // caller's bound, and only as far as the inflated data bears it out.
    resize(vector, 0);
    const uint64_t start = offset_;
    uint32_t raw = 0;
    uint32_t packed = 0;
    if (!ReadPackedHeader(raw, packed)) {
        // A length cut off by the end of the stream is given back, as a peek.
        if (offset_ - start < 4) MoveTo(start);
        return false;
    }
    if (raw == 0) return true;
    if (raw % elementSize != 0 || raw / elementSize > maxCount) {
        MoveTo(offset_ + packed);
        return false;
    }
    InflateOutput out;
    out.want = raw;
    out.vector = vector;
    out.resize = resize;
    out.elementSize = elementSize;
    if (InflatePacked(packed, raw, out)) return true;
    resize(vector, 0);
    return false;
}

uint32_t CFile::WriteArrayBytes(const void* data, size_t count, size_t elementSize) {
    const uint64_t bytes = static_cast<uint64_t>(count) * elementSize;
    if (bytes > std::numeric_limits<uint32_t>::max()) {
        writeFailed_ = true;
        return 0;
    }
    const auto raw = static_cast<uint32_t>(bytes);
    if (!WriteField(raw)) return 0;
    if (raw == 0) return 0;
    return WriteBlock(data, raw) == raw ? raw : 0;
}

bool CFile::SkipArray() {
    uint32_t raw = 0;
    return SkipPacked(raw);
}
