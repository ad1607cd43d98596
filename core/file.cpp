/*
 * Moves bytes between callers and one source: a host file, a stretch of one, or a memory block.
 * Each opener closes the stream first and then sets the kind, which the other operations branch
 * on. Reads and writes advance a logical offset that must stay within the stream's size, since the
 * remaining length is an unsigned subtraction; seeks go through one clamping step that also moves
 * the host file. Short writes set a flag that lasts until the stream is closed, so Flush has to
 * come before closing or reopening.
 */
#include "core/file.h"

#include <algorithm>
#include <cstring>
#include <limits>

CFile::~CFile() {
    Close();
}

// Packing level and cache are left as they are, so a SetPacking call still holds after the next
// open.
void CFile::Close() {
    host_.reset();
    ownedMemory_ = {};
    memory_ = nullptr;
    writableMemory_ = nullptr;
    size_ = 0;
    base_ = 0;
    offset_ = 0;
    writeFailed_ = false;
    kind_ = FileSourceKind::None;
}

bool CFile::Open(std::string_view path, FileMode mode) {
    Close();
    platform::HostFile::Mode hostMode = platform::HostFile::Mode::Read;
    if (mode == FileMode::Write) hostMode = platform::HostFile::Mode::Write;
    if (mode == FileMode::Update) hostMode = platform::HostFile::Mode::Update;
    if (mode == FileMode::CreateNew) hostMode = platform::HostFile::Mode::CreateNew;
    auto file = platform::HostFile::Open(path, hostMode);
    if (!file) return false;
    host_ = std::move(file);
    // A written file starts at size 0 even when Update kept old bytes, so Size and reads cover
    // only the extent this stream has written.
    size_ = mode == FileMode::Read ? host_->Size() : 0;
    kind_ = FileSourceKind::File;
    return true;
}

bool CFile::OpenRange(std::unique_ptr<platform::HostFile> file, uint64_t offset, uint64_t size) {
    Close();
    // The seek comes before the file is taken over; on failure the stream stays closed and the
    // file is destroyed with the parameter.
    if (!file || !file->SeekTo(offset)) return false;
    // A damaged archive table may name bytes the file does not have.
    const uint64_t fileSize = file->Size();
    // For a 1000-byte file, offset 900 and size 200 give 100 available bytes; an offset of 1000 or
    // more gives 0 instead of wrapping.
    const uint64_t available = offset < fileSize ? fileSize - offset : 0;
    host_ = std::move(file);
    base_ = offset;
    size_ = std::min(size, available);
    kind_ = FileSourceKind::File;
    return true;
}

void CFile::OpenMemory(std::vector<uint8_t> block) {
    Close();
    ownedMemory_ = std::move(block);
    memory_ = ownedMemory_.data();
    writableMemory_ = ownedMemory_.data();
    size_ = ownedMemory_.size();
    kind_ = FileSourceKind::Memory;
}

void CFile::OpenView(std::span<const uint8_t> bytes) {
    Close();
    // writableMemory_ stays null, which is what makes Write refuse a view.
    memory_ = bytes.data();
    size_ = bytes.size();
    kind_ = FileSourceKind::Memory;
}

bool CFile::MoveTo(uint64_t offset) {
    if (kind_ == FileSourceKind::None) return false;
    offset_ = std::min(offset, size_);
    if (kind_ == FileSourceKind::File && !host_->SeekTo(base_ + offset_)) {
        // The system pointer is where it was; keep our view of it the same.
        const uint64_t position = host_->Position();
        // With base 100 and size 50, a host position of 130 gives offset 30; positions at or
        // before the base give 0.
        offset_ = position > base_ ? std::min(position - base_, size_) : 0;
    }
    return true;
}

uint32_t CFile::Read(void* dst, uint32_t n) {
    const uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(n, Remaining()));
    if (want == 0) return 0;
    if (kind_ == FileSourceKind::Memory) {
        std::memcpy(dst, memory_ + offset_, want);
        offset_ += want;
        return want;
    }
    if (kind_ != FileSourceKind::File) return 0;
    const uint64_t got = std::min<uint64_t>(host_->Read(dst, want), want);
    offset_ += got;
    return static_cast<uint32_t>(got);
}

uint32_t CFile::Write(const void* src, uint32_t n) {
    if (n == 0) return 0;
    if (kind_ == FileSourceKind::Memory) {
        if (!writableMemory_) {
            writeFailed_ = true;
            return 0;
        }
        // A memory block never grows: with 3 bytes left, a 5-byte write stores 3, returns 3 and
        // marks the stream as failed.
        const uint32_t put = static_cast<uint32_t>(std::min<uint64_t>(n, Remaining()));
        std::memcpy(writableMemory_ + offset_, src, put);
        offset_ += put;
        if (put < n) writeFailed_ = true;
        return put;
    }
    if (kind_ != FileSourceKind::File) return 0;
    const uint64_t put = std::min<uint64_t>(host_->Write(src, n), n);
    offset_ += put;
    // The stream's size is the extent written, so rewriting a header after
    // seeking back does not count its bytes twice.
    size_ = std::max(size_, offset_);
    if (put < n) writeFailed_ = true;
    return static_cast<uint32_t>(put);
}

bool CFile::Seek(SeekOrigin origin, int64_t distance) {
    if (kind_ == FileSourceKind::None) return false;
    int64_t from = 0;
    if (origin == SeekOrigin::Current) from = static_cast<int64_t>(offset_);
    if (origin == SeekOrigin::End) from = static_cast<int64_t>(size_);
    int64_t target = 0;
    // On overflow the target saturates by the sign of the distance, and MoveTo then clamps it to
    // the stream's start or end.
    if (__builtin_add_overflow(from, distance, &target)) {
        target = distance < 0 ? 0 : std::numeric_limits<int64_t>::max();
    }
    return MoveTo(target < 0 ? 0 : static_cast<uint64_t>(target));
}

bool CFile::SetPosition(uint64_t offset) {
    return MoveTo(offset);
}

uint32_t CFile::Tell() const {
    return kind_ == FileSourceKind::None ? 0 : static_cast<uint32_t>(offset_);
}

uint16_t CFile::ReadUInt16() {
    // Zeroed first because a short read is not reported here: a lone last byte 0x34 gives 0x0034.
    uint8_t b[2] = {};
    Read(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t CFile::ReadUInt32() {
    uint8_t b[4] = {};
    Read(b, 4);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

std::string CFile::ReadString() {
    std::string text;
    if (kind_ == FileSourceKind::Memory) {
        const auto left = static_cast<size_t>(Remaining());
        if (left == 0) return text;
        const uint8_t* start = memory_ + offset_;
        const void* nul = std::memchr(start, 0, left);
        const size_t length = nul ? static_cast<const uint8_t*>(nul) - start : left;
        text.assign(reinterpret_cast<const char*>(start), length);
        offset_ += nul ? length + 1 : length;
        return text;
    }
    // Disk files are read in chunks; the bytes after the NUL are given back.
    char chunk[256];
    for (;;) {
        const uint32_t got = Read(chunk, sizeof chunk);
        if (got == 0) return text;
        const void* nul = std::memchr(chunk, 0, got);
        if (!nul) {
            text.append(chunk, got);
            continue;
        }
        const size_t length = static_cast<const char*>(nul) - chunk;
        text.append(chunk, length);
        // If a full 256-byte chunk has its NUL at index 10, 245 bytes are given back and the next
        // read starts right after the NUL.
        Seek(SeekOrigin::Current, -static_cast<int64_t>(got - length - 1));
        return text;
    }
}

void CFile::SkipString() {
    if (kind_ == FileSourceKind::Memory) {
        const auto left = static_cast<size_t>(Remaining());
        if (left == 0) return;
        const void* nul = std::memchr(memory_ + offset_, 0, left);
        offset_ += nul ? static_cast<const uint8_t*>(nul) - (memory_ + offset_) + 1 : left;
        return;
    }
    ReadString();
}

bool CFile::GetFileTime(platform::HostFile::Time& out) {
    if (kind_ != FileSourceKind::File) return false;
    platform::HostFile::Time time{};
    if (!host_->LastWriteTime(time)) return false;
    out = time;
    return true;
}

bool CFile::Flush() {
    if (kind_ == FileSourceKind::None) return false;
    // Memory has nothing to push, so its result rests on the write flag alone.
    const bool flushed = kind_ != FileSourceKind::File || host_->Flush();
    return flushed && !writeFailed_;
}
