// Loading a save slot into the running play.
#include <string>

#include "app/main.h"
#include "app/settings_helpers.h"
#include "core/file.h"
#include "script/field_text.h"
#include "script/object_image_copies.h"
#include "script/rewind_history.h"
#include "script/save_file.h"
#include "sysui/overlays/player_data_notice.h"
#include "sysui/system_ui.h"

bool CMain::LoadSave(int32_t saveNumber, bool fromNewestSnapshot) {
    if (fromNewestSnapshot) return RestoreNewestSnapshot();
    StartLoadingThread();
    // The whole file is read and checked before anything of the play
    // changes, so that a damaged or foreign save leaves the game as it was.
    SaveFile save;
    {
        CFile file;
        const std::string path = SaveFilePath(saveNumber);
        if (path.empty() || !file.Open(path, FileMode::Read)) return false;
        if (!ReadSaveFile(file, save, PlayerSaveFileLimits())) {
            TellPlayerData(PlayerDataNotice::SaveDamaged, saveNumber);
            return false;
        }
    }

    Reset();
    // The records go back into the backlog while the reset block's cancel
    // label is off, so they keep their jump targets.
    ClearBacklog();
    for (const BacklogEntry& e : save.backlog) {
        AddBacklogEntry(FieldText(e.text), e.character, e.picture, e.snapshotId, e.commandCounter);
    }
    g_gameState = *save.state;
    ObjectImageCopies = std::move(save.imageCopies);
    // The game-definition set the save was made in.
    LoadSystem(FieldText(g_gameState.SystemDataName));
    ReplaceHistory(std::move(save.snapshots));
    RebuildScene(0);
    return true;
}
