#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A disk file opened through an engine path (see host_path.h).
class HostFile {
public:
    // Write truncates; Update creates or keeps. The two that touch only what
    // lies at the path itself, never what a symbolic link there names:
    // CreateNew makes a file where nothing is yet (anything there, a link
    // too, fails it); ReadPlain reads a regular file and fails on a link, a
    // folder, a pipe or a device, so it never waits on one.
    enum class Mode { Read, Write, Update, CreateNew, ReadPlain };

    virtual ~HostFile() = default;
    // Bytes moved; 0 on failure or at the end.
    virtual uint64_t Read(void* dst, uint64_t n) = 0;
    virtual uint64_t Write(const void* src, uint64_t n) = 0;
    // Absolute position from the start of the file.
    virtual bool SeekTo(uint64_t position) = 0;
    virtual uint64_t Position() = 0;
    virtual uint64_t Size() = 0;
    virtual bool Flush() = 0;
    // Last write time as local calendar time.
    struct Time {
        uint16_t year, month, dayOfWeek, day, hour, minute, second, milliseconds;
    };
    virtual bool LastWriteTime(Time& out) = 0;

    static std::unique_ptr<HostFile> Open(std::string_view enginePath, Mode mode);
    // A new file under a name no other entry has: `prefix` (a folder path and
    // the start of the name), random letters and digits, then `suffix`. Made
    // as CreateNew makes it, readable and writable by this user only, for
    // the engine's own temporary copies. Null when no name could be made;
    // `enginePath` receives the name.
    static std::unique_ptr<HostFile> CreateUnique(std::string_view prefix, std::string_view suffix,
                                                  std::string& enginePath);
};

}  // namespace platform
