#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The desktop's own ways of showing something outside the game: its opener
// for a web address or a document, and its wallpaper setting. Programs are
// started with an argument vector and no shell, so nothing in a text can
// become a command; what may be handed over is the engine's to decide.
class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // Hands one http or https address to the opener. False when it could
    // not be started.
    virtual bool OpenAddress(std::string_view address) = 0;
    // Hands one existing file (engine path, relative to the program's folder)
    // to the opener as an absolute path.
    virtual bool OpenFile(std::string_view enginePath) = 0;
    // Makes the file (engine path) the desktop wallpaper. False when the
    // desktop has no setting known here, or setting it failed.
    virtual bool SetWallpaper(std::string_view enginePath) = 0;
};

// The system's opener unless a test installed another; nullptr restores it.
DesktopOpener& GetDesktopOpener();
void SetDesktopOpener(DesktopOpener* opener);

// The programs the system's opener runs, as argument vectors: the opener
// for a target, and the two GNOME settings of the wallpaper (light and dark
// style) for an absolute host path, given as a percent-encoded file address.
std::vector<std::string> OpenerCommand(std::string_view target);
std::vector<std::vector<std::string>> GnomeWallpaperCommands(std::string_view absoluteHostPath);

}  // namespace platform
