#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "platform/host_path.h"
#include "platform/posix/posix_host_file.h"

namespace platform {
namespace {

// One call moves at most this much, well inside what ssize_t and every
// kernel accept.
constexpr uint64_t kMaxChunk = uint64_t{1} << 30;

class PosixHostFile final : public HostFile {
public:
    explicit PosixHostFile(int fd) : fd_(fd) {}
    ~PosixHostFile() override { close(fd_); }
    PosixHostFile(const PosixHostFile&) = delete;
    PosixHostFile& operator=(const PosixHostFile&) = delete;

    uint64_t Read(void* dst, uint64_t n) override {
        return Transfer(n, [&](uint64_t done, size_t chunk) {
            return pread(fd_, static_cast<unsigned char*>(dst) + done, chunk,
                         static_cast<off_t>(position_));
        });
    }

    uint64_t Write(const void* src, uint64_t n) override {
        return Transfer(n, [&](uint64_t done, size_t chunk) {
            return pwrite(fd_, static_cast<const unsigned char*>(src) + done, chunk,
                          static_cast<off_t>(position_));
        });
    }

    bool SeekTo(uint64_t position) override {
        if (position > static_cast<uint64_t>(INT64_MAX)) return false;
        position_ = position;
        return true;
    }

    uint64_t Position() override { return position_; }

    uint64_t Size() override {
        struct stat st {};
        if (fstat(fd_, &st) != 0 || st.st_size < 0) return 0;
        return static_cast<uint64_t>(st.st_size);
    }

    bool Flush() override { return fsync(fd_) == 0; }

    bool LastWriteTime(Time& out) override {
        struct stat st {};
        if (fstat(fd_, &st) != 0) return false;
        const time_t seconds = st.st_mtim.tv_sec;
        tm local{};
        if (!localtime_r(&seconds, &local)) return false;
        out.year = static_cast<uint16_t>(local.tm_year + 1900);
        out.month = static_cast<uint16_t>(local.tm_mon + 1);
        out.dayOfWeek = static_cast<uint16_t>(local.tm_wday);
        out.day = static_cast<uint16_t>(local.tm_mday);
        out.hour = static_cast<uint16_t>(local.tm_hour);
        out.minute = static_cast<uint16_t>(local.tm_min);
        // A leap second reads as 60 in struct tm; calendar fields stop at 59.
        out.second = static_cast<uint16_t>(std::min(local.tm_sec, 59));
        out.milliseconds = static_cast<uint16_t>(st.st_mtim.tv_nsec / 1000000);
        return true;
    }

private:
    // Moves n bytes at the position in calls of at most kMaxChunk, going on
    // after interruptions and partial transfers; stops at an error or the end.
    template <typename Call>
    uint64_t Transfer(uint64_t n, Call call) {
        uint64_t done = 0;
        while (done < n) {
            const ssize_t r = call(done, static_cast<size_t>(std::min(n - done, kMaxChunk)));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            done += static_cast<uint64_t>(r);
            position_ += static_cast<uint64_t>(r);
        }
        return done;
    }

    int fd_;
    uint64_t position_ = 0;
};

// The open file as a HostFile; null (and the descriptor closed) when it is
// not what the engine takes for a file: a folder always, and anything but a
// regular file when `regularOnly`.
std::unique_ptr<HostFile> Adopt(int fd, bool regularOnly) {
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || (regularOnly && !S_ISREG(st.st_mode))) {
        close(fd);
        return nullptr;
    }
    return std::make_unique<PosixHostFile>(fd);
}

int OpenRetrying(const std::string& hostPath, int flags, mode_t permissions) {
    int fd;
    do {
        fd = open(hostPath.c_str(), flags, permissions);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

std::unique_ptr<HostFile> OpenPosixHostFile(std::string_view enginePath, HostFile::Mode mode) {
    const std::string hostPath = ToHostPath(enginePath);
    if (hostPath.empty()) return nullptr;
    int flags = O_CLOEXEC;
    switch (mode) {
        case HostFile::Mode::Read:
            flags |= O_RDONLY;
            break;
        case HostFile::Mode::Write:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
        case HostFile::Mode::Update:
            flags |= O_RDWR | O_CREAT;
            break;
        case HostFile::Mode::CreateNew:
            // O_EXCL fails on anything at the path, a dangling link included.
            flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
            break;
        case HostFile::Mode::ReadPlain:
            // Not blocking: a pipe or a device opens at once, and is refused.
            flags |= O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
            break;
    }
    // A folder opens for reading on Linux but is no file for the engine.
    return Adopt(OpenRetrying(hostPath, flags, 0666), mode == HostFile::Mode::ReadPlain);
}

std::unique_ptr<HostFile> HostFile::CreateUnique(std::string_view prefix, std::string_view suffix,
                                                 std::string& enginePath) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::mt19937 random(device());
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string name(prefix);
        for (int i = 0; i < 10; ++i) name += kLetters[pick(random)];
        name += suffix;
        const std::string hostPath = ToHostPath(name);
        if (hostPath.empty()) break;
        const int fd = OpenRetrying(hostPath, O_CLOEXEC | O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (auto file = Adopt(fd, true)) {
            enginePath = std::move(name);
            return file;
        }
        break;
    }
    enginePath.clear();
    return nullptr;
}

}  // namespace platform
