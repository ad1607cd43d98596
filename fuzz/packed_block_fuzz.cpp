// Packed blocks and the arrays stored in them, as the settings file and the
// saves hold them: each byte of a prefix picks the next read, the rest of the
// input is the stream. The stream is held in memory or, when the first byte is
// odd, in a disk file, whose blocks are inflated in chunks.
#include <array>

#include "core/file.h"
#include "fuzz_support.h"

namespace {

constexpr size_t kChoices = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kChoices) return 0;
    const auto choices = Bytes(data, kChoices);
    const auto stream = Bytes(data + kChoices, size - kChoices);
    CFile file;
    if (choices[0] & 1) {
        auto host = platform::HostFile::Open(ScratchFolder::Get().Write("blocks.bin", stream),
                                             platform::HostFile::Mode::Read);
        if (!file.OpenRange(std::move(host), 0, stream.size())) return 0;
    } else {
        file.OpenView(stream);
    }
    std::array<uint8_t, 4096> block{};
    std::vector<uint32_t> words;
    std::vector<uint8_t> bytes;
    for (uint8_t choice : choices.subspan(1)) {
        switch (choice % 7) {
            case 0: file.ReadBlock(static_cast<uint32_t>(choice) * 16, block.data(), true); break;
            case 1: file.ReadBlock(static_cast<uint32_t>(choice) * 16, block.data(), false); break;
            case 2: file.SkipBlock(choice); break;
            case 3: file.ReadArrayUpTo(words, size_t{choice} << 12); break;
            case 4: file.ReadArray(bytes, choice, choice & 8); break;
            case 5: file.SkipArray(); break;
            default: file.ReadArrayUpTo(bytes, size_t{64} << 20); break;
        }
    }
    return 0;
}
