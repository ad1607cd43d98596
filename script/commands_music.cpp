// Music and voice commands.
#include <algorithm>
#include <cstdint>

#include "app/main.h"
#include "audio/bgm.h"
#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "core/definition_tables.h"
#include "core/player_settings.h"
#include "core/user_vectors.h"
#include "scene/object_manager.h"
#include "script/command_table.h"
#include "script/game_state.h"
#include "script/main_wait.h"
#include "script/sound_command_helpers.h"
#include "sysui/overlays/player_data_notice.h"
#include "sysui/system_ui.h"
#include "text/message_handles.h"

namespace {

using S = ScriptCommand;

// The mark of the voice wait in hundredths of a second; 0 waits for the end.

bool IsBgmNumber(int32_t n) { return n >= 0 && static_cast<size_t>(n) < BGMTable.size(); }

// Null once no music object is alive, so callers test it. The cast is unchecked: the bgm handle
// must hold nothing but a CBGM.
CBGM* CurrentBgm() { return static_cast<CBGM*>(g_soundHandles.bgm.Get()); }

// Calls StoreConfigDat only the first time a track is marked, so playing it again writes nothing.
// A number beyond the end of the list is ignored.
void MarkHeard(int32_t n) {
    std::vector<int32_t>& heard = g_userVectors.BGMHeard;
    if (static_cast<size_t>(n) >= heard.size() || heard[static_cast<size_t>(n)] != 0) return;
    heard[static_cast<size_t>(n)] = 1;
    StoreConfigDat();
}

// Music that plays once is not restored by a load.
void RecordPlay(int32_t n, int32_t volume, int32_t frequency) {
    // The caller must have checked n with IsBgmNumber, since the table is indexed directly.
    BgmState& r = g_gameState.BgmState;
    if (BGMTable[static_cast<size_t>(n)].loopStart >= 0) {
        r.Number = n;
        r.Volume = volume;
        r.Frequency = frequency;
        // The loop points set by BGMLoop belonged to the track before and must not carry over to
        // this one.
        r.LoopStart = r.LoopEnd = 0;
    } else {
        // With -1 recorded, GetBGM reports no music for such a track, and BeginPlay does not
        // refuse to start it again.
        r.Number = -1;
        r.Volume = 0;
    }
}

// The steps that both play commands share; false when nothing more is done.
bool BeginPlay(int32_t n, int32_t volume, int32_t frequency) {
    if (!IsBgmNumber(n)) return false;
    const BgmState& r = g_gameState.BgmState;
    // Has to come before RecordPlay, which overwrites the record r refers to. If track 3 is
    // recorded at volume 80, playing 3 again at 50 does nothing and it stays at 80; only a
    // recorded volume of 0 lets it start anew.
    if (n == r.Number && r.Volume != 0) return false;
    RecordPlay(n, volume, frequency);
    MarkHeard(n);
    // A skip has now recorded the track and marked it heard; only the sound is left out.
    if (QuickSkipActive) return false;
    // Relative marks in WaitBGM add to this value, so they count from zero for the new music.
    if (g_pMain) g_pMain->WaitBGMMark = 0;
    return true;
}

int32_t BGMPlay(const CommandCall& c) {
    if (BeginPlay(c.a[0], c.a[1], c.a[3])) PlayBGM(c.a[0], c.a[1], c.a[2], c.a[3], c.a[4]);
    return 0;
}

int32_t BGMFadePlay(const CommandCall& c) {
    if (BeginPlay(c.a[0], c.a[2], c.a[5])) PlayBGMFaded(c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6]);
    return 0;
}

// Makes BeginPlay accept any valid track next, the one just stopped included.
void RecordStopped() {
    g_gameState.BgmState.Number = -1;
    g_gameState.BgmState.Volume = 0;
}

int32_t BGMFadeOut(const CommandCall& c) {
    // The music counts as stopped from the start of the fade, so a state saved during it holds no
    // track.
    RecordStopped();
    if (QuickSkipActive) return 0;
    FadeOutBGM(c.a[0]);
    // The mark -1 waits for the end of the music, as in WaitBGM.
    if (c.a[1] != 0) SetMainWait(WaitState::BGM, {.number = -1});
    return 0;
}

// The volume, pan and frequency ramps: a1 is recorded and ramped to over a0.
template <int32_t BgmState::*Field, void (CSoundObject::*Ramp)(int32_t, int32_t)>
int32_t RampBgm(const CommandCall& c) {
    // The target is recorded at once, not the moving value, so a state saved halfway through a
    // ramp holds where it was going.
    g_gameState.BgmState.*Field = c.a[1];
    if (CBGM* bgm = QuickSkipActive ? nullptr : CurrentBgm()) (bgm->*Ramp)(c.a[0], c.a[1]);
    return 0;
}

int32_t BGMChange(const CommandCall& c) {
    if (!IsBgmNumber(c.a[0])) return 0;
    // Only the number changes; the recorded volume, frequency and loop points stay as they were
    // for the track before.
    g_gameState.BgmState.Number = c.a[0];
    MarkHeard(c.a[0]);
    if (CBGM* bgm = QuickSkipActive ? nullptr : CurrentBgm()) {
        bgm->CrossFadeTo(c.a[0], c.a[1]);
        ShowBGMName(c.a[0]);
    }
    return 0;
}

// Must follow the play command, because RecordPlay resets both points to 0.
int32_t BGMLoop(const CommandCall& c) {
    g_gameState.BgmState.LoopStart = c.a[0];
    g_gameState.BgmState.LoopEnd = c.a[1];
    if (CBGM* bgm = QuickSkipActive ? nullptr : CurrentBgm()) bgm->SetLoopPoints(c.a[0], c.a[1]);
    return 0;
}

int32_t BGMStop(const CommandCall&) {
    RecordStopped();
    if (!QuickSkipActive) StopBGM();
    return 0;
}

int32_t BGMRestart(const CommandCall&) {
    if (CBGM* bgm = QuickSkipActive ? nullptr : CurrentBgm()) bgm->stream.Replay();
    return 0;
}

// With an earlier mark of 200, a0 = 300 gives 300, or 500 if a1 is set; with an earlier mark of -1
// the relative result is 299. An a0 of 0 or less waits for the end. The sum is made in 64 bits so
// that it cannot overflow before it is clamped.
int32_t WaitBGM(const CommandCall& c) {
    if (QuickSkipActive || !g_pMain) return 0;
    int64_t mark = -1;
    // A relative mark adds to the one before as it stands, -1 (the end of
    // the music) included.
    if (c.a[0] > 0) mark = int64_t{c.a[0]} + (c.a[1] != 0 ? g_pMain->WaitBGMMark : 0);
    const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(mark, INT32_MIN, INT32_MAX));
    g_pMain->SetWait(WaitState::BGM, {.number = clamped});
    return 0;
}

// Answers from the record, not the playing object, so the result is the same in a quick skip.
int32_t GetBGM(const CommandCall&) { return g_gameState.BgmState.Number; }

CVoice* CurrentVoice() { return static_cast<CVoice*>(g_soundHandles.voice.Get()); }

void FadeOutCurrentVoice() {
    // 20 hundredths: 12 frames.
    if (CVoice* voice = CurrentVoice()) voice->FadeOut(20);
    // Let go at once although the old voice is still fading: a new voice can take the handle, and
    // WaitVoice finds nothing to wait for.
    g_soundHandles.voice.Reset();
}

int32_t VoicePlay(const CommandCall& c) {
    // Tested before the fade, so a line that will not be heard does not cut off the voice now
    // playing.
    if (QuickSkipActive || IsCharacterMuted(c.a[0]) || SkipSilencesVoices()) return 0;
    FadeOutCurrentVoice();
    if (!g_pObjectManager) return 0;
    g_soundHandles.voice = g_pObjectManager->Add(new CVoice(c.s[1], c.a[0], g_gameState.VoiceVolume, 0, 100));
    return 0;
}

int32_t VoiceStop(const CommandCall&) {
    if (!QuickSkipActive) FadeOutCurrentVoice();
    return 0;
}

int32_t SetVoiceVolume(const CommandCall& c) {
    // Read when VoicePlay makes the next voice; one already playing keeps its volume.
    g_gameState.VoiceVolume = c.a[0];
    return 0;
}

int32_t WaitVoice(const CommandCall& c) {
    if (QuickSkipActive || !CurrentVoice()) return 0;
    // The message logic ends the wait once the voice passes the mark (or
    // ends), as it does for the mark of a page.
    if (g_pMain) {
        g_pMain->VoiceWaitMark = c.a[0];
        // Must be saved before SetMainWait below replaces the current wait.
        g_pMain->VoiceWaitSaved = g_pMain->Wait;
    }
    SetMainWait(WaitState::Voice);
    return 0;
}

}  // namespace

// The volume, pan and speed commands are three instances of RampBgm, each pairing a record field
// with the ramp that moves the same property; a mismatched pair would still compile.
void RegisterMusicCommands(CommandTable& t) {
    Register(t, S::BGMPlay, &BGMPlay);
    Register(t, S::BGMFadePlay, &BGMFadePlay);
    Register(t, S::BGMFadeOut, &BGMFadeOut);
    Register(t, S::BGMFade, &RampBgm<&BgmState::Volume, &CSoundObject::FadeVolume>);
    Register(t, S::BGMChange, &BGMChange);
    Register(t, S::BGMLoop, &BGMLoop);
    Register(t, S::BGMPan, &RampBgm<&BgmState::Pan, &CSoundObject::FadePan>);
    Register(t, S::BGMSpeed, &RampBgm<&BgmState::Frequency, &CSoundObject::FadeFrequency>);
    Register(t, S::BGMStop, &BGMStop);
    Register(t, S::BGMRestart, &BGMRestart);
    Register(t, S::WaitBGM, &WaitBGM);
    Register(t, S::GetBGM, &GetBGM);
    Register(t, S::VoicePlay, &VoicePlay);
    Register(t, S::VoiceStop, &VoiceStop);
    Register(t, S::SetVoiceVolume, &SetVoiceVolume);
    Register(t, S::WaitVoice, &WaitVoice);
}

