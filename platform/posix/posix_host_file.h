#pragma once
#include <memory>
#include <string_view>

#include "platform/host_file.h"

namespace platform {

// A disk file through the system's calls; the system file system's opener.
std::unique_ptr<HostFile> OpenPosixHostFile(std::string_view enginePath, HostFile::Mode mode);

}  // namespace platform
