#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

// A disk file opened through an engine path (see host_path.h).
class HostFile {
public:
    enum class Mode { Read, Write, Update };  // Write truncates; Update creates or keeps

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
};

}  // namespace platform
