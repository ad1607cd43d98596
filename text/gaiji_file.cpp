/*
 * Names, reads and writes external-character bitmaps. ReadGaiji fills its output only once every
 * check and the read have succeeded, and scales the bytes down to levels; WriteGaiji stores its
 * bytes unscaled, so levels that were read do not make the same file again.
 */
#include "text/gaiji_file.h"

#include <cstdio>

#include "core/file.h"

namespace {

constexpr uint32_t kMaxSide = 4096;

}  // namespace

std::string GaijiFileName(std::string_view code, int32_t width, int32_t height) {
    char sizes[32];
    // Sides below 10 get a leading zero: 8 by 16 gives 0816.fil.
    std::snprintf(sizes, sizeof sizes, "%02d%02d.fil", width, height);
    return "Gaiji" + std::string(code.substr(0, 2)) + sizes;
}

bool ReadGaiji(CFile& file, GaijiBitmap& out) {
    out = GaijiBitmap{};
    // With at least 8 bytes known, the subtraction of the head below cannot wrap.
    if (file.Size() < 8 || !file.SetPosition(0)) return false;
    const uint32_t width = file.ReadUInt32();
    const uint32_t height = file.ReadUInt32();
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    const uint64_t bytes = uint64_t{width} * height;
    if (bytes > file.Size() - 8) return false;
    std::vector<uint8_t> levels(static_cast<size_t>(bytes));
    if (file.Read(levels.data(), static_cast<uint32_t>(bytes)) != bytes) return false;
    // Brings 0 to 255 down to 0 to 63: 255 becomes 63 and 3 becomes 0.
    for (uint8_t& v : levels) v = static_cast<uint8_t>(v >> 2);
    out.width = static_cast<int32_t>(width);
    out.height = static_cast<int32_t>(height);
    out.levels = std::move(levels);
    return true;
}

std::vector<uint8_t> WriteGaiji(int32_t width, int32_t height, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out;
    for (int32_t v : {width, height}) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}
