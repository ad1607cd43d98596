// The scene taken down before a load, a rewind, a jump to the next choice,
// the return to the title or the gallery, and by the reset-scene command:
// windows close, objects go, sounds and lines fade out under a fade to
// black. Freeing the records as well leaves nothing for a rebuild to bring
// back; keeping them lets a quick skip go on from them.
#include <algorithm>
#include <cstring>
#include <utility>

#include "app/main.h"
#include "audio/bgm.h"
#include "audio/loop_voice.h"
#include "audio/se.h"
#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/time_word.h"
#include "core/user_settings.h"
#include "scene/radial_line_manager.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"
#include "scene/speed_line_manager.h"
#include "script/call_object.h"
#include "script/game_state.h"
#include "script/object_image_copies.h"
#include "sysui/system_ui.h"
#include "text/message_display.h"
#include "text/message_handles.h"

namespace {

void KillHandle(CObjectHandle& h) {
    if (CObject* o = h.Get()) o->Kill();
    h.Reset();
}

void CloseHandle(CObjectHandle& h) {
    if (CObject* o = h.Get()) o->Close();
    h.Reset();
}

template <class Record, size_t N>
void FreeRecords(Record (&records)[N], int32_t Record::*id) {
    for (Record& r : records) {
        std::memset(&r, 0, sizeof r);
        r.*id = kFreeRecord;
    }
}

// The script time of the sound fades: the screen fade's time at the
// player's transition speed, never shorter than one frame.
int32_t SoundFadeTime(int32_t fadeTime) {
    int32_t t = fadeTime;
    if (!g_gameState.FixedEffectSpeed) {
        const int32_t speed = std::clamp(g_settings[SettingId::TransitionSpeed], 0, 32);
        t = static_cast<int32_t>(int64_t{32 - speed} * fadeTime / 16);
    }
    return ScriptFrames(t) >= 1 ? t : 1;
}

void CloseWindows(bool clearRecords) {
    CloseMessageWindow();
    ClearMessageText();
    if (clearRecords) g_gameState.MessageText[0] = '\0';
    CloseNameWindow();
    CloseNameText();
    CloseFace();
    CloseHandle(g_messageHandles.voiceGauge);
    CloseHandle(g_messageHandles.autoGauge);
}

void FadeOutSounds(int32_t time, bool clearRecords) {
    GameState& gs = g_gameState;
    FadeOutBGM(time);
    StopAllSe(time);
    StopAllLoopVoices(time);
    if (!clearRecords) return;
    gs.BgmState.Number = kFreeRecord;
    gs.BgmState.Volume = 0;
    for (SeChannelState& r : gs.SeChannels) r.Name[0] = '\0';
    for (LoopVoiceChannelState& r : gs.LoopVoiceChannels) r.Name[0] = '\0';
}

void KillObjects(bool clearRecords) {
    GameState& gs = g_gameState;
    KillHandle(VisualHandle);
    for (CObjectHandle& h : StandHandles) KillHandle(h);
    if (clearRecords) {
        gs.ScreenHidden = 0;
        gs.VisualState.PictureIndex = kFreeRecord;
        FreeRecords(gs.Stands, &StandRecord::Image);
        FreeRecords(gs.ScriptObjects, &ScriptObjectRecord::Attribute);
        FreeRecords(gs.Buffers, &BufferRecord::BufferKind);
        // Killing all script objects also empties the pixel copies.
        CScriptObject::KillAll();
    } else {
        // The copy objects' pixels stay with their records for the rebuild.
        auto kept = std::move(ObjectImageCopies);
        CScriptObject::KillAll();
        ObjectImageCopies = std::move(kept);
    }
    for (CObjectHandle& h : ScriptObjectHandles) h.Reset();
    for (CObjectHandle& h : BufferHandles) KillHandle(h);
}

void FadeOutLines(int32_t time, bool clearRecords) {
    const int32_t frames = std::max(ScriptFrames(time), 1);
    if (auto* lines = static_cast<CSpeedLineManager*>(SpeedLineManagerHandle.Get())) lines->FadeOut(frames);
    if (auto* lines = static_cast<CRadialLineManager*>(RadialLineManagerHandle.Get())) lines->FadeOut(frames);
    SpeedLineManagerHandle.Reset();
    RadialLineManagerHandle.Reset();
    if (clearRecords) {
        g_gameState.SpeedLineState.Rate = 0;
        g_gameState.RadialLineState.Rate = 0;
    }
}

}  // namespace

// The steps stand in a fixed order: what must not go on under the fade
// goes before it starts, and what the fade shows going goes after, so that
// its capture still holds it.
void CMain::ClearScene(int32_t fadeTime, int32_t flag) {
    const bool clearRecords = flag != 0;
    GameState& gs = g_gameState;
    // The music title banner, the information line and the focus first:
    // they belong to the play that ends.
    CloseBGMName();
    CloseInfoMessage();
    ClearFocus();
    // The message, name and face windows: drawn over the fade, never in its
    // capture, they close by themselves. The confirmation window closes here
    // with the system interface.
    CloseWindows(clearRecords);
    // The object groups and call objects, before the fade, whose start
    // deletes what is killed: nothing spawns or runs under the fade, and a
    // group's children are not in its capture.
    for (CObjectHandle& h : ObjectGroupHandles) KillHandle(h);
    for (CObjectHandle& h : CallObjectHandles) KillHandle(h);
    if (clearRecords) {
        FreeRecords(gs.ObjectGroups, &ObjectGroupRecord::Attribute);
        FreeRecords(gs.CallObjects, &CallObjectRecord::UpdateBank);
    }
    // The fade to black, while the picture, the stands and the objects still
    // stand: its capture holds them, so the play fades out rather than
    // vanishing.
    StartFade(TransitionKind::FadeOutBlack, fadeTime, 0, 100, 100, g_gameDef.ScreenWidth / 2,
              g_gameDef.ScreenHeight / 2, 0);
    // The sounds fade out beside it, over its time at the player's
    // transition speed, which the voice and the lines below take too.
    const int32_t soundTime = SoundFadeTime(fadeTime);
    FadeOutSounds(soundTime, clearRecords);
    // The picture, the stands, the script objects and the buffers, now that
    // the fade has captured them.
    KillObjects(clearRecords);
    // The choices, with the objects they stand over.
    KillHandle(g_systemUi.SelectButtonManagerHandle);
    KillHandle(g_systemUi.SelectMenuManagerHandle);
    if (clearRecords) {
        for (auto& text : gs.SelectTexts) std::memset(text, 0, sizeof text);
    }
    // The voice, over the sounds' time but never longer than a fifth of a
    // second.
    constexpr int32_t kVoiceFadeTime = 20;
    if (auto* voice = static_cast<CVoice*>(g_soundHandles.voice.Get())) voice->FadeOut(std::min(soundTime, kVoiceFadeTime));
    g_soundHandles.voice.Reset();
    // The line overlays last: drawn over the fade, they fade out by
    // themselves over the sounds' time.
    FadeOutLines(soundTime, clearRecords);
}
