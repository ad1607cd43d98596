/*
 * Moves record fields to and from bytes through one bounds-checked copy in each direction.
 * Integers are stored lowest byte first by shifts, whatever the machine's own order. After one
 * field fails to fit, every later one is passed over too, even if it would fit.
 */
#include "script/record_bytes.h"

#include <cstring>

void RecordWriter::Int(const int32_t& value) {
    const auto u = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                              static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    Raw(bytes, 4);
}

void RecordWriter::Byte(const uint8_t& value) { Raw(&value, 1); }

void RecordWriter::Raw(const void* src, size_t n) {
    // Comparing with the room left avoids pos_ + n, which could wrap for a huge n.
    if (overrun_ || n > out_.size() - pos_) {
        overrun_ = true;
        return;
    }
    std::memcpy(out_.data() + pos_, src, n);
    pos_ += n;
}

void RecordReader::Int(int32_t& value) {
    uint8_t b[4];
    const size_t before = pos_;
    Raw(b, 4);
    // An unmoved position means the copy failed and b holds nothing to decode.
    if (pos_ == before) return;
    value = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                 static_cast<uint32_t>(b[2]) << 16 |
                                 static_cast<uint32_t>(b[3]) << 24);
}

void RecordReader::Byte(uint8_t& value) { Raw(&value, 1); }

void RecordReader::Raw(void* dst, size_t n) {
    if (overrun_ || n > in_.size() - pos_) {
        overrun_ = true;
        return;
    }
    std::memcpy(dst, in_.data() + pos_, n);
    pos_ += n;
}
