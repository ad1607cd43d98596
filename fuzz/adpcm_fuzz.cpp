// The MS-ADPCM reader alone: headers, block walk and the nibble decoder, read
// in pieces of the sizes the bytes themselves choose.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "audio/wave_decode_adpcm.h"
#include "core/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFile file;
    file.OpenView(std::span<const uint8_t>(data, size));
    CWaveDecodeADPCM decoder;
    if (!decoder.Open(&file)) return 0;
    std::vector<uint8_t> out(4096);
    int32_t piece = 1 + static_cast<int32_t>(size % 4096);
    while (decoder.Read(out.data(), piece) > 0) piece = 4096;
    // The block walk on the raw bytes too, with every channel count.
    for (int32_t channels = 0; channels <= 3; ++channels) {
        CWaveDecodeADPCM::DecodeBlocks(std::span<const uint8_t>(data, size), channels,
                                       size > 0 ? data[0] * 8 : 0);
    }
    return 0;
}
