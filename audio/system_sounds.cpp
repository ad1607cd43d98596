/*
 * Plays the system's own sounds straight on waves, without script sound objects or ramps. Each
 * call reads the volume setting afresh, so a changed setting counts from the next sound. The
 * effects come from a preloaded array, while a voice is loaded on demand and held in one global.
 */
#include "audio/system_sounds.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/definition_tables.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"

namespace {

// The random choice among the unlocked voices uses the runtime library's
// generator, seeded at start-up, not the game's own.
int32_t PickUnlockedVoiceCharacter() {
    std::vector<int32_t> candidates;
    const std::vector<int32_t>& flags = g_userVectors.SystemFlags;
    for (const SystemVoiceDef& row : SystemVoiceTable) {
        if (row.voiceChar < 0) continue;
        // A negative flag number means always available; one past the end of the stored flags
        // counts as locked.
        const bool unlocked = row.unlockFlag < 0 ||
                              (static_cast<size_t>(row.unlockFlag) < flags.size() && flags[row.unlockFlag] != 0);
        if (unlocked) candidates.push_back(row.voiceChar);
    }
    // Without a candidate the remainder below would divide by zero; -1 makes the caller play
    // nothing.
    if (candidates.empty()) return -1;
    return candidates[static_cast<size_t>(std::rand()) % candidates.size()];
}

}  // namespace

int32_t SoundVolume(int32_t settingId) {
    // Setting 16 gives 128, and 40 gives 320.
    const int64_t volume = int64_t{g_settings[settingId]} * 256 / 32;
    return static_cast<int32_t>(std::clamp<int64_t>(volume, INT32_MIN, INT32_MAX));
}

void PlaySystemSE(int32_t index) {
    if (index < 0 || index >= kSystemSECount) return;
    const SharedWave& se = g_systemSE[static_cast<size_t>(index)];
    if (!se) return;
    se->SetVolume(SoundVolume(SettingId::SystemSEVolume));
    se->PlayOnce();
}

void PlaySystemVoice(int32_t number, int32_t character) {
    if (character < 0) character = g_settings[SettingId::SystemVoiceChar];
    // Tested after the setting is read, so a -2 passed in is first replaced by the player's
    // choice.
    if (character == -2) character = PickUnlockedVoiceCharacter();
    if (character < 0) return;
    char name[64];
    std::snprintf(name, sizeof name, "SystemVoice%02d%02d.ogg", static_cast<int>(character),
                  static_cast<int>(number + 1));
    // Character 3 with number 0 asks for SystemVoice0301.ogg. The global keeps the wave alive
    // after this function returns and lets go of the previous voice.
    g_systemVoice = LoadWave(name, 10);
    if (!g_systemVoice) {
        std::snprintf(name, sizeof name, "SystemVoice%02d%02d.wav", static_cast<int>(character),
                      static_cast<int>(number + 1));
        g_systemVoice = LoadWave(name, 10);
    }
    if (!g_systemVoice) return;
    g_systemVoice->SetVolume(SoundVolume(SettingId::SystemVoiceVolume));
    g_systemVoice->PlayOnce();
}
