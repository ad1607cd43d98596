#include "core/zlib_decoder.h"

#include <zlib.h>

bool CZlib::Uncompress(uint8_t* out, uint32_t n, const uint8_t* in, uint32_t inLength) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    uint8_t spare = 0;
    zs.next_in = in ? const_cast<Bytef*>(in) : &spare;
    zs.avail_in = in ? inLength : 0;
    // zlib wants a valid output pointer even for zero bytes.
    zs.next_out = n ? out : &spare;
    zs.avail_out = n;
    const int result = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    return result == Z_STREAM_END;
}
