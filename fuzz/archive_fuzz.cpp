// The archive index: the head, the Huffman-coded entry table and the
// entries, unpacked by each method and read in place.
#include <algorithm>

#include "core/file.h"
#include "core/pack.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ScratchFolder::Get().Write("archive.pac", Bytes(data, size));
    CPack pack;
    if (!pack.AddArchive(path)) return 0;
    // More entries, or entries of many megabytes (which a few bytes of a
    // lone-leaf Huffman code or of zlib can claim), only repeat the same
    // steps, more slowly.
    const size_t count = std::min<size_t>(pack.Entries().size(), 64);
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < count; ++i) {
        const ResourceEntry entry = pack.Entries()[i];
        if (entry.unpackedSize > (4u << 20)) continue;
        pack.ReadEntry(entry, bytes);
        CFile file;
        if (file.OpenEntry(entry.name, &pack, true)) {
            uint8_t head[64];
            file.Read(head, sizeof head);
            file.Seek(SeekOrigin::End, -8);
            file.ReadUInt32();
        }
    }
    return 0;
}
