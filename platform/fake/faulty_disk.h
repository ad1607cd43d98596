#pragma once
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fake/scoped_fake.h"
#include "platform/file_system.h"

namespace platform {

// The real disk with the faults a test asks for: it fills up after a number
// of bytes (from then on writes come up short, as on a full disk), one chosen
// change fails without happening, or the process is killed just before one
// chosen change, with no chance to tidy up. Every change is written down in
// order: a file made, a write, a flush, a rename, a removal, a copy, a folder
// made or removed. Reads pass unchanged and unrecorded.
class FaultyDisk final : public FileSystem {
public:
    enum class Change { Create, Write, Flush, Rename, Remove, Copy, CreateFolder, RemoveFolder };
    struct Step {
        Change change;
        std::string path;
        std::string to;  // the new name of a rename or copy
    };

    static constexpr uint64_t kUnlimited = std::numeric_limits<uint64_t>::max();
    // The disk takes `bytes` more bytes from now on; kUnlimited lifts the limit.
    void FillAfter(uint64_t bytes) { room_ = bytes; }
    uint64_t Room() const { return room_; }
    // Steps count from 1 over the disk's whole life; 0 switches the fault off.
    void FailAt(size_t step) { failAt_ = step; }
    void KillAt(size_t step) { killAt_ = step; }
    const std::vector<Step>& Steps() const { return steps_; }

    std::unique_ptr<HostFile> OpenFile(std::string_view enginePath, HostFile::Mode mode) override {
        if (mode == HostFile::Mode::Read) return System().OpenFile(enginePath, mode);
        if (!Pass(Change::Create, enginePath)) return nullptr;
        std::unique_ptr<HostFile> file = System().OpenFile(enginePath, mode);
        if (!file) return nullptr;
        return std::make_unique<File>(*this, std::string(enginePath), std::move(file));
    }
    bool GetEntryInfo(std::string_view enginePath, EntryInfo& info) override {
        return System().GetEntryInfo(enginePath, info);
    }
    bool CreateFolder(std::string_view enginePath) override {
        return Pass(Change::CreateFolder, enginePath) && System().CreateFolder(enginePath);
    }
    bool RenameReplacing(std::string_view from, std::string_view to, Durable durable) override {
        return Pass(Change::Rename, from, to) && System().RenameReplacing(from, to, durable);
    }
    bool IsPathTaken(std::string_view enginePath) override { return System().IsPathTaken(enginePath); }
    bool RenameToFreeName(std::string_view from, std::string_view to) override {
        return Pass(Change::Rename, from, to) && System().RenameToFreeName(from, to);
    }
    bool RemoveFile(std::string_view enginePath) override {
        return Pass(Change::Remove, enginePath) && System().RemoveFile(enginePath);
    }
    bool RemoveFolder(std::string_view enginePath) override {
        return Pass(Change::RemoveFolder, enginePath) && System().RemoveFolder(enginePath);
    }
    // A copy larger than the room left lands as far as the room goes.
    bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) override {
        if (!Pass(Change::Copy, from, to)) return false;
        EntryInfo info;
        if (room_ == kUnlimited || !System().GetEntryInfo(from, info) || info.size <= room_) {
            const bool copied = System().CopyFile(from, to, failIfExists);
            if (copied && room_ != kUnlimited) room_ -= info.size;
            return copied;
        }
        if (failIfExists && System().GetEntryInfo(to, info)) return false;
        std::unique_ptr<HostFile> in = System().OpenFile(from, HostFile::Mode::Read);
        std::unique_ptr<HostFile> out = System().OpenFile(to, HostFile::Mode::Write);
        if (in && out) {
            std::vector<uint8_t> bytes(static_cast<size_t>(room_));
            out->Write(bytes.data(), in->Read(bytes.data(), bytes.size()));
        }
        room_ = 0;
        return false;
    }
    bool ListFolder(std::string_view enginePath, std::vector<FolderEntry>& entries) override {
        return System().ListFolder(enginePath, entries);
    }

private:
    class File final : public HostFile {
    public:
        File(FaultyDisk& disk, std::string path, std::unique_ptr<HostFile> inner)
            : disk_(disk), path_(std::move(path)), inner_(std::move(inner)) {}
        uint64_t Read(void* dst, uint64_t n) override { return inner_->Read(dst, n); }
        uint64_t Write(const void* src, uint64_t n) override {
            if (!disk_.Pass(Change::Write, path_)) return 0;
            const uint64_t taken = std::min(n, disk_.room_);
            if (disk_.room_ != kUnlimited) disk_.room_ -= taken;
            return taken == 0 ? 0 : inner_->Write(src, taken);
        }
        bool SeekTo(uint64_t position) override { return inner_->SeekTo(position); }
        uint64_t Position() override { return inner_->Position(); }
        uint64_t Size() override { return inner_->Size(); }
        bool Flush() override { return disk_.Pass(Change::Flush, path_) && inner_->Flush(); }
        bool LastWriteTime(Time& out) override { return inner_->LastWriteTime(out); }

    private:
        FaultyDisk& disk_;
        std::string path_;
        std::unique_ptr<HostFile> inner_;
    };

    static FileSystem& System() { return SystemFileSystem(); }

    // Writes the step down; false when it is the one to fail.
    bool Pass(Change change, std::string_view path, std::string_view to = {}) {
        steps_.push_back({change, std::string(path), std::string(to)});
        if (steps_.size() == killAt_) std::raise(SIGKILL);
        return steps_.size() != failAt_;
    }

    uint64_t room_ = kUnlimited;
    size_t failAt_ = 0;
    size_t killAt_ = 0;
    std::vector<Step> steps_;
};

using ScopedFaultyDisk = ScopedFake<FaultyDisk, &SetFileSystem>;

}  // namespace platform
