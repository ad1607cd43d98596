#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// A fresh empty folder under the system's temporary folder, removed with all
// its contents when the guard goes away.
class ScopedTempFolder {
public:
    ScopedTempFolder();
    ~ScopedTempFolder();
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder as an absolute engine path (leading backslash, code page 932),
    // without a trailing backslash.
    std::string EnginePath() const;

    // Writes a file (creating its folders) under the folder; `relative` is a
    // UTF-8 host path with slashes.
    void WriteFile(std::string_view relative, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};
