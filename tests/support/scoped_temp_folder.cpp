/*
 * Claims a randomly named folder on construction, writes files below it on request, and deletes
 * the whole tree on destruction.
 */
#include "support/scoped_temp_folder.h"

#include <fstream>
#include <random>

#include "platform/host_path.h"

ScopedTempFolder::ScopedTempFolder() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("vemra-test-" + std::to_string(random()) + std::to_string(random()));
        std::error_code error;
        // An existing folder yields false rather than an error, so a name collision leads to
        // another draw instead of sharing the folder.
        if (std::filesystem::create_directory(path_, error)) break;
    }
}

ScopedTempFolder::~ScopedTempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::string ScopedTempFolder::EnginePath() const { return platform::ToEnginePath(path_.string()); }

void ScopedTempFolder::WriteFile(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path target = path_ / std::filesystem::path(std::string(relative));
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
