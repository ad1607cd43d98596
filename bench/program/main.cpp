// vemra-bench-play: what the whole-program measurement (cpu_at_rest.sh)
// needs besides the program itself.
//   settings GAME_DIR card|software   the player's settings file of the game
//                                     in VEMRA_DOCUMENTS_DIR, on that draw path
//   press TITLE FIRST_MS EVERY_MS N   presses Return in the window whose title
//                                     holds TITLE (UTF-8), first after FIRST_MS,
//                                     then every EVERY_MS, N times
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/game_definition.h"
#include "core/paths.h"
#include "core/player_settings.h"
#include "core/user_settings.h"
#include "platform/fake/x11_session.h"
#include "platform/folders.h"
#include "platform/host_path.h"

namespace {

int Settings(const std::string& game, const std::string& path) {
    if (path != "card" && path != "software") return std::fprintf(stderr, "the draw path is card or software\n"), 2;
    if (!platform::SetCurrentFolder(platform::ToEnginePath(game)) || !LoadGameDefinition("System.dat"))
        return std::fprintf(stderr, "%s holds no game\n", game.c_str()), 1;
    g_userFolder = GetMyDocumentsPath();
    AddTrailingBackslash(g_userFolder);
    g_userFolder += g_gameDef.UserFolderName;
    AddTrailingBackslash(g_userFolder);
    CreateDirectoryTree(g_userFolder + "Save\\");
    ReadConfigDat();
    g_userSettings.UseDirect3D = path == "card" ? 1 : 0;
    return WriteConfigDat() ? 0 : (std::fprintf(stderr, "the settings file was not written\n"), 1);
}

int Press(const std::string& title, long first, long every, long count) {
    X11Session x11;
    if (!x11.Open()) return std::fprintf(stderr, "no display\n"), 1;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(first + i * every));
        for (const X11Session::TopWindow& w : x11.TopWindows()) {
            if (!w.mapped || w.name.find(title) == std::string::npos) continue;
            // Held for a few frames: the program reads the keyboard once a frame.
            x11.SendKey(w.id, 0xFF0D, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            x11.SendKey(w.id, 0xFF0D, false);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "settings" && argc == 4) return Settings(argv[2], argv[3]);
    if (command == "press" && argc == 6)
        return Press(argv[2], std::atol(argv[3]), std::atol(argv[4]), std::atol(argv[5]));
    std::fprintf(stderr,
                 "usage: vemra-bench-play settings GAME_DIR card|software\n"
                 "       vemra-bench-play press TITLE FIRST_MS EVERY_MS COUNT\n");
    return 2;
}
