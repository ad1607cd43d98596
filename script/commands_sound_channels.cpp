// The channel commands of sound effects and loop voices: the two kinds keep
// the same records and take the same ramps, so one set of bodies serves both.
#include <cstdint>
#include <string>

#include "app/main.h"
#include "audio/loop_voice.h"
#include "audio/se.h"
#include "audio/sound_handles.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "scene/object_manager.h"
#include "script/command_table.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/main_wait.h"
#include "script/sound_command_helpers.h"

namespace {

using S = ScriptCommand;

// The two kind structs are compile-time tables for the channel templates below: each names its
// record type, its record and handle arrays, its wait state and the free functions that act on its
// own sounds. A shared body reaches a sound only through K, so both structs must offer the same
// member names, and each Record needs Name, Volume, Pan and Frequency.
struct SeKind {
    using Record = SeChannelState;
    static constexpr WaitState kWait = WaitState::SE;
    static Record* Records() { return g_gameState.SeChannels; }
    static CObjectHandle* Handles() { return g_soundHandles.se; }
    static void MarkWait(int32_t n) { SetSeWait(n); }
    static void KillOneShots() { KillOneShotSe(); }
};

struct LoopVoiceKind {
    using Record = LoopVoiceChannelState;
    static constexpr WaitState kWait = WaitState::LoopVoice;
    static Record* Records() { return g_gameState.LoopVoiceChannels; }
    static CObjectHandle* Handles() { return g_soundHandles.loopVoice; }
    static void MarkWait(int32_t n) { SetLoopVoiceWait(n); }
    static void KillOneShots() { KillOneShotLoopVoice(); }
};

// One bound serves both kinds. The shared bodies check a channel against it before indexing either
// kind's arrays, so the assert must hold for those checks to be valid.
constexpr int32_t kChannels = kSeChannelCount;
static_assert(kSeChannelCount == kLoopVoiceChannelCount);

bool IsChannel(int32_t n) { return n >= 0 && n < kChannels; }

// The index is not checked here, so callers pass a valid channel. The cast is unchecked too and
// relies on Place having put a CSoundObject behind the handle; an empty handle gives null.
template <class K>
CSoundObject* Live(int32_t n) {
    return static_cast<CSoundObject*>(K::Handles()[n].Get());
}

template <class K>
void KillChannel(int32_t n) {
    if (CObject* o = K::Handles()[n].Get()) o->Kill();
}

template <class K>
void Record(int32_t n, const std::string& name, int32_t volume, int32_t frequency) {
    typename K::Record& r = K::Records()[n];
    // A name longer than the field is cut there.
    SetFieldText(r.Name, name);
    r.Volume = volume;
    r.Frequency = frequency;
    // Tested at compile time: a record type without a Once field compiles without this line. Where
    // the field exists, recording a looping sound clears it.
    if constexpr (requires { r.Once; }) r.Once = 0;
}

// Takes ownership of the object and drops whatever the handle held without killing it, so a caller
// replacing a sound runs KillChannel first.
template <class K>
void Place(int32_t n, CSoundObject* object) {
    // With no manager to take it, the object is deleted and the comma expression yields null,
    // leaving an empty handle instead of a dangling one.
    K::Handles()[n] = g_pObjectManager ? g_pObjectManager->Add(object) : (delete object, nullptr);
}

// Fades out channel n, or every channel when n is negative; one-shots stay.
template <class K>
int32_t FadeOut(const CommandCall& c) {
    const int32_t n = c.a[0];
    if (n >= kChannels) return 0;
    // With n = 3 the loop runs for 3 alone; with n = -1 it runs from 0 to kChannels - 1. The names
    // go before the quick skip check, because Exist and a later load read the record even when no
    // sound was touched.
    for (int32_t i = n < 0 ? 0 : n; i < (n < 0 ? kChannels : n + 1); ++i) K::Records()[i].Name[0] = '\0';
    if (QuickSkipActive) return 0;
    for (int32_t i = n < 0 ? 0 : n; i < (n < 0 ? kChannels : n + 1); ++i) {
        if (CSoundObject* o = Live<K>(i)) o->FadeOut(c.a[1], c.a[2] != 0);
        // The handle is let go while the sound still fades, so the next play on this channel
        // neither finds nor kills the fading one.
        K::Handles()[i].Reset();
    }
    if (c.a[2] != 0) SetMainWait(K::kWait, {.number = n});
    return 0;
}

// The field and the ramp are template arguments, so one body serves volume, pan and frequency. The
// record takes the end value at once: arguments 500 and 40 for volume store 40 and call
// FadeVolume(500, 40), and a save made halfway through holds 40. A quick skip updates the record
// only.
template <class K, int32_t K::Record::*Field, void (CSoundObject::*Ramp)(int32_t, int32_t)>
int32_t RampChannel(const CommandCall& c) {
    if (!IsChannel(c.a[0])) return 0;
    K::Records()[c.a[0]].*Field = c.a[2];
    if (CSoundObject* o = QuickSkipActive ? nullptr : Live<K>(c.a[0])) (o->*Ramp)(c.a[1], c.a[2]);
    return 0;
}

// A negative number means something else here than in FadeOut: it kills the one-shots and leaves
// every channel and record alone.
template <class K>
int32_t Stop(const CommandCall& c) {
    const int32_t n = c.a[0];
    if (n >= kChannels) return 0;
    if (n >= 0) K::Records()[n].Name[0] = '\0';
    if (QuickSkipActive) return 0;
    if (n < 0) {
        K::KillOneShots();
    } else {
        KillChannel<K>(n);
    }
    return 0;
}

template <class K>
int32_t Wait(const CommandCall& c) {
    // Only the upper bound is checked, because a negative number is valid here and is passed on
    // unchanged to both the mark and the wait.
    const int32_t n = c.a[0];
    if (QuickSkipActive || n >= kChannels || !g_pMain) return 0;
    if (g_pObjectManager) g_pObjectManager->CommitNew();
    K::MarkWait(n);
    SetMainWait(K::kWait, {.number = n});
    return 0;
}

// Answers from the record, not from the live sound, so the result also holds during a quick skip.
// A sound played once on an otherwise empty channel counts as absent.
template <class K>
int32_t Exist(const CommandCall& c) {
    return IsChannel(c.a[0]) && K::Records()[c.a[0]].Name[0] != '\0' ? 1 : 0;
}

int32_t SEPlay(const CommandCall& c) {
    if (QuickSkipActive || SkipLevel != 0 || !g_pObjectManager) return 0;
    const bool wait = c.a[4] != 0;
    // Channel -1 marks a one-shot: it gets no record and no handle, so a load has nothing to
    // restore and skipping can drop it entirely. The volume is passed twice, as target and as
    // start, with a fade time of 0.
    const CObject* played = g_pObjectManager->Add(new CSE(-1, c.s[0], 0, c.a[1], c.a[1], c.a[2], c.a[3], wait, true));
    if (played && wait) SetMainWait(WaitState::SE, {.number = -1});
    return 0;
}

// A channel played once replaces the live sound but keeps the looping
// sound's record, which a load restores.
void PlaySe(const CommandCall& c, int32_t fadeTime, int32_t volume, int32_t startVolume, int32_t pan,
            int32_t frequency, int32_t once) {
    const int32_t n = c.a[0];
    if (!IsChannel(n)) return;
    if (once == 0) Record<SeKind>(n, c.s[1], volume, frequency);
    if (QuickSkipActive) return;
    // The old sound must be killed before Place overwrites its handle, or it would play on with no
    // channel leading to it.
    KillChannel<SeKind>(n);
    Place<SeKind>(n, new CSE(n, c.s[1], fadeTime, volume, startVolume, pan, frequency, false, once != 0));
}

int32_t SELoopPlay(const CommandCall& c) {
    PlaySe(c, 0, c.a[2], c.a[2], c.a[3], c.a[4], c.a[5]);
    return 0;
}

int32_t SEFadePlay(const CommandCall& c) {
    PlaySe(c, c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7]);
    return 0;
}

void PlayLoopVoice(const CommandCall& c, int32_t fadeTime, int32_t volume, int32_t startVolume, int32_t pan,
                   int32_t frequency) {
    const int32_t n = c.a[0];
    // The channel names the character whose voice silences it.
    if (!IsChannel(n) || static_cast<size_t>(n) >= CharacterTable.size() || IsCharacterMuted(n)) return;
    // A muted character returns before this point, so both the record and any live sound of the
    // channel stay as they were.
    Record<LoopVoiceKind>(n, c.s[1], volume, frequency);
    if (QuickSkipActive) return;
    KillChannel<LoopVoiceKind>(n);
    Place<LoopVoiceKind>(n, new CLoopVoice(n, c.s[1], fadeTime, volume, startVolume, pan, frequency));
}

int32_t LoopVoicePlay(const CommandCall& c) {
    PlayLoopVoice(c, 0, c.a[2], c.a[2], c.a[3], c.a[4]);
    return 0;
}

int32_t LoopVoiceFadePlay(const CommandCall& c) {
    PlayLoopVoice(c, c.a[2], c.a[3], c.a[4], c.a[5], c.a[6]);
    return 0;
}

// The seven command ids share one type, so two swapped arguments still compile and bind the wrong
// body; keep the order of the parameters.
template <class K>
void RegisterKind(CommandTable& t, S fadeOut, S fade, S pan, S speed, S stop, S wait, S exist) {
    using R = typename K::Record;
    Register(t, fadeOut, &FadeOut<K>);
    Register(t, fade, &RampChannel<K, &R::Volume, &CSoundObject::FadeVolume>);
    Register(t, pan, &RampChannel<K, &R::Pan, &CSoundObject::FadePan>);
    Register(t, speed, &RampChannel<K, &R::Frequency, &CSoundObject::FadeFrequency>);
    Register(t, stop, &Stop<K>);
    Register(t, wait, &Wait<K>);
    Register(t, exist, &Exist<K>);
}

}  // namespace

// Only a switch that exists and is 0 mutes. With switches {1, 1, 0}, a voiceSwitch of 2 mutes,
// while -1 or 3 does not; an unknown character is not muted either.
bool IsCharacterMuted(int32_t character) {
    if (character < 0 || static_cast<size_t>(character) >= CharacterTable.size()) return false;
    const int32_t sw = CharacterTable[static_cast<size_t>(character)].voiceSwitch;
    const std::vector<int32_t>& switches = g_userVectors.VoiceSwitch;
    return sw >= 0 && static_cast<size_t>(sw) < switches.size() && switches[static_cast<size_t>(sw)] == 0;
}

// The setting alone is not enough: RestartAtScriptEnd must be 0, and either a skip level or a long
// press must be active. Without a main object only the skip level counts.
bool SkipSilencesVoices() {
    return g_gameDef.RestartAtScriptEnd == 0 && g_settings[SettingId::NoVoiceWhileSkipping] != 0 &&
           (SkipLevel != 0 || (g_pMain && g_pMain->LongPress != 0));
}

void RegisterSoundChannelCommands(CommandTable& t) {
    Register(t, S::SEPlay, &SEPlay);
    Register(t, S::SELoopPlay, &SELoopPlay);
    Register(t, S::SEFadePlay, &SEFadePlay);
    RegisterKind<SeKind>(t, S::SEFadeOut, S::SEFade, S::SEPan, S::SESpeed, S::SEStop, S::WaitSE, S::ExistSE);
    Register(t, S::LoopVoicePlay, &LoopVoicePlay);
    Register(t, S::LoopVoiceFadePlay, &LoopVoiceFadePlay);
    RegisterKind<LoopVoiceKind>(t, S::LoopVoiceFadeOut, S::LoopVoiceFade, S::LoopVoicePan, S::LoopVoiceSpeed,
                                S::LoopVoiceStop, S::WaitLoopVoice, S::ExistLoopVoice);
}
