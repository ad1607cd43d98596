/*
 * Checks CZlib::Uncompress against streams packed by zlib itself, both intact and damaged. One
 * test walks a table in which each row gives the input, the output room n, the expected result and
 * how much of the output must still match the raw data. The other covers streams with no content,
 * where a null output is accepted.
 */
#include "core/zlib_decoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
    uLongf length = compressBound(raw.size());
    std::vector<uint8_t> packed(length);
    EXPECT_EQ(compress(packed.data(), &length, raw.data(), raw.size()), Z_OK);
    // compress replaces the bound in length with the real packed size, so the unused tail is cut
    // off here.
    packed.resize(length);
    return packed;
}

TEST(CZlib, ReportsWholeStreamsAndRefusesDamagedOnes) {
    std::vector<uint8_t> raw(5000);
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i * i);
    const auto packed = Deflate(raw);
    auto flipped = packed;
    flipped[flipped.size() / 2] ^= 0x55;
    auto badChecksum = packed;
    // The last byte belongs to the Adler-32 sum that closes a zlib stream, so all 5000 bytes
    // decode before the mismatch shows.
    badChecksum.back() ^= 1;

    struct Row {
        std::string name;
        std::vector<uint8_t> in;
        uint32_t n;
        bool ok;
        size_t goodPrefix;  // output bytes that must equal the raw data
    };
    const std::vector<Row> rows = {
        {"whole stream", packed, 5000, true, 5000},
        {"room to spare", packed, 6000, true, 5000},
        {"output too small keeps its first n bytes", packed, 100, false, 100},
        {"truncated input", std::vector<uint8_t>(packed.begin(), packed.begin() + 40), 5000, false,
         0},
        {"damaged data", flipped, 5000, false, 0},
        {"damaged checksum", badChecksum, 5000, false, 5000},
        {"empty input", {}, 5000, false, 0},
        {"not zlib at all", {1, 2, 3, 4, 5, 6, 7, 8}, 5000, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CZlib decoder;
        // Four guard bytes past n reveal a write beyond the stated room.
        std::vector<uint8_t> out(row.n + 4, 0xEE);
        EXPECT_EQ(decoder.Uncompress(out.data(), row.n, row.in.data(),
                                     static_cast<uint32_t>(row.in.size())),
                  row.ok);
        EXPECT_TRUE(std::equal(raw.begin(), raw.begin() + row.goodPrefix, out.begin()));
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + row.n, out.end()),
                  std::vector<uint8_t>(4, 0xEE));
    }
}

TEST(CZlib, EmptyStreamIntoNoOutput) {
    const auto packed = Deflate({});
    CZlib decoder;
    EXPECT_TRUE(
        decoder.Uncompress(nullptr, 0, packed.data(), static_cast<uint32_t>(packed.size())));
    EXPECT_FALSE(decoder.Uncompress(nullptr, 0, nullptr, 0));
}

}  // namespace
