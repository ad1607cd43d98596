/*
 * Streams the background music and keeps one piece as the current one through the BGM handle.
 * Starting a piece first kills and deletes the current one, then adds the new object to the object
 * manager; each frame its Update steps the ramps and the ducking. The registry holds every piece
 * that loaded, so it also knows those that fade out after the handle has let go of them.
 */
#include "audio/bgm.h"

#include <algorithm>
#include <limits>

#include "app/skip_level.h"
#include "audio/sound_handles.h"
#include "core/definition_tables.h"
#include "core/paths.h"
#include "core/time_word.h"
#include "core/user_settings.h"
#include "platform/sound_buffer.h"
#include "scene/object_manager.h"
#include "sysui/system_ui.h"

namespace {

using BgmRegistry = SoundRegistry<CBGM>;

// The range check for every table lookup here; callers treat null as no such piece.
const BGMDef* Definition(int32_t number) {
    if (number < 0 || static_cast<size_t>(number) >= BGMTable.size()) return nullptr;
    return &BGMTable[static_cast<size_t>(number)];
}

}  // namespace

CBGM::CBGM(int32_t number, int32_t fadeTime, int32_t volume, int32_t startVolume, int32_t pan, int32_t frequency,
           int32_t startMs)
    : CSoundObject(SettingId::BGMVolume) {
    SetNumber(number);
    // Ducking runs in 32 steps from 256 down to 128, half the level.
    duck_.Init(32, 256, 128);
    const BGMDef* def = Definition(number);
    if (!def || (!stream.Load(ChangeExtension(def->fileName, "ogg")) &&
                 !stream.Load(ChangeExtension(def->fileName, "wav")))) {
        // Returns before the registry is joined, so a piece that failed to load does not count in
        // IsAnyBgm.
        Kill();
        return;
    }
    const platform::SoundBuffer* buffer = stream.Buffer();
    baseFrequency_ = buffer ? static_cast<int32_t>(buffer->GetFrequency()) : 0;
    // At the highest skip level the fade is left out, as with a fade time of 0.
    const bool instant = fadeTime == 0 || SkipLevel == kMaxSkipLevel;
    volume_.Init(instant ? 0 : ScriptFrames(fadeTime), startVolume, volume);
    StartLevels(pan, frequency);
    // A start before the piece is its start.
    const uint32_t startSample = static_cast<uint32_t>(stream.SampleRate() / 100) *
                                 (static_cast<uint32_t>(std::max(startMs, 0)) / 10);
    // A negative loop start in the table marks a piece that plays once.
    if (def->loopStart < 0) {
        stream.PlayOnce(startSample);
    } else {
        stream.PlayLoop(startSample, def->loopStart);
    }
    BgmRegistry::Members().insert(this);
}

CBGM::~CBGM() { BgmRegistry::Members().erase(this); }

int32_t CBGM::ScaleVolume(int32_t value) const {
    const BGMDef* def = Definition(number);
    if (!def) return value;
    // The table's volume is a percentage: 256 at 80 percent gives 204, rounded down. The product
    // is taken in 64 bits before it is clamped.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} * def->volume / 100, 0, 256));
}

int32_t CBGM::TableLoopStart() const {
    const BGMDef* def = Definition(number);
    return def ? def->loopStart : 0;
}

void CBGM::Update() {
    StepCounters();
    // Next moves toward the ducked level and Prev back, so a voice that starts or ends midway
    // turns the ramp round without a jump.
    if (g_soundHandles.voice && g_settings[SettingId::BGMDucking] != 0) {
        duck_.Next();
    } else {
        duck_.Prev();
    }
    ApplyAndEndFadeOut();
}

void CBGM::SetLoopPoints(int32_t start, int32_t end) {
    if (start < end && stream.SetLoopPoints(start, end)) return;
    // Reached for an empty or reversed region and for one the stream refused. Bytes divided by the
    // block size give the end in samples; the max avoids a division by zero.
    stream.SetLoopPoints(TableLoopStart(), stream.TotalBytes() / std::max(stream.BlockAlign(), 1));
}

void CBGM::CrossFadeTo(int32_t number, int32_t time) {
    const BGMDef* next = Definition(number);
    if (!next || next->loopStart != TableLoopStart()) return;
    // From here on the volume scale and the loop start come from the new piece's table entry.
    SetNumber(number);
    // The time is in hundredths of a second: 150 becomes 1500 ms. A negative time becomes 0.
    const auto ms = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{time} * 10, 0, std::numeric_limits<int32_t>::max()));
    if (!stream.CrossFadeToEntry(ChangeExtension(next->fileName, "ogg"), ms)) {
        stream.CrossFadeToEntry(ChangeExtension(next->fileName, "wav"), ms);
    }
}

bool IsAnyBgm() { return !BgmRegistry::Members().empty(); }

void StopBGM() {
    CObject* current = g_soundHandles.bgm.Get();
    if (!current) return;
    current->Kill();
    // Kill only marks the object; deleting it now ends its stream before the caller goes on.
    if (g_pObjectManager) g_pObjectManager->DeleteKilled();
}

void PlayBGMFaded(int32_t number, int32_t fadeTime, int32_t volume, int32_t startVolume, int32_t pan,
                  int32_t frequency, int32_t startMs) {
    // The old stream stops before the new one starts.
    StopBGM();
    if (!g_pObjectManager) return;
    g_soundHandles.bgm =
        g_pObjectManager->Add(new CBGM(number, fadeTime, volume, startVolume, pan, frequency, startMs));
    ShowBGMName(number);
}

void PlayBGM(int32_t number, int32_t volume, int32_t pan, int32_t frequency, int32_t startMs) {
    PlayBGMFaded(number, 0, volume, 0, pan, frequency, startMs);
}

void FadeOutBGM(int32_t time) {
    if (auto* bgm = static_cast<CBGM*>(g_soundHandles.bgm.Get())) bgm->FadeOut(time);
    // With the handle cleared, a later StopBGM or PlayBGM does not cut the fading piece short.
    g_soundHandles.bgm.Reset();
}

void ResumeBGM() {
    if (auto* bgm = static_cast<CBGM*>(g_soundHandles.bgm.Get())) bgm->stream.Resume();
}
