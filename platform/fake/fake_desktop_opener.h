/*
 * Stands in for the desktop opener in tests: all three requests end in one list, in call order,
 * and return the result the test has chosen.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/desktop_opener.h"

namespace platform {

// Records what the engine handed over and starts nothing.
class FakeDesktopOpener final : public DesktopOpener {
public:
    struct Call {
        std::string kind;  // "address", "file" or "wallpaper"
        std::string target;
        bool operator==(const Call&) const = default;
    };

    bool OpenAddress(std::string_view address) override { return Record("address", address); }
    bool OpenFile(std::string_view enginePath) override { return Record("file", enginePath); }
    bool SetWallpaper(std::string_view enginePath) override { return Record("wallpaper", enginePath); }

    std::vector<Call> calls;
    bool succeeds = true;

private:
    // The call is stored before the result is returned, so a test with succeeds set to false still
    // sees what was asked.
    bool Record(const char* kind, std::string_view target) {
        calls.push_back({kind, std::string(target)});
        return succeeds;
    }
};

// Installs its own opener by address for as long as the guard lives; the end restores the system's
// opener, not one installed earlier.
class ScopedFakeDesktopOpener {
public:
    ScopedFakeDesktopOpener() { SetDesktopOpener(&opener_); }
    ~ScopedFakeDesktopOpener() { SetDesktopOpener(nullptr); }
    FakeDesktopOpener& operator*() { return opener_; }
    FakeDesktopOpener* operator->() { return &opener_; }

private:
    FakeDesktopOpener opener_;
};

}  // namespace platform
