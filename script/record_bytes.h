#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// Field visitors that turn the game-state records into their stored bytes and
// back. Every record lists its fields once, in stored order, in a
// VisitFields(record, visitor) template next to its layout; the writer and the
// reader walk that one list, so the two directions cannot drift apart.
//
// Both stop at the end of their span: a field that does not fit is skipped
// (writer) or left as it was (reader), and Overrun() reports it.

class RecordWriter {
public:
    explicit RecordWriter(std::span<uint8_t> out) : out_(out) {}

    void Int(const int32_t& value);
    void Byte(const uint8_t& value);
    template <size_t N>
    void Ints(const int32_t (&values)[N]) {
        for (const int32_t& v : values) Int(v);
    }
    template <size_t N>
    void Bytes(const uint8_t (&bytes)[N]) {
        Raw(bytes, N);
    }
    // Text fields are stored with every byte of the field, including what
    // follows the terminator, so a block reads back exactly as it was.
    template <size_t N>
    void Text(const char (&text)[N]) {
        Raw(text, N);
    }

    size_t Position() const { return pos_; }
    bool Overrun() const { return overrun_; }

private:
    void Raw(const void* src, size_t n);

    std::span<uint8_t> out_;
    size_t pos_ = 0;
    bool overrun_ = false;
};

class RecordReader {
public:
    explicit RecordReader(std::span<const uint8_t> in) : in_(in) {}

    void Int(int32_t& value);
    void Byte(uint8_t& value);
    template <size_t N>
    void Ints(int32_t (&values)[N]) {
        for (int32_t& v : values) Int(v);
    }
    template <size_t N>
    void Bytes(uint8_t (&bytes)[N]) {
        Raw(bytes, N);
    }
    // Stored bytes come from files: a text field whose terminator is missing
    // gets one in its last byte, so no reader of the field runs past it.
    template <size_t N>
    void Text(char (&text)[N]) {
        static_assert(N > 0);
        Raw(text, N);
        text[N - 1] = '\0';
    }

    size_t Position() const { return pos_; }
    bool Overrun() const { return overrun_; }

private:
    void Raw(void* dst, size_t n);

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    bool overrun_ = false;
};
