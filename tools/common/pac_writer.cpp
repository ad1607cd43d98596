/*
 * Builds an archive in memory and moves whole files to and from the disk. Entries are first
 * collected, then Build writes the header, the entries' bytes, the Huffman-coded and inverted
 * table, and last the coded table's size. That size stands in the final four bytes, from which the
 * start of the table can be found.
 */
#include "tools/common/pac_writer.h"

#include <zlib.h>

#include <fstream>

#include "core/paths.h"

namespace {

// Lowest byte first: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

// Expects a name already in lower case, as the comparison is exact. A name without a dot counts as
// not listed, so it is compressed.
bool StoredByExtension(const std::string& lowerName) {
    const size_t dot = lowerName.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = lowerName.substr(dot + 1);
    for (const char* stored : {"ogg", "wav", "png", "fnt", "mpg", "mpeg", "avi"}) {
        if (extension == stored) return true;
    }
    return false;
}

bool Compress(const std::vector<uint8_t>& raw, std::vector<uint8_t>& packed) {
    // compressBound gives the worst case, so the buffer is large enough; compress then replaces
    // the length with the size really used.
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    packed.resize(length);
    if (compress(packed.data(), &length, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) return false;
    packed.resize(length);
    return true;
}

}  // namespace

bool CPacWriter::IsWritableMethod(PackMethod method) {
    return method == PackMethod::Stored || method == PackMethod::Zlib || method == PackMethod::ByExtension;
}

bool CPacWriter::NameFree(const std::string& name) const {
    // The name must be shorter than its field, so the copy in Build leaves at least one byte after
    // it. A zero inside would cut it short for a reader that stops there.
    if (name.empty() || name.size() >= PacEntry::kNameBytes || name.find('\0') != std::string::npos) return false;
    std::string key = name;
    ToLowerName(key);
    for (const Entry& entry : entries_) {
        std::string other = entry.name;
        // Names that differ only in case count as the same: after "BG.png", "bg.PNG" is refused.
        ToLowerName(other);
        if (other == key) return false;
    }
    return true;
}

bool CPacWriter::Add(const std::string& name, std::vector<uint8_t> bytes) {
    if (!NameFree(name) || bytes.size() > UINT32_MAX) return false;
    // Taken before the bytes are moved away in the next statement.
    const auto size = static_cast<uint32_t>(bytes.size());
    entries_.push_back({name, std::move(bytes), false, size});
    return true;
}

// For bytes that are packed already: Build copies them unchanged, and the unpacked size given here
// goes into the table as it is.
bool CPacWriter::AddPacked(const std::string& name, std::vector<uint8_t> stored, uint32_t unpackedSize) {
    if (!NameFree(name) || stored.size() > UINT32_MAX) return false;
    entries_.push_back({name, std::move(stored), true, unpackedSize});
    return true;
}

bool CPacWriter::Build(PackMethod method, CHuffmanEncoder::Tree tree, std::vector<uint8_t>& out) const {
    // Room for the header comes first, so the offsets recorded below count from the start of the
    // archive.
    out.assign(PacHeader::kBytes, 0);
    PacHeader header;
    header.magic = {'P', 'A', 'C'};
    header.count = static_cast<uint32_t>(entries_.size());
    header.method = static_cast<int32_t>(method);
    header.Encode(out.data());

    std::vector<uint8_t> table(entries_.size() * PacEntry::kBytes);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        std::string lower = entry.name;
        ToLowerName(lower);
        // Under ByExtension "bg.png" is stored as it is and "a.txt" is compressed.
        const bool compress = !entry.packed && (method == PackMethod::Zlib ||
                                                (method == PackMethod::ByExtension && !StoredByExtension(lower)));
        std::vector<uint8_t> packed;
        if (compress && !Compress(entry.bytes, packed)) return false;
        const std::vector<uint8_t>& stored = compress ? packed : entry.bytes;
        // Offsets and sizes have 32 bits in the table, so an archive whose entries would pass that
        // limit is refused.
        if (out.size() + stored.size() > UINT32_MAX) return false;

        PacEntry record;
        std::copy(entry.name.begin(), entry.name.end(), record.name.begin());
        // Must be read before the entry's bytes are appended, while the size of the output is
        // still their start.
        record.offset = static_cast<uint32_t>(out.size());
        record.unpackedSize = entry.unpackedSize;
        record.packedSize = static_cast<uint32_t>(stored.size());
        record.Encode(table.data() + i * PacEntry::kBytes);
        out.insert(out.end(), stored.begin(), stored.end());
    }
    // The Huffman stream lacks its unpacked length, but that follows from the header: the entry
    // count times PacEntry::kBytes.
    std::vector<uint8_t> coded = CHuffmanEncoder::Encode(table, tree);
    for (uint8_t& byte : coded) byte = static_cast<uint8_t>(~byte);
    out.insert(out.end(), coded.begin(), coded.end());
    PutU32(out, static_cast<uint32_t>(coded.size()));
    return true;
}

bool WriteHostFile(const std::string& hostPath, const std::vector<uint8_t>& bytes) {
    std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check after it also sees late write errors. A
    // failed open shows there too.
    file.close();
    return !file.fail();
}

// Replaces the old contents of `bytes`, but leaves them alone when the file cannot be opened. An
// empty file gives an empty vector and true.
bool ReadHostFile(const std::string& hostPath, std::vector<uint8_t>& bytes) {
    std::ifstream file(hostPath, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}
