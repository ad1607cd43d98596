#include "audio/movie.h"
#include "audio/sound_handles.h"
#include "core/user_settings.h"
#include "scene/object_manager.h"
#include "script/command_table.h"
#include "script/main_wait.h"
#include "script/wait_state.h"

namespace {

// The setting value that turns movies off.
constexpr int32_t kNoMovies = 2;

int32_t PlayMovie(const CommandCall& call) {
    if (QuickSkipActive || g_userSettings.MoviePlayerMCI == kNoMovies || !g_pObjectManager) return 0;
    // A movie that cannot play kills itself at once; the wait then ends at
    // its first test because the handle is empty.
    g_soundHandles.movie = g_pObjectManager->Add(new CMovie(call.s[0], call.a[1], call.a[2]));
    SetMainWait(WaitState::Movie);
    return 0;
}

}  // namespace

void RegisterMovieCommands(CommandTable& table) { Register(table, ScriptCommand::PlayMovie, &PlayMovie); }
