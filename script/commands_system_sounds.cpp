/*
 * Plays, stops and waits for the system sound effects and the system voice on behalf of scripts.
 * The wait commands only set a wait state and return; SystemSoundWaitGoesOn then answers whether
 * the sound of such a wait is still playing. Effects and voice are shared globals, so the answer
 * follows whatever they hold at the moment it is asked.
 */
#include "script/system_sound_wait.h"

#include "audio/system_sounds.h"
#include "core/user_settings.h"
#include "script/command_table.h"
#include "script/main_wait.h"

namespace {

// Null stands for both an index out of range and an empty slot, so callers need one test. The
// pointer is borrowed; g_systemSE keeps its own hold on the wave.
CWave* SystemSE(int32_t index) {
    if (index < 0 || index >= kSystemSECount) return nullptr;
    return g_systemSE[static_cast<size_t>(index)].get();
}

int32_t SystemSEPlay(const CommandCall& call) {
    if (QuickSkipActive) return 0;
    PlaySystemSE(call.a[0]);
    return 0;
}

int32_t SystemSEStop(const CommandCall& call) {
    if (QuickSkipActive) return 0;
    // A negative number stops every loaded effect, so -1 goes through the whole array.
    if (call.a[0] < 0) {
        for (const SharedWave& se : g_systemSE) {
            if (se) se->Stop();
        }
    } else if (CWave* se = SystemSE(call.a[0])) {
        se->Stop();
    }
    return 0;
}

int32_t WaitSystemSE(const CommandCall& call) {
    if (QuickSkipActive) return 0;
    SetMainWait(WaitState::SystemSE, {.number = call.a[0]});
    return 0;
}

int32_t SystemVoicePlay(const CommandCall& call) {
    PlaySystemVoice(call.a[0], call.a[1]);
    return 0;
}

int32_t SystemVoiceStop(const CommandCall&) {
    if (QuickSkipActive) return 0;
    if (g_systemVoice) g_systemVoice->Stop();
    return 0;
}

int32_t WaitSystemVoice(const CommandCall&) {
    if (QuickSkipActive) return 0;
    SetMainWait(WaitState::SystemVoice);
    return 0;
}

int32_t GetSystemVoiceSet(const CommandCall&) { return g_settings[SettingId::SystemVoiceChar]; }

}  // namespace

void RegisterSystemSoundCommands(CommandTable& table) {
    auto put = [&table](ScriptCommand id, CommandBody body) { table[static_cast<size_t>(id)] = body; };
    put(ScriptCommand::SystemSEPlay, &SystemSEPlay);
    put(ScriptCommand::SystemSEStop, &SystemSEStop);
    put(ScriptCommand::WaitSystemSE, &WaitSystemSE);
    put(ScriptCommand::SystemVoicePlay, &SystemVoicePlay);
    put(ScriptCommand::SystemVoiceStop, &SystemVoiceStop);
    put(ScriptCommand::WaitSystemVoice, &WaitSystemVoice);
    put(ScriptCommand::GetSystemVoiceSet, &GetSystemVoiceSet);
}

bool SystemSoundWaitGoesOn(WaitState wait, int32_t channel) {
    if (wait == WaitState::SystemVoice) return g_systemVoice && g_systemVoice->IsPlaying();
    if (wait != WaitState::SystemSE) return false;
    // An index past the end or an empty slot counts as finished, so the wait cannot hang on it. A
    // negative channel goes on while at least one effect plays.
    if (channel >= 0) {
        const CWave* se = SystemSE(channel);
        return se && se->IsPlaying();
    }
    for (const SharedWave& se : g_systemSE) {
        if (se && se->IsPlaying()) return true;
    }
    return false;
}
