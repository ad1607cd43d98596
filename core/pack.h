#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base.h"
#include "core/huffman.h"
#include "core/slide.h"
#include "core/zlib_decoder.h"
#include "platform/host_file.h"

// How an archive or one entry is packed.
enum class PackMethod : int32_t {
    Stored = 0,
    Slide = 1,    // LZSS
    Huffman = 2,
    Zlib = 3,
    ByExtension = 4,  // archive-level only: media stored, everything else zlib
    Stored5 = 5,
};

// The 12-byte head of a ".pac" file.
struct PacHeader {
    static constexpr uint32_t kBytes = 12;
    std::array<uint8_t, 3> magic{};  // "PAC"
    uint8_t unused = 0;
    uint32_t count = 0;
    int32_t method = 0;

    static PacHeader Decode(const uint8_t* p);
    void Encode(uint8_t* p) const;
};

// One 76-byte record of an archive's entry table.
struct PacEntry {
    static constexpr uint32_t kBytes = 76;
    static constexpr uint32_t kNameBytes = 64;
    std::array<char, kNameBytes> name{};  // NUL-terminated, code page 932
    uint32_t offset = 0;        // from the start of the archive
    uint32_t unpackedSize = 0;
    uint32_t packedSize = 0;    // bytes stored

    static PacEntry Decode(const uint8_t* p);
    void Encode(uint8_t* p) const;
};

// A name of the index and where its bytes lie.
struct ResourceEntry {
    std::string name;  // lower-cased key
    std::string path;  // archive or loose file, as it was added
    uint32_t offset = 0;
    uint32_t unpackedSize = 0;
    uint32_t packedSize = 0;
    PackMethod method = PackMethod::Stored;
    bool loose = false;
};

// The resource index: archive entries and loose files under one name space
// of lower-cased names. A name keeps the first entry added for it.
//
// Archives are outside input. A file that is not a whole archive (a table
// that does not fit the file, a table that decodes to names without a NUL,
// an unknown method) adds nothing; an entry whose bytes lie beyond its file
// or do not unpack to its whole size cannot be read, and none of its bytes
// are handed out. Running out of memory fails the add or the read.
class CPack : public CBase {
public:
    CPack();
    ~CPack() override;
    CPack(const CPack&) = delete;
    CPack& operator=(const CPack&) = delete;

    void Clear();
    bool Reset();

    // False when the file cannot be opened or is not a whole archive.
    bool AddArchive(std::string_view path);
    // Every file below the folder under its bare name, in name order, the
    // first one of a name winning. False for an empty path or a folder that
    // cannot be listed.
    bool AddDirectory(std::string_view path);
    bool AddFile(std::string_view path);

    const ResourceEntry* Find(std::string_view name) const;
    bool GetLooseFilePath(std::string_view name, std::string& path) const;

    // The entry's file positioned at the entry's offset; null when it cannot
    // be opened.
    std::unique_ptr<platform::HostFile> OpenEntryFile(const ResourceEntry& entry) const;

    // The whole entry unpacked into `out` (resized to its unpacked size).
    // False, with `out` empty, when it cannot be read whole.
    bool ReadEntry(const ResourceEntry& entry, std::vector<uint8_t>& out);

    // Entries in the order they were added.
    const std::vector<ResourceEntry>& Entries() const { return entries_; }

private:
    bool Insert(ResourceEntry entry);
    bool AddWholeArchive(std::string_view path);
    bool AddDirectoryBelow(const std::string& path, int depth);
    bool Unpack(const ResourceEntry& entry, std::vector<uint8_t>& out);

    std::vector<ResourceEntry> entries_;
    std::unordered_map<std::string, size_t> byName_;
    // One decode at a time: the loader thread of the split-surface cache
    // reads entries too.
    std::mutex decodeLock_;
    std::unique_ptr<CSlide> slide_;
    std::unique_ptr<CHuffman> huffman_;
    std::unique_ptr<CZlib> zlib_;
};

// The index over all archives of the game, made by OpenArchives; null while
// none is open.
extern CPack* g_pPack;
