// The whole start-up read of the game definition from a "Config.pac": the
// record, the extra archives it names, every table, the player's vectors, the
// system buttons and the derived picture groups.
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/system_button_table.h"
#include "core/user_vectors.h"
#include "fuzz_support.h"
#include "platform/folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool inFolder = platform::SetCurrentFolder(ScratchFolder::Get().EnginePath());
    if (!inFolder) return 0;
    ScratchFolder::Get().Write("Config.pac", Bytes(data, size));
    // Every run starts as the program does, from empty globals.
    g_gameDef = GameDefinition{};
    g_userVectors = UserVectors{};
    LoadGameDefinition("System.dat");
    return 0;
}
