/*
 * Gives a test its own copy of the built sample game and a documents folder apart from the
 * player's. Construction copies the game, makes the copy the current folder and clears the
 * program's globals; destruction clears them again and goes back to the earlier folder. In
 * between, the settings and save helpers read and write under the documents folder with the
 * program's own file code, so they pass their values through the same globals the program uses.
 */
#include "sample_game.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/app_globals.h"
#include "app/main.h"
#include "core/file.h"
#include "core/input_state.h"
#include "core/paths.h"
#include "core/player_settings.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "platform/folders.h"
#include "platform/host_path.h"
#include "script/save_file.h"
#include "sysui/system_ui_state.h"

// The earlier folder is read in the initialisers, before the body changes it; the destructor
// depends on that.
ScopedSampleGame::ScopedSampleGame()
    : documentsVariable_("VEMRA_DOCUMENTS_DIR", documents_.Path().string()),
      previousFolder_(platform::GetCurrentFolder()) {
    const std::filesystem::path built = std::filesystem::path(VEMRA_BINARY_DIR) / "game";
    std::error_code error;
    std::filesystem::copy(built, game_.Path(), std::filesystem::copy_options::recursive, error);
    // A failed copy doesn't throw: it only leaves ready_ false, as does a copy without Config.pac,
    // and the rest of the set-up still runs.
    ready_ = !error && std::filesystem::exists(game_.Path() / "Config.pac");
    platform::SetCurrentFolder(game_.EnginePath());
    ResetProgramGlobals();
}

ScopedSampleGame::~ScopedSampleGame() {
    ResetProgramGlobals();
    platform::SetCurrentFolder(previousFolder_);
}

std::filesystem::path ScopedSampleGame::UserFolder() const { return documents_.Path() / "VemraDemo"; }

void ScopedSampleGame::RemoveFromGame(const std::string& name) const {
    std::error_code error;
    std::filesystem::remove_all(game_.Path() / name, error);
}

// The read's result is not checked, so the change is also made when no settings file exists yet.
// The vectors must be sized before the read.
bool ScopedSampleGame::ChangeSettings(const std::function<void()>& change) const {
    g_userFolder = platform::ToEnginePath(UserFolder().string()) + "\\";
    CreateDirectoryTree(g_userFolder + "Save\\");
    g_userVectors = UserVectors{};
    SizeUserVectors();
    ReadConfigDat();
    change();
    const bool written = WriteConfigDat();
    g_userFolder.clear();
    return written;
}

// Only the folder is cleared afterwards: the values read stay in the globals for the test to look
// at.
bool ScopedSampleGame::ReadSettings() const {
    g_userFolder = platform::ToEnginePath(UserFolder().string()) + "\\";
    g_userVectors = UserVectors{};
    SizeUserVectors();
    const bool read = ReadConfigDat();
    g_userFolder.clear();
    return read;
}

bool ScopedSampleGame::WriteBarPins(const std::array<int32_t, 5>& pins) const {
    return ChangeSettings([&] { g_userSettings.BarPinFlags = pins; });
}

bool ScopedSampleGame::ReadSave(int32_t fileNumber, SaveFile& save) const {
    return ReadSave(fileNumber, save, SaveFileLimits{3, 1000});
}

// The number is the file's, one above the schedule's slot: "save 6" writes Save007.dat, read here
// with 7.
bool ScopedSampleGame::ReadSave(int32_t fileNumber, SaveFile& save, const SaveFileLimits& limits) const {
    char name[32];
    std::snprintf(name, sizeof name, "Save%03d.dat", fileNumber);
    CFile file;
    if (!file.Open(platform::ToEnginePath((UserFolder() / "Save" / name).string()), FileMode::Read)) return false;
    return ReadSaveFile(file, save, limits);
}

ScopedPlatformFakes::ScopedPlatformFakes() {
    platform::FakeDisplay::Monitor monitor;
    monitor.rect = {0, 0, 1920, 1080};
    monitor.workArea = {0, 0, 1920, 1040};
    monitor.desktop = {1920, 1080, 32, 60};
    monitor.modes = {{1920, 1080, 32, 60}, {1024, 768, 32, 60}, {800, 600, 32, 60}};
    display->monitors.push_back(monitor);
}

void ResetProgramGlobals() {
    delete g_pMain;
    // Nulling the pointer lets a second reset, such as the destructor's, delete nothing.
    g_pMain = nullptr;
    ResetGameGlobals();
    g_inputState = InputState{};
}

platform::FakePresenter* DrawPresenter(const platform::FakeWindow& window) {
    // Searches from the back of the list and skips the loading presenter; null when no other is
    // there.
    for (auto p = window.presenters.rbegin(); p != window.presenters.rend(); ++p) {
        if (*p != g_systemUi.loadingPresenter.get()) return *p;
    }
    return nullptr;
}

bool GiveOwnClassName(const std::filesystem::path& gameFolder, const std::string& prefix) {
    namespace fs = std::filesystem;
    auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
    const fs::path config = fs::path(VEMRA_SOURCE_DIR) / "demo" / "config";
    std::ifstream in(config / "game.txt", std::ios::binary);
    std::string definition((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string name = "ClassName = \"VemraDemo\"";
    const size_t at = definition.find(name);
    if (at == std::string::npos) return false;
    // The tag follows the folder's path, so copies in different folders rarely share a class name;
    // a tag of 4821 after "config-menu" gives "config-menu4821".
    const size_t tag = std::hash<std::string>{}(gameFolder.string()) % 1000000;
    definition.replace(at, name.size(), "ClassName = \"" + prefix + std::to_string(tag) + "\"");
    const fs::path text = gameFolder.parent_path() / (gameFolder.filename().string() + "-definition.txt");
    {
        // The inner block closes the stream, so the whole text is on disk before the tool reads
        // it.
        std::ofstream out(text, std::ios::binary | std::ios::trunc);
        out << definition;
    }
    const std::string build = quoted(fs::path(VEMRA_BINARY_DIR) / "tools" / "vemra-gamedef") + " build -o " +
                              quoted(gameFolder / "Config.pac") + " " + quoted(text) + " " +
                              quoted(config / "tables.txt") + " --variant Night.dat " + quoted(config / "night.txt") +
                              " > /dev/null 2>&1";
    const bool built = std::system(build.c_str()) == 0;
    std::error_code error;
    fs::remove(text, error);
    return built;
}
