#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/base.h"
#include "platform/host_file.h"

class CPack;
class CPackedBlockCache;

enum class FileSourceKind : int32_t { None = 0, File = 1, Memory = 2 };

// Open modes. Write creates or truncates; Update creates the file when it is
// missing and otherwise keeps its bytes, writing over them from the start;
// CreateNew makes a file only where nothing lies yet, so it never writes
// through a symbolic link (platform::HostFile::Mode::CreateNew).
enum class FileMode : int32_t { Read = 0, Write = 1, Update = 2, CreateNew = 3 };

enum class SeekOrigin : int32_t { Start = 0, Current = 1, End = 2 };

// The engine's one byte stream: a disk file, a stretch of a disk file (an
// archive entry read in place) or a block of memory.
//
// Positions never leave the stream: seeks are clamped to [0, size], so a read
// after a seek past the end reads nothing.
//
// On top of the raw stream sits the packed block: u32 raw length R; when R is
// not 0, u32 packed length P and P bytes of a zlib stream of the R bytes. An
// array is a packed block of its elements' bytes, the element count being
// R / element size.
class CFile : public CBase {
public:
    CFile() = default;
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // A disk file by engine path. False (and kind None) when it cannot be
    // opened. Read: size = the file's size. Write and Update: size 0, growing
    // with the writes.
    bool Open(std::string_view path, FileMode mode);

    // A resource by name: through the archive index when there is one, else
    // as a disk path. directAccess lets a stored entry be read in place
    // instead of unpacked into memory.
    bool OpenEntry(std::string_view name, CPack* index, bool directAccess);

    // `size` bytes of an open disk file from `offset` on, read in place; reads
    // never pass the stretch's end. A stretch reaching past the file's end is
    // cut to what the file holds. False for a null file or a failed seek.
    bool OpenRange(std::unique_ptr<platform::HostFile> file, uint64_t offset, uint64_t size);

    // A memory block that the stream owns from now on; readable and writable
    // within its size.
    void OpenMemory(std::vector<uint8_t> block);

    // Read-only view of bytes the caller keeps alive while the stream is open.
    void OpenView(std::span<const uint8_t> bytes);

    void Close();

    FileSourceKind Kind() const { return kind_; }
    bool IsOpen() const { return kind_ != FileSourceKind::None; }
    // Bytes in the stream.
    uint64_t Size() const { return size_; }

    // Bytes moved; fewer than n at the end of the stream, 0 on failure.
    uint32_t Read(void* dst, uint32_t n);
    uint32_t Write(const void* src, uint32_t n);

    // False only without a source.
    bool Seek(SeekOrigin origin, int64_t distance);
    bool SetPosition(uint64_t offset);
    // Offset from the start of the stream.
    uint32_t Tell() const;

    // Little-endian; bytes beyond the end of the stream read as 0.
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    // Bytes up to a NUL (consumed, not stored) or to the end of the stream.
    std::string ReadString();
    void SkipString();

    // Last write time of a disk file in local time. False, with `out` left
    // alone, for other kinds.
    bool GetFileTime(platform::HostFile::Time& out);

    // Pushes written bytes to the disk. False when the system flush fails or
    // when any write since the stream was opened came up short, so a writer
    // learns here whether the whole file landed before it replaces anything.
    bool Flush();

    // One packed block into dst (n bytes). R = 0 returns n with dst left
    // alone. The block is always consumed. strict: R must equal n, else 0 and
    // dst left alone. Not strict: the first min(R, n) bytes are written.
    // A truncated or damaged block (bad zlib data, a stream that does not
    // inflate to exactly R bytes, P beyond the end of the stream) returns 0;
    // dst may then be partly written.
    uint32_t ReadBlock(uint32_t n, void* dst, bool strict);
    // Consumes one packed block unread: n when R is 0 or R = n, else 0.
    uint32_t SkipBlock(uint32_t n);
    // Writes P and the packed bytes of n raw bytes (the caller wrote R = n
    // before). n, or 0 when compressing or writing failed.
    uint32_t WriteBlock(const void* src, uint32_t n);
    // How the blocks written from now on are packed: the zlib level (1
    // fastest to 9 smallest, -1 zlib's default), and a cache that gives
    // blocks packed before back unchanged (null: none). Any level reads back
    // the same, by every reader of packed blocks.
    void SetPacking(int32_t level, CPackedBlockCache* cache);

    // Elements are stored as their raw little-endian bytes, so only
    // padding-free trivially copyable records qualify.
    //
    // `count` elements: the vector is sized to count first (new elements
    // value-initialised), then filled as ReadBlock fills it. True when the
    // block was read. A negative count reads nothing and fails.
    template <class T>
    bool ReadArray(std::vector<T>& v, int32_t count, bool strict) {
        CheckElement<T>();
        return ReadArrayBytes(&v, &ResizeVector<T>, sizeof(T), count, strict);
    }

    // As many elements as the block stores, at most maxCount: a block
    // storing more, or a length that is not a whole number of elements, is
    // stepped over unread, so that memory never follows a stored length past
    // what the caller can honestly expect. Memory grows with the data
    // actually inflated. Any failure leaves the vector empty; a length cut
    // off by the end of the stream is not consumed.
    template <class T>
    bool ReadArrayUpTo(std::vector<T>& v, size_t maxCount) {
        CheckElement<T>();
        return ReadStoredArrayBytes(&v, &ResizeVector<T>, sizeof(T), maxCount);
    }

    // u32 R = count x element size, then the packed elements when R is not 0.
    // The raw byte count, or 0 when the writes failed (0 also for an empty
    // vector: Flush tells the two apart).
    template <class T>
    uint32_t WriteArray(const std::vector<T>& v) {
        CheckElement<T>();
        return WriteArrayBytes(v.data(), v.size(), sizeof(T));
    }

    // Steps over one stored array. False when its block is truncated.
    bool SkipArray();

private:
    using ResizeFn = uint8_t* (*)(void* vector, size_t elements);

    template <class T>
    static constexpr void CheckElement() {
        static_assert(std::is_trivially_copyable_v<T>, "array elements are stored as raw bytes");
        static_assert(std::has_unique_object_representations_v<T>,
                      "array elements must have no padding");
        static_assert(std::endian::native == std::endian::little,
                      "stored arrays are little-endian");
    }
    template <class T>
    static uint8_t* ResizeVector(void* vector, size_t elements) {
        auto& v = *static_cast<std::vector<T>*>(vector);
        v.resize(elements);
        return reinterpret_cast<uint8_t*>(v.data());
    }

    bool ReadArrayBytes(void* vector, ResizeFn resize, size_t elementSize, int32_t count,
                        bool strict);
    bool ReadStoredArrayBytes(void* vector, ResizeFn resize, size_t elementSize, size_t maxCount);
    uint32_t WriteArrayBytes(const void* data, size_t count, size_t elementSize);
    // ReadBlock and SkipBlock with a plain success flag, which their n-or-0
    // results cannot give for n = 0.
    bool ReadPacked(uint32_t n, void* dst, bool strict);
    bool SkipPacked(uint32_t& raw);
    // R, then P when R is not 0 (P is 0 otherwise). False when the stream
    // ends inside them or P reaches past its end, which leaves the stream at
    // its end: the block is consumed as far as it goes.
    bool ReadPackedHeader(uint32_t& raw, uint32_t& packed);
    // A whole u32; false when the stream ends inside it.
    bool ReadField(uint32_t& value);
    bool WriteField(uint32_t value);

    // Inflates the next `packed` bytes of the stream, which must hold exactly
    // `raw` bytes, into the output; see file_block.cpp.
    struct InflateOutput;
    bool InflatePacked(uint32_t packed, uint32_t raw, InflateOutput& out);
    uint64_t Remaining() const { return size_ - offset_; }
    bool MoveTo(uint64_t offset);

    std::unique_ptr<platform::HostFile> host_;
    uint64_t size_ = 0;
    // File kind: where the stream starts in the disk file.
    uint64_t base_ = 0;
    // Current offset from the start of the stream, for every kind.
    uint64_t offset_ = 0;
    FileSourceKind kind_ = FileSourceKind::None;
    const uint8_t* memory_ = nullptr;
    uint8_t* writableMemory_ = nullptr;
    std::vector<uint8_t> ownedMemory_;
    bool writeFailed_ = false;
    int32_t packLevel_ = -1;
    CPackedBlockCache* packCache_ = nullptr;
};
