// The scripts' game variables and the player's persistent flags.
#include <vector>

#include "core/player_settings.h"
#include "core/user_vectors.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "script/replay_log.h"
#include "sysui/overlays/player_data_notice.h"

namespace {

using S = ScriptCommand;

// An index outside 0 to kGameVariableCount - 1 drops the write without an error, and GetVariable
// reads 0 for it.
int32_t SetVariable(const CommandCall& c) {
    if (c.a[0] >= 0 && c.a[0] < kGameVariableCount) g_gameState.GameVariables[c.a[0]] = c.a[1];
    return 0;
}

int32_t GetVariable(const CommandCall& c) {
    if (c.a[0] < 0 || c.a[0] >= kGameVariableCount) return 0;
    return g_gameState.GameVariables[c.a[0]];
}

// The arrays are sized from the definition tables; an index outside one
// names no flag, so it sets nothing and reads 0.
int32_t* FlagEntry(std::vector<int32_t>& flags, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= flags.size()) return nullptr;
    // The pointer leads into the vector itself and is good only until that vector is resized, so
    // callers use it at once and do not keep it.
    return &flags[static_cast<size_t>(index)];
}

// A change only; with write-now the player's settings file takes it at
// once, else the next settings write carries it.
template <std::vector<int32_t> UserVectors::*Flags>
int32_t SetFlag(const CommandCall& c) {
    int32_t* entry = FlagEntry(g_userVectors.*Flags, c.a[0]);
    // Setting the value already held ends here, so StoreConfigDat is not run for it even when a2
    // asks for a write.
    if (!entry || *entry == c.a[1]) return 0;
    *entry = c.a[1];
    if (c.a[2] != 0) StoreConfigDat();
    return 0;
}

template <std::vector<int32_t> UserVectors::*Flags>
int32_t GetFlag(const CommandCall& c) {
    const int32_t* entry = FlagEntry(g_userVectors.*Flags, c.a[0]);
    // The 0 for a missing entry passes through LogReplayValue too, so each call handles one value
    // whatever the index.
    return LogReplayValue(entry ? *entry : 0);
}

template <int32_t TextColor::*Component>
int32_t GetTextColor(const CommandCall& c) {
    const auto& groups = g_userVectors.TextColorGroups;
    int32_t value = 0;
    // The stored component is scaled by 16, so a red of 15 reads as 240. A group outside the table
    // leaves 0, which a script cannot tell from a component of 0.
    if (c.a[0] >= 0 && static_cast<size_t>(c.a[0]) < groups.size()) value = groups[static_cast<size_t>(c.a[0])].*Component * 16;
    return LogReplayValue(value);
}

}  // namespace

// The set and get commands of a flag array must name the same member. All these members share one
// type, so a mixed-up pair would still compile and the script would read back another array's
// flags.
void RegisterVariableCommands(CommandTable& t) {
    Register(t, S::SetVariable, &SetVariable);
    Register(t, S::GetVariable, &GetVariable);
    Register(t, S::SetSystemFlag, &SetFlag<&UserVectors::SystemFlags>);
    Register(t, S::GetSystemFlag, &GetFlag<&UserVectors::SystemFlags>);
    Register(t, S::SetCGFlag, &SetFlag<&UserVectors::CGSeen>);
    Register(t, S::GetCGFlag, &GetFlag<&UserVectors::CGSeen>);
    Register(t, S::SetBGMFlag, &SetFlag<&UserVectors::BGMHeard>);
    Register(t, S::GetBGMFlag, &GetFlag<&UserVectors::BGMHeard>);
    Register(t, S::SetSceneFlag, &SetFlag<&UserVectors::SceneSeen>);
    Register(t, S::GetSceneFlag, &GetFlag<&UserVectors::SceneSeen>);
    Register(t, S::SetEventFlag, &SetFlag<&UserVectors::EventSeen>);
    Register(t, S::GetEventFlag, &GetFlag<&UserVectors::EventSeen>);
    Register(t, S::GetTextColorR, &GetTextColor<&TextColor::red>);
    Register(t, S::GetTextColorG, &GetTextColor<&TextColor::green>);
    Register(t, S::GetTextColorB, &GetTextColor<&TextColor::blue>);
}
