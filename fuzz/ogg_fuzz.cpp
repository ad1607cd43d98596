// The Ogg Vorbis reader: vorbisfile over the stream callbacks, the length it
// claims and every read and seek.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "audio/wave_decode_ogg.h"
#include "core/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFile file;
    file.OpenView(std::span<const uint8_t>(data, size));
    CWaveDecodeOgg decoder;
    if (!decoder.Open(&file)) return 0;
    std::vector<uint8_t> out(4096);
    int64_t total = 0;
    // Never more than the length it claimed, as CWave reads it.
    while (total < decoder.DecodedBytes()) {
        const int32_t got = decoder.Read(out.data(), static_cast<int32_t>(out.size()));
        if (got <= 0) break;
        total += got;
    }
    decoder.Seek(static_cast<int32_t>(total / 2));
    decoder.Read(out.data(), static_cast<int32_t>(out.size()));
    (void)decoder.Tell();
    return 0;
}
