#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share. Each target is one fuzz/<name>_fuzz.cpp that
// defines LLVMFuzzerTestOneInput and hands the bytes to one reader.

// The input as bytes.
inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, size}; }

// A private folder for the readers that take files rather than bytes: made on
// first use under the system's temporary folder, with a name of its own so
// that targets running side by side never share it, and removed at exit.
class ScratchFolder {
public:
    static ScratchFolder& Get();

    // The folder as an engine path, without a trailing backslash.
    const std::string& EnginePath() const { return enginePath_; }
    // Writes the bytes to `relative` (slashes, folders made as needed) and
    // returns its engine path.
    std::string Write(std::string_view relative, std::span<const uint8_t> bytes) const;

private:
    ScratchFolder();
    ~ScratchFolder();
    std::filesystem::path path_;
    std::string enginePath_;
};

// A length taken from the first four bytes of the input, kept below `limit`
// so that no input asks a decoder for more output than a run can afford;
// `rest` is what follows.
uint32_t TakeLength(std::span<const uint8_t>& rest, uint32_t limit);

// Hands a decoder (out, n, in, inLength) an output of the length the input
// starts with, below 64 KB (longer outputs only repeat the same steps, more
// slowly), and the rest of the input as its stream.
template <class Decode>
int FuzzDecoder(const uint8_t* data, size_t size, Decode&& decode) {
    auto rest = Bytes(data, size);
    std::vector<uint8_t> out(TakeLength(rest, 1u << 16));
    decode(out.data(), static_cast<uint32_t>(out.size()), rest.data(), static_cast<uint32_t>(rest.size()));
    return 0;
}
