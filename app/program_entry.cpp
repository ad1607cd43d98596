/*
 * Takes the process from its command line to an exit code. The game definition is loaded first,
 * because the lock names and most box captions are built from it. The two switches come next, then
 * the instance locks, and only then does the application object run. A missing definition or a
 * lock held elsewhere shows a box and ends with kExitNotStarted before app.Init is reached.
 */
#include "app/program_entry.h"

#include <cstdio>
#include <vector>

#include "app/app.h"
#include "app/main.h"
#include "core/game_definition.h"
#include "core/pack.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/host_path.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxIcon;
using platform::MessageBoxResult;

// Only the text is converted from UTF-8; the caption is passed on as it stands, so it must already
// be in the box's encoding.
MessageBoxResult AskWithoutOwner(std::string_view utf8Text, std::string_view caption, MessageBoxButtons buttons) {
    return platform::GetMessageBoxes().Show(platform::Utf8ToCp932(utf8Text), caption, buttons,
                                            MessageBoxIcon::None, false);
}

constexpr const char* kNoDefinitionText = "設定ファイルの読み込みに失敗しました。";

// Why the game's definition could not be read, for the log beside the box,
// which says no more than that: which folder or file, and what it lacks.
std::string DescribeMissingDefinition() {
    // The checks go from the outside in: folder, archive, entry. Each one relies on the one before
    // having passed.
    const std::string folder = platform::GetCurrentFolder();
    if (!platform::EntryExists("Config.pac")) {
        std::vector<platform::FolderEntry> entries;
        // A folder that cannot be listed counts as not empty, so the log then says only that it
        // holds no Config.pac.
        const bool empty = platform::ListFolder(folder, entries) && entries.empty();
        return "the game folder " + platform::ToShownPath(folder) + (empty ? " is empty" : " holds no Config.pac") +
               "; a game's definition is its Config.pac";
    }
    const std::string file = platform::ToShownPath("Config.pac");
    CPack index;
    if (!index.AddArchive("Config.pac")) return file + " is damaged: it is not an archive this program can read";
    if (!index.Find("System.dat")) return file + " holds no System.dat, the game's definition";
    // Reached by elimination: the archive opens and has the entry, yet loading failed. The tables
    // are not tested here.
    return file + ": its system button or configuration label table does not match the definition";
}

// The settings-only set-up run of an installer: user folder and settings
// file, then the settings are written again by the shutdown. No window, no
// lock.
int RunSettingsSetUp() {
    g_pMain = new CMain();
    const bool ok = g_pMain->Init(true);
    delete g_pMain;
    g_pMain = nullptr;
    return ok ? kExitPlayed : kExitNotStarted;
}

}  // namespace

// Needs the loaded definition. A ClassName of "Foo" gives "Vemra Foo ConfigLauncher" here and
// "Vemra Foo" for the game, so the two locks never collide.
std::string SettingsToolLockName() { return "Vemra " + g_gameDef.ClassName + " ConfigLauncher"; }

std::string GameLockName() { return "Vemra " + g_gameDef.ClassName; }

int RefuseGameFolder(std::string_view folder) {
    platform::EntryInfo info;
    // `info` is read only after the query succeeded. A folder that exists leaves only the last
    // reason.
    const char* why = !platform::GetEntryInfo(folder, info) ? "does not exist"
                      : !info.folder                         ? "is not a folder"
                                                             : "cannot be opened";
    std::fprintf(stderr, "[start] the game folder %s %s\n", platform::ToShownPath(folder).c_str(), why);
    std::fflush(stderr);
    AskWithoutOwner(kNoDefinitionText, "", MessageBoxButtons::Ok);
    return kExitNotStarted;
}

int RunProgramEntry(const std::string& commandLine, CApp& app) {
    if (!LoadGameDefinition("System.dat")) {
        std::fprintf(stderr, "[start] %s\n", DescribeMissingDefinition().c_str());
        std::fflush(stderr);
        AskWithoutOwner(kNoDefinitionText, "", MessageBoxButtons::Ok);
        return kExitNotStarted;
    }
    ResetSystemButtonRegistry();
    // Both switches match only the whole command line.
    if (commandLine == "-b") return RunSettingsSetUp();
    if (commandLine == "-c") {
        const MessageBoxResult answer =
            AskWithoutOwner("インストール中にゲームの環境設定が可能です\nコンフィグメニューを開きますか？",
                            g_gameDef.Title, MessageBoxButtons::YesNo);
        // Declining is a normal outcome, so the caller gets the success code.
        if (answer != MessageBoxResult::Yes) return kExitPlayed;
        g_settingsOnlyStart = 1;
    }

    platform::InstanceLocks& locks = platform::GetInstanceLocks();
    // The settings tool holds its lock while it runs; the probe lets go at
    // once.
    const std::string toolLock = SettingsToolLockName();
    switch (locks.Create(toolLock)) {
        case platform::InstanceLockResult::AlreadyExists:
            AskWithoutOwner("起動設定ツールが起動中です。", g_gameDef.Title, MessageBoxButtons::Ok);
            return kExitNotStarted;
        case platform::InstanceLockResult::Created:
            // Released so that the game does not itself hold the tool's lock while it runs.
            locks.Release(toolLock);
            break;
        // A failed attempt does not show that the tool is running, so the start goes on.
        case platform::InstanceLockResult::Failed:
            break;
    }
    // Held until the process ends.
    if (locks.Create(GameLockName()) == platform::InstanceLockResult::AlreadyExists) {
        AskWithoutOwner("多重起動はできません。", g_gameDef.Title, MessageBoxButtons::Ok);
        return kExitNotStarted;
    }

    // Borrows the string's buffer, and is set before Init so that start-up code can already read
    // it.
    g_pCommandLine = commandLine.c_str();
    const bool started = app.Init();
    if (started) app.Run();
    // Exit also runs after a failed Init, so it has to cope with a partly started application.
    app.Exit();
    return started ? kExitPlayed : kExitNotStarted;
}
