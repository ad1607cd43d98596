// The RIFF chunk walk of the PCM reader, with reads, seeks and tells.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "audio/wave_decode_pcm.h"
#include "core/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFile file;
    file.OpenView(std::span<const uint8_t>(data, size));
    CWaveDecodePCM decoder;
    if (!decoder.Open(&file)) return 0;
    std::vector<uint8_t> out(static_cast<size_t>(decoder.DecodedBytes()));
    const int32_t got = decoder.Read(out.data(), decoder.DecodedBytes());
    decoder.Seek(got / 2);
    (void)decoder.Tell();
    return 0;
}
