/*
 * Keeps one scratch folder per process for readers that need files, and cuts a bounded length off
 * inputs for decoders.
 */
#include "fuzz_support.h"

#include <fstream>
#include <random>

#include "platform/host_path.h"

ScratchFolder& ScratchFolder::Get() {
    static ScratchFolder folder;
    return folder;
}

ScratchFolder::ScratchFolder() {
    std::random_device random;
    const std::string name = "vemra-fuzz-" + std::to_string(random()) + "-" + std::to_string(random());
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
    enginePath_ = platform::ToEnginePath(path_.string());
}

ScratchFolder::~ScratchFolder() {
    // With an error code, a failed removal can't throw out of the destructor and end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(std::string_view relative, std::span<const uint8_t> bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // Truncating drops the tail of a longer earlier input written under the same name.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return platform::ToEnginePath(file.string());
}

uint32_t TakeLength(std::span<const uint8_t>& rest, uint32_t limit) {
    uint32_t value = 0;
    // Little-endian, with missing bytes as zero: 34 12 alone gives 0x1234.
    for (size_t b = 0; b < 4 && b < rest.size(); ++b) value |= uint32_t{rest[b]} << (8 * b);
    rest = rest.subspan(std::min<size_t>(4, rest.size()));
    // Modulo, not clamping: 0x12345 under limit 0x10000 gives 0x2345.
    return limit == 0 ? 0 : value % limit;
}
