/*
 * Checks CSlide::Decode against compressed streams built by hand, in which one flag byte describes
 * up to eight items, lowest bit first: 1 is a literal byte, 0 a two-byte match into a 4096-byte
 * window. Bytes, Match and Cat assemble the streams and most of the expected outputs. The later
 * tests reuse one decoder across calls, to show that window data does not carry over and that
 * random input stays within the output limit.
 */
#include "core/slide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// A match item: 12-bit window offset, length 3 to 18.
std::vector<uint8_t> Match(uint32_t offset, uint32_t length) {
    // The offset's low eight bits go first, and its top four share the second byte with length -
    // 3. Match(4078, 18) gives 0xEE, 0xFF. A length outside 3 to 18 would spill into the offset
    // bits.
    return {static_cast<uint8_t>(offset & 0xFF),
            static_cast<uint8_t>(((offset >> 4) & 0xF0) | (length - 3))};
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Window writing starts at offset 4078, so after the literals "ab" Match(4078, 18) reads a, b and
// then the bytes it is itself writing. Eighteen literals fill 4078 to 4095; Match(4094, 4) then
// reads Q and R, wraps to 0 and reads the Q and R just copied there.
TEST(CSlide, DecodesHandMadeStreams) {
    struct Row {
        std::string name;
        std::vector<uint8_t> in;
        uint32_t n;
        std::vector<uint8_t> expected;  // the output buffer after the decode
        // Bytes written, which is less than n when the input runs out first.
        uint32_t produced;
    };
    // Output buffers start as 0xCC so that untouched bytes show.
    const std::vector<Row> rows = {
        {"eight literals", Cat({{0xFF}, Bytes("ABCDEFGH")}), 8, Bytes("ABCDEFGH"), 8},
        {"the initial window is zeros", Cat({{0x00}, Match(0, 5)}), 5, {0, 0, 0, 0, 0}, 5},
        {"eight matches under one flag byte",
         Cat({{0x00},
              Match(0, 3),
              Match(0, 3),
              Match(0, 3),
              Match(0, 3),
              Match(0, 3),
              Match(0, 3),
              Match(0, 3),
              Match(0, 3),
              {0x01},
              Bytes("!")}),
         25, Cat({std::vector<uint8_t>(24, 0), Bytes("!")}), 25},
        {"an 18-byte match overlaps its own output", Cat({{0x03}, Bytes("ab"), Match(4078, 18)}),
         20, Bytes("abababababababababab"), 20},
        {"a match wraps around the window's end",
         Cat({{0xFF},
              Bytes("ABCDEFGH"),
              {0xFF},
              Bytes("IJKLMNOP"),
              {0x03},
              Bytes("QR"),
              Match(4094, 4)}),
         22, Bytes("ABCDEFGHIJKLMNOPQRQRQR"), 22},
        {"input ending inside a match writes nothing of it",
         {0x00, 0x12},
         4,
         {0xCC, 0xCC, 0xCC, 0xCC},
         0},
        {"input ending after a flag byte", Cat({{0xFF}, Bytes("xyz")}), 6,
         Cat({Bytes("xyz"), {0xCC, 0xCC, 0xCC}}), 3},
        {"empty input", {}, 2, {0xCC, 0xCC}, 0},
        {"output is cut at n, also inside a match", Cat({{0x03}, Bytes("ab"), Match(4078, 18)}), 5,
         Bytes("ababa"), 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CSlide decoder;
        std::vector<uint8_t> out(row.n, 0xCC);
        // The guard bytes after n catch a write past the output.
        out.resize(row.n + 4, 0xEE);
        EXPECT_EQ(
            decoder.Decode(out.data(), row.n, row.in.data(), static_cast<uint32_t>(row.in.size())),
            row.produced);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + row.n), row.expected);
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + row.n, out.end()),
                  std::vector<uint8_t>(4, 0xEE));
    }
}

TEST(CSlide, EachDecodeStartsFromAZeroWindow) {
    CSlide decoder;
    const auto first = Cat({{0xFF}, Bytes("12345678")});
    std::vector<uint8_t> out(8);
    decoder.Decode(out.data(), 8, first.data(), static_cast<uint32_t>(first.size()));
    // Offset 4078 is where the first decode put "123", so a window kept between calls would give
    // those bytes instead of zeros.
    const auto second = Cat({{0x00}, Match(4078, 3)});
    EXPECT_EQ(decoder.Decode(out.data(), 3, second.data(), static_cast<uint32_t>(second.size())),
              3u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 3), (std::vector<uint8_t>{0, 0, 0}));
}

TEST(CSlide, GarbageNeverWritesPastTheOutput) {
    uint32_t seed = 5;
    CSlide decoder;
    // The fixed seed repeats the same bytes on every run. Input lengths 0 to 100 and limits 0 to
    // 66 cycle with coprime periods, so no pair repeats in 500 rounds; round 0 has both at zero.
    for (int round = 0; round < 500; ++round) {
        std::vector<uint8_t> in(round % 101);
        for (auto& b : in) {
            seed = seed * 214013u + 2531011u;
            b = static_cast<uint8_t>(seed >> 16);
        }
        const uint32_t n = round % 67;
        std::vector<uint8_t> out(n + 4, 0xEE);
        ASSERT_LE(decoder.Decode(out.data(), n, in.data(), static_cast<uint32_t>(in.size())), n);
        ASSERT_EQ(std::vector<uint8_t>(out.begin() + n, out.end()), std::vector<uint8_t>(4, 0xEE));
    }
}

}  // namespace
