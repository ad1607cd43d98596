/*
 * Keeps one name index over PAC archives and loose files and unpacks entries from it on request.
 * The Add methods only record where an entry lies and how it is packed; the data is read when
 * ReadEntry or OpenEntryFile opens the file again. Names are lower-cased on entry and on lookup,
 * and the first source to bring a name keeps it, so the order of the Add calls decides which one
 * is found. The decoders are shared, so decoding runs under decodeLock_.
 */
#include "core/pack.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "core/out_of_memory.h"
#include "core/paths.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"

CPack* g_pPack = nullptr;

namespace {

// The last four bytes of an archive give the packed size of its entry table, which lies directly
// before them.
constexpr uint32_t kTrailerBytes = 4;
// Folders nested deeper than this are not game content (and a link that
// loops would never end).
constexpr int kMaxFolderDepth = 32;

// Little-endian whatever the host: the bytes 34 12 00 00 give 0x1234.
uint32_t GetU32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void PutU32(uint8_t* p, uint32_t v) {
    for (int b = 0; b < 4; ++b) p[b] = static_cast<uint8_t>(v >> (8 * b));
}

bool ReadExactly(platform::HostFile& file, uint64_t offset, void* dst, uint64_t n) {
    return file.SeekTo(offset) && file.Read(dst, n) == n;
}

// Method 4 keeps media that is compressed already as it is.
PackMethod MethodByExtension(const std::string& lowerName) {
    // Expects a lower-cased name. Searching bytes is enough here, because '.' cannot be the second
    // byte of a code page 932 character.
    const size_t dot = lowerName.rfind('.');
    if (dot == std::string::npos) return PackMethod::Zlib;
    const std::string_view extension = std::string_view(lowerName).substr(dot + 1);
    for (const char* stored : {"ogg", "wav", "png", "fnt", "mpg", "mpeg", "avi"}) {
        if (extension == stored) return PackMethod::Stored;
    }
    return PackMethod::Zlib;
}

// The part of a path after its last separator.
std::string BareName(std::string_view path) {
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        // The second byte of a two-byte character can be 0x5C, the same as a backslash. Skipping
        // the pair keeps 0x83 0x5C from cutting a name in half.
        if (platform::IsCp932LeadByte(byte)) {
            ++i;
        } else if (byte == '\\') {
            start = i + 1;
        }
    }
    return std::string(path.substr(start));
}

// A Huffman tree that is one leaf repeats its byte without reading a bit:
// what an encoder writes for data of a single byte value. Such data is never
// content beyond this size.
constexpr uint32_t kLoneLeafLimit = 64u << 20;

// Upper bounds of what a packed stream can hold, so that a damaged size
// never becomes a huge allocation: LZSS yields at most 144 bytes per 17
// input bytes, a Huffman code of two leaves or more at least one bit per
// byte, zlib at most 1032 bytes per byte.
bool UnpackedSizePlausible(PackMethod method, const std::vector<uint8_t>& packed, uint32_t unpacked) {
    const uint64_t p = packed.size();
    switch (method) {
        case PackMethod::Slide:
            // 144 / 17 is about 8.5, rounded up to 9: 100 packed bytes may claim at most 900.
            return unpacked <= 9 * p;
        case PackMethod::Huffman:
            // A clear top bit in the first byte marks the lone leaf, where input size says nothing
            // about output size.
            if (!packed.empty() && (packed[0] & 0x80) == 0) return unpacked <= kLoneLeafLimit;
            return unpacked <= 8 * p;
        case PackMethod::Zlib:
            return unpacked <= 1032 * p + 1024;
        default:
            return true;
    }
}

// A zlib stream ends in the Adler-32 of what it produced; over the whole
// buffer it matches only when the stream filled the buffer.
bool ZlibFilled(const std::vector<uint8_t>& packed, const std::vector<uint8_t>& out) {
    // The checksum is stored with its high byte first, unlike the numbers of the archive itself,
    // so GetU32 does not fit here.
    if (packed.size() < 4) return false;
    const uint8_t* t = packed.data() + packed.size() - 4;
    const uint32_t stored = uint32_t{t[0]} << 24 | uint32_t{t[1]} << 16 | uint32_t{t[2]} << 8 | uint32_t{t[3]};
    uLong sum = adler32(0L, Z_NULL, 0);
    size_t done = 0;
    while (done < out.size()) {
        // adler32 takes a uInt length, so large buffers are summed in steps of up to 1 GiB.
        const auto step = static_cast<uInt>(std::min<size_t>(out.size() - done, 1u << 30));
        sum = adler32(sum, out.data() + done, step);
        done += step;
    }
    return static_cast<uint32_t>(sum) == stored;
}

}  // namespace

PacHeader PacHeader::Decode(const uint8_t* p) {
    PacHeader h;
    std::memcpy(h.magic.data(), p, 3);
    // Kept although unused, so that Encode writes back the same bytes.
    h.unused = p[3];
    h.count = GetU32(p + 4);
    h.method = static_cast<int32_t>(GetU32(p + 8));
    return h;
}

void PacHeader::Encode(uint8_t* p) const {
    std::memcpy(p, magic.data(), 3);
    p[3] = unused;
    PutU32(p + 4, count);
    PutU32(p + 8, static_cast<uint32_t>(method));
}

PacEntry PacEntry::Decode(const uint8_t* p) {
    PacEntry e;
    // The field is copied whole, with whatever follows the terminator; AddWholeArchive checks that
    // there is one.
    std::memcpy(e.name.data(), p, kNameBytes);
    e.offset = GetU32(p + 64);
    e.unpackedSize = GetU32(p + 68);
    e.packedSize = GetU32(p + 72);
    return e;
}

void PacEntry::Encode(uint8_t* p) const {
    std::memcpy(p, name.data(), kNameBytes);
    PutU32(p + 64, offset);
    PutU32(p + 68, unpackedSize);
    PutU32(p + 72, packedSize);
}

CPack::CPack() { Reset(); }

CPack::~CPack() { Clear(); }

// Drops the decoders as well, so Reset has to follow before archives can be added again. Pointers
// obtained from Find are dead afterwards.
void CPack::Clear() {
    entries_.clear();
    byName_.clear();
    slide_.reset();
    huffman_.reset();
    zlib_.reset();
}

bool CPack::Reset() {
    Clear();
    slide_ = std::make_unique<CSlide>();
    huffman_ = std::make_unique<CHuffman>();
    zlib_ = std::make_unique<CZlib>();
    return true;
}

bool CPack::Insert(ResourceEntry entry) {
    // An entry already present wins, and the new one is dropped. The name must be lower-cased by
    // now, or Find will miss it.
    if (byName_.contains(entry.name)) return false;
    entries_.push_back(std::move(entry));
    // Out of memory, a name must not stay behind without its entry.
    try {
        // The map holds an index, which stays right while entries_ grows.
        byName_.emplace(entries_.back().name, entries_.size() - 1);
    } catch (...) {
        entries_.pop_back();
        throw;
    }
    return true;
}

bool CPack::AddArchive(std::string_view path) {
    const size_t before = entries_.size();
    if (FalseOnOutOfMemory([&] { return AddWholeArchive(path); })) return true;
    // Memory ran out part-way through the names: the archive adds nothing.
    while (entries_.size() > before) {
        byName_.erase(entries_.back().name);
        entries_.pop_back();
    }
    return false;
}

bool CPack::AddWholeArchive(std::string_view path) {
    auto file = platform::HostFile::Open(path, platform::HostFile::Mode::Read);
    if (!file) return false;
    const uint64_t fileSize = file->Size();
    // Also keeps the subtractions from fileSize below from wrapping around.
    if (fileSize < PacHeader::kBytes + kTrailerBytes) return false;

    uint8_t head[PacHeader::kBytes];
    if (!ReadExactly(*file, 0, head, sizeof head)) return false;
    const PacHeader header = PacHeader::Decode(head);
    if (std::memcmp(header.magic.data(), "PAC", 3) != 0) return false;
    if (header.method < 0 || header.method > static_cast<int32_t>(PackMethod::Stored5)) return false;

    uint8_t trailer[kTrailerBytes];
    if (!ReadExactly(*file, fileSize - kTrailerBytes, trailer, sizeof trailer)) return false;
    const uint32_t tableBytes = GetU32(trailer);
    if (tableBytes > fileSize - PacHeader::kBytes - kTrailerBytes) return false;
    // Multiplied in 64 bits, as the count comes from the file and could overflow 32. By the check
    // below, a table of 100 packed bytes can describe at most 800 bytes of records.
    const uint64_t recordBytes = uint64_t{header.count} * PacEntry::kBytes;
    // Every decoded byte costs the Huffman code at least one bit, and the
    // decoder counts its output in 32 bits.
    if (recordBytes > uint64_t{tableBytes} * 8 || recordBytes > UINT32_MAX) return false;

    std::vector<uint8_t> packed(tableBytes);
    if (!ReadExactly(*file, fileSize - kTrailerBytes - tableBytes, packed.data(), tableBytes)) return false;
    // The table is stored with its bits inverted, on top of the Huffman coding.
    for (uint8_t& byte : packed) byte = static_cast<uint8_t>(~byte);
    std::vector<uint8_t> records(recordBytes);
    {
        std::lock_guard lock(decodeLock_);
        huffman_->Decode(records.data(), static_cast<uint32_t>(recordBytes), packed.data(), tableBytes);
    }

    // Records are gathered here first, so that one bad record refuses the archive before the index
    // has changed.
    std::vector<ResourceEntry> found;
    found.reserve(header.count);
    for (uint32_t i = 0; i < header.count; ++i) {
        const PacEntry record = PacEntry::Decode(records.data() + uint64_t{i} * PacEntry::kBytes);
        const auto nul = std::find(record.name.begin(), record.name.end(), '\0');
        if (nul == record.name.end()) return false;
        ResourceEntry entry;
        entry.name.assign(record.name.begin(), nul);
        ToLowerName(entry.name);
        entry.path = std::string(path);
        entry.offset = record.offset;
        entry.unpackedSize = record.unpackedSize;
        entry.packedSize = record.packedSize;
        entry.method = static_cast<PackMethod>(header.method);
        // Settled per entry while adding, since Unpack accepts only concrete methods. It has to
        // come after the lower-casing.
        if (entry.method == PackMethod::ByExtension) entry.method = MethodByExtension(entry.name);
        found.push_back(std::move(entry));
    }
    // A name that is already taken is skipped, and the archive still counts as added.
    for (ResourceEntry& entry : found) Insert(std::move(entry));
    return true;
}

// Enters a file under its bare name, without the folder. True means that the file exists; if the
// name was taken, the earlier entry remains.
bool CPack::AddFile(std::string_view path) {
    platform::EntryInfo info;
    if (!platform::GetEntryInfo(path, info) || info.folder) return false;
    ResourceEntry entry;
    entry.name = BareName(path);
    ToLowerName(entry.name);
    entry.path = std::string(path);
    entry.offset = 0;
    entry.unpackedSize = static_cast<uint32_t>(info.size);
    entry.packedSize = entry.unpackedSize;
    entry.method = PackMethod::Stored;
    entry.loose = true;
    Insert(std::move(entry));
    return true;
}

bool CPack::AddDirectory(std::string_view path) {
    if (path.empty()) return false;
    return AddDirectoryBelow(std::string(path), 0);
}

// Subfolders are entered depth first, and their files share one flat set of names. Only a failure
// to list the folder itself is reported; an unreadable subfolder is passed over.
bool CPack::AddDirectoryBelow(const std::string& path, int depth) {
    std::vector<platform::FolderEntry> items;
    if (!platform::ListFolder(path, items)) return false;
    std::string prefix = path;
    AddTrailingBackslash(prefix);
    for (const platform::FolderEntry& item : items) {
        if (!item.folder) {
            AddFile(prefix + item.name);
        } else if (!item.name.starts_with('.') && depth < kMaxFolderDepth) {
            AddDirectoryBelow(prefix + item.name, depth + 1);
        }
    }
    return true;
}

const ResourceEntry* CPack::Find(std::string_view name) const {
    std::string key(name);
    ToLowerName(key);
    const auto it = byName_.find(key);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

// Gives a path only for files added on their own; for an archived entry the path would name the
// whole archive. On false, path is left untouched.
bool CPack::GetLooseFilePath(std::string_view name, std::string& path) const {
    const ResourceEntry* entry = Find(name);
    if (!entry || !entry->loose) return false;
    path = entry->path;
    return true;
}

// The file stands at the entry's first byte, and the bytes come as stored, without unpacking. The
// end of the entry is not marked, so the reader has to keep to its size.
std::unique_ptr<platform::HostFile> CPack::OpenEntryFile(const ResourceEntry& entry) const {
    auto file = platform::HostFile::Open(entry.path, platform::HostFile::Mode::Read);
    if (!file || !file->SeekTo(entry.offset)) return nullptr;
    return file;
}

// On failure out is empty, so a half-decoded buffer never reaches the caller.
bool CPack::ReadEntry(const ResourceEntry& entry, std::vector<uint8_t>& out) {
    out.clear();
    if (!FalseOnOutOfMemory([&] { return Unpack(entry, out); })) {
        out.clear();
        return false;
    }
    return true;
}

bool CPack::Unpack(const ResourceEntry& entry, std::vector<uint8_t>& out) {
    auto file = platform::HostFile::Open(entry.path, platform::HostFile::Mode::Read);
    if (!file) return false;
    const uint64_t fileSize = file->Size();
    switch (entry.method) {
        case PackMethod::Stored:
        case PackMethod::Stored5:
            // The sum is made in 64 bits, so that an offset near 4 GiB cannot wrap and pass.
            // Stored entries go by unpackedSize alone.
            if (uint64_t{entry.offset} + entry.unpackedSize > fileSize) return false;
            out.assign(entry.unpackedSize, 0);
            return ReadExactly(*file, entry.offset, out.data(), out.size());
        case PackMethod::Slide:
        case PackMethod::Huffman:
        case PackMethod::Zlib:
            break;
        default:
            return false;
    }
    if (uint64_t{entry.offset} + entry.packedSize > fileSize) return false;
    std::vector<uint8_t> packed(entry.packedSize);
    if (!ReadExactly(*file, entry.offset, packed.data(), packed.size())) return false;
    // Has to come before the assign below, which allocates whatever size the entry claims.
    if (!UnpackedSizePlausible(entry.method, packed, entry.unpackedSize)) return false;
    out.assign(entry.unpackedSize, 0);

    // Taken only after the file has been read, so that threads wait for each other's decoding but
    // not for the disk.
    std::lock_guard lock(decodeLock_);
    const auto n = static_cast<uint32_t>(out.size());
    const auto inLength = static_cast<uint32_t>(packed.size());
    switch (entry.method) {
        case PackMethod::Slide:
            // The stream must yield exactly the recorded size; a shorter result is a failed load.
            return slide_->Decode(out.data(), n, packed.data(), inLength) == n;
        case PackMethod::Huffman:
            huffman_->Decode(out.data(), n, packed.data(), inLength);
            return true;
        default:
            // Uncompress succeeding is not enough: the checksum over the whole buffer also catches
            // a stream that ended early.
            return zlib_->Uncompress(out.data(), n, packed.data(), inLength) && ZlibFilled(packed, out);
    }
}
