#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/pack.h"
#include "tools/common/huffman_encoder.h"

// Builds ".pac" archives: the 12-byte head, the entries' bytes one after
// another, the entry table (76-byte records, Huffman-coded, every byte
// complemented) and the table's length in the last four bytes.
class CPacWriter {
public:
    // The methods an archive is written with: every entry stored, every
    // entry zlib-compressed, or media stored and the rest compressed.
    static bool IsWritableMethod(PackMethod method);

    // `name` in code page 932, at most 63 bytes. False for a name that does
    // not fit or that the archive has already (names compare in lower case).
    bool Add(const std::string& name, std::vector<uint8_t> bytes);

    // An entry whose stored bytes are given as they are (for archives whose
    // entries were packed elsewhere).
    bool AddPacked(const std::string& name, std::vector<uint8_t> stored, uint32_t unpackedSize);

    // The whole archive. False when an entry's offset would not fit in 32 bits.
    bool Build(PackMethod method, CHuffmanEncoder::Tree tree, std::vector<uint8_t>& out) const;

    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
        bool packed = false;
        uint32_t unpackedSize = 0;
    };
    bool NameFree(const std::string& name) const;
    std::vector<Entry> entries_;
};

// Writes bytes to a host path; false when the file could not be written whole.
bool WriteHostFile(const std::string& hostPath, const std::vector<uint8_t>& bytes);
bool ReadHostFile(const std::string& hostPath, std::vector<uint8_t>& bytes);
