#include "app/program_entry.h"

#include "app/app.h"
#include "app/main.h"
#include "core/game_definition.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"

namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxIcon;
using platform::MessageBoxResult;

MessageBoxResult AskWithoutOwner(std::string_view utf8Text, std::string_view caption, MessageBoxButtons buttons) {
    return platform::GetMessageBoxes().Show(platform::Utf8ToCp932(utf8Text), caption, buttons,
                                            MessageBoxIcon::None, false);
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

std::string SettingsToolLockName() { return "Vemra " + g_gameDef.ClassName + " ConfigLauncher"; }

std::string GameLockName() { return "Vemra " + g_gameDef.ClassName; }

int RunProgramEntry(const std::string& commandLine, CApp& app) {
    if (!LoadGameDefinition("System.dat")) {
        AskWithoutOwner("設定ファイルの読み込みに失敗しました。", "", MessageBoxButtons::Ok);
        return kExitNotStarted;
    }
    // Both switches match only the whole command line.
    if (commandLine == "-b") return RunSettingsSetUp();
    if (commandLine == "-c") {
        const MessageBoxResult answer =
            AskWithoutOwner("インストール中にゲームの環境設定が可能です\nコンフィグメニューを開きますか？",
                            g_gameDef.Title, MessageBoxButtons::YesNo);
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
            locks.Release(toolLock);
            break;
        case platform::InstanceLockResult::Failed:
            break;
    }
    // Held until the process ends.
    if (locks.Create(GameLockName()) == platform::InstanceLockResult::AlreadyExists) {
        AskWithoutOwner("多重起動はできません。", g_gameDef.Title, MessageBoxButtons::Ok);
        return kExitNotStarted;
    }

    g_pCommandLine = commandLine.c_str();
    const bool started = app.Init();
    if (started) app.Run();
    app.Exit();
    return started ? kExitPlayed : kExitNotStarted;
}
