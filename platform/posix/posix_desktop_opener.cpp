#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop_opener.h"
#include "platform/host_path.h"

extern char** environ;

namespace platform {
namespace {

// Starts the program found on PATH with exactly these arguments; no shell
// sees them. 0 when it could not be started.
pid_t Spawn(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The program gets none of the game's files (an inherited instance lock
    // would outlive the game in a browser) and no blocked signals.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return failed ? 0 : pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The opener may stay until the document's program ends; it is reaped
// aside so that the game neither waits for it nor leaves it a zombie.
bool StartAndForget(const std::vector<std::string>& command) {
    const pid_t pid = Spawn(command);
    if (pid == 0) return false;
    std::thread([pid] { WaitExit(pid); }).detach();
    return true;
}

std::string AbsoluteHostPath(std::string_view enginePath) {
    std::string host = ToHostPath(enginePath);
    if (!host.empty() && host[0] == '/') return host;
    std::vector<char> cwd(4096);
    if (!getcwd(cwd.data(), cwd.size())) return {};
    return std::string(cwd.data()) + "/" + host;
}

bool IsGnomeDesktop() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    if (!desktop) return false;
    std::string upper(desktop);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find("GNOME") != std::string::npos;
}

class PosixDesktopOpener final : public DesktopOpener {
public:
    bool OpenAddress(std::string_view address) override { return StartAndForget(OpenerCommand(address)); }

    bool OpenFile(std::string_view enginePath) override {
        const std::string path = AbsoluteHostPath(enginePath);
        return !path.empty() && StartAndForget(OpenerCommand(path));
    }

    bool SetWallpaper(std::string_view enginePath) override {
        if (!IsGnomeDesktop()) {
            std::fprintf(stderr, "[desktop] no wallpaper setting is known for this desktop\n");
            return false;
        }
        const std::string path = AbsoluteHostPath(enginePath);
        if (path.empty()) return false;
        const auto commands = GnomeWallpaperCommands(path);
        const pid_t light = Spawn(commands[0]);
        if (light == 0 || WaitExit(light) != 0) return false;
        // Older desktops have no dark-style key; the light one is what counts.
        if (const pid_t dark = Spawn(commands[1])) WaitExit(dark);
        return true;
    }
};

PosixDesktopOpener g_systemOpener;
DesktopOpener* g_opener = &g_systemOpener;

}  // namespace

DesktopOpener& GetDesktopOpener() { return *g_opener; }
void SetDesktopOpener(DesktopOpener* opener) { g_opener = opener ? opener : &g_systemOpener; }

}  // namespace platform
