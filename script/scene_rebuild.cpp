// The scene made again from the game state after a load, a rewind or a quick
// skip: the script's place, the screen-wide parameters, the sounds, the
// picture, the objects, the wait, the screen fade, the message, the open
// choice and the line overlays, in the order in which each part finds what
// it builds on.
#include <string>

#include "app/main.h"
#include "audio/bgm.h"
#include "audio/loop_voice.h"
#include "audio/se.h"
#include "audio/sound_handles.h"
#include "core/game_definition.h"
#include "core/script_units.h"
#include "scene/buffer_object.h"
#include "scene/object_attr.h"
#include "scene/object_manager.h"
#include "scene/radial_line_manager.h"
#include "scene/scene_handles.h"
#include "scene/script_object.h"
#include "scene/speed_line_manager.h"
#include "scene/visual.h"
#include "script/call_object.h"
#include "script/field_text.h"
#include "script/game_state.h"
#include "script/object_group_rebuild.h"
#include "script/scene_rebuild.h"
#include "script/script.h"
#include "script/stand_control.h"
#include "sysui/system_ui.h"
#include "text/message_display.h"
#include "text/text_kind.h"

namespace {

// Hundredths of a second of the fades that bring sounds and the screen back.
constexpr int32_t kRebuildFadeTime = 50;
// Frames over which the overlay objects and the line effects fade back in.
constexpr int32_t kFadeBackFrames = 30;
// Objects on these layers are drawn over the screen fade, so they fade in
// themselves.
constexpr int32_t kOverFadeLayers = ObjectAttr::NoCapture | ObjectAttr::Overlay | ObjectAttr::System;

CObject* Add(CObject* object) {
    if (!g_pObjectManager) {
        delete object;
        return nullptr;
    }
    return g_pObjectManager->Add(object);
}

void RestoreSounds(const GameState& gs) {
    const BgmState& music = gs.BgmState;
    if (music.Number >= 0) {
        PlayBGMFaded(music.Number, kRebuildFadeTime, music.Volume, 0, music.Pan, music.Frequency, 0);
        if (auto* bgm = static_cast<CBGM*>(g_soundHandles.bgm.Get())) bgm->SetLoopPoints(music.LoopStart, music.LoopEnd);
    } else {
        StopBGM();
    }
    for (int32_t n = 0; n < kSeChannelCount; ++n) {
        const SeChannelState& r = gs.SeChannels[n];
        if (r.Name[0] == '\0') continue;
        g_soundHandles.se[n] = Add(new CSE(n, FieldText(r.Name), kRebuildFadeTime, r.Volume, 0, r.Pan, r.Frequency,
                                           false, r.Once != 0));
    }
    for (int32_t n = 0; n < kLoopVoiceChannelCount; ++n) {
        const LoopVoiceChannelState& r = gs.LoopVoiceChannels[n];
        if (r.Name[0] == '\0') continue;
        g_soundHandles.loopVoice[n] =
            Add(new CLoopVoice(n, FieldText(r.Name), kRebuildFadeTime, r.Volume, 0, r.Pan, r.Frequency));
    }
}

void RestorePicture(CMain& m, const VisualState& r) {
    if (r.PictureIndex < 0) return;
    m.ShowVisual(r.PictureIndex, r.ColourEffect, r.EffectValues[0], r.EffectValues[1], r.EffectValues[2]);
    auto* visual = static_cast<CVisual*>(VisualHandle.Get());
    if (!visual || visual->IsDead()) return;
    // Mode 0 is the plain picture as it is made.
    if (r.BlendMode != 0) visual->StartFade(0, 0, r.BlendMode, r.BlendLevel);
    visual->StartZoom(0, 0, r.ZoomX, r.ZoomY);
    visual->zoomCentreX = ResolveCentre(r.ZoomCentreX, visual->GetWidth());
    visual->zoomCentreY = ResolveCentre(r.ZoomCentreY, visual->GetHeight());
    visual->StartPinboke(0, 0, r.PinbokePattern, r.PinbokeStrength, r.PinbokeSpread, r.PinbokeRings);
}

void RestoreScriptObjects(const GameState& gs) {
    for (int32_t n = 0; n < kScriptObjectCount; ++n) {
        const ScriptObjectRecord& r = gs.ScriptObjects[n];
        if (r.Attribute == kFreeRecord) continue;
        CScriptObject* o = RebuildScriptObject(n);
        if (o && (r.Attribute & kOverFadeLayers) != 0) {
            o->SetAlpha(0);
            o->StartFade(kFadeBackFrames, 0, r.FadeMode, r.FadeAlpha);
        }
    }
}

void RestoreCallObjects(bool keepScript) {
    if (!keepScript) {
        for (int32_t n = 0; n < kCallObjectCount; ++n) RebuildCallObject(n);
        return;
    }
    // After a quick skip the call objects lived on without running; they
    // catch up at once.
    constexpr int32_t kCatchUpSteps = 256;
    for (CObjectHandle& h : CallObjectHandles) {
        auto* o = static_cast<CCallObject*>(h.Get());
        for (int32_t i = 0; o && !o->IsDead() && i < kCatchUpSteps; ++i) o->Update();
    }
}

void RestoreBuffers(const GameState& gs) {
    for (int32_t n = 0; n < kBufferCount; ++n) {
        const BufferRecord& r = gs.Buffers[n];
        if (r.BufferKind < 0) continue;
        BufferHandles[n] = Add(new CBufferObject(r.Number, r.BufferKind, std::string(FieldText(r.Name))));
    }
}

// A wait from the block as the main script resumes it: a system menu is not
// open after a load, and a value that is no single wait (a damaged block)
// would hold the script for ever, so both run on.
WaitState ResumedWait(int32_t saved) {
    const auto bits = static_cast<uint32_t>(saved);
    const bool single = bits != 0 && (bits & (bits - 1)) == 0 &&
                        bits <= static_cast<uint32_t>(WaitState::SystemVoice);
    if (!single || saved == static_cast<int32_t>(WaitState::SystemMenu)) return WaitState::Run;
    return static_cast<WaitState>(saved);
}

void StartScreenFade(CMain& m, const GameState& gs) {
    TransitionKind kind = TransitionKind::FadeInBlack;
    // A screen hidden behind a shown picture stays hidden in its colour.
    if (gs.VisualState.PictureIndex >= 0 && gs.ScreenHidden != 0) {
        kind = gs.ScreenHiddenColour == 0 ? TransitionKind::FadeOutBlack : TransitionKind::FadeOutWhite;
    }
    m.StartFade(kind, kRebuildFadeTime, 0, 100, 100, g_gameDef.ScreenWidth / 2, g_gameDef.ScreenHeight / 2, 0);
}

void RestoreMessage(const CMain& m, const GameState& gs) {
    if (gs.MessageWindowKind >= 0) OpenMessageWindow(gs.MessageWindowKind);
    if (gs.MessageText[0] != '\0' || m.Wait == WaitState::Click) {
        ShowMessage(TextKind::MessageRebuilt, gs.SpeakerCharacter, gs.SpeakerPicture, FieldText(gs.SpeakerName),
                    FieldText(gs.MessageText));
    }
}

// The play stopped at a choice: the same choice waits for the player again.
void RestoreChoice(const CMain& m) {
    if (m.Wait == WaitState::SelectMenu) {
        OpenChoiceMenu();
    } else if (m.Wait == WaitState::SelectObject) {
        OpenObjectChoice();
    }
}

// The lines start invisible with every recorded parameter and fade to the
// recorded alpha or brightness.
void RestoreLines(const GameState& gs) {
    const SpeedLineState& s = gs.SpeedLineState;
    if (s.Rate > 0 && s.Width > 0 && s.Height > 0 && s.Alpha > 0) {
        if (!SpeedLineManagerHandle) SpeedLineManagerHandle = Add(new CSpeedLineManager());
        if (auto* lines = static_cast<CSpeedLineManager*>(SpeedLineManagerHandle.Get())) {
            lines->SetParameters(s.Rate, 0, 0, s.Colour, s.Angle, s.Speed, s.Width, s.Height, 0);
            lines->SetParameters(s.Rate, 0, kFadeBackFrames, s.Colour, s.Angle, s.Speed, s.Width, s.Height, s.Alpha);
        }
    }
    const RadialLineState& r = gs.RadialLineState;
    if (r.Rate > 0 && r.Width > 0 && r.Height > 0 && r.Brightness > 0) {
        if (!RadialLineManagerHandle) RadialLineManagerHandle = Add(new CRadialLineManager());
        if (auto* lines = static_cast<CRadialLineManager*>(RadialLineManagerHandle.Get())) {
            lines->SetParameters(r.Rate, 0, 0, r.CentreX, r.CentreY, r.Distance, r.Width, r.Height, 0, r.Lifetime,
                                 r.Colour);
            lines->SetParameters(r.Rate, 0, kFadeBackFrames, r.CentreX, r.CentreY, r.Distance, r.Width, r.Height,
                                 r.Brightness, r.Lifetime, r.Colour);
        }
    }
}

}  // namespace

void RebuildCallObject(int32_t n) {
    if (n < 0 || n >= kCallObjectCount) return;
    const CallObjectRecord& r = g_gameState.CallObjects[n];
    if (r.UpdateBank == kFreeRecord) return;
    // No init bank runs: the recorded registers are those the object had
    // after its last run.
    constexpr int32_t kNoBank = -1;
    const int32_t noArguments[8] = {99999, 99999, 99999, 99999, 99999, 99999, 99999, 99999};
    auto* o = new CCallObject(n, FieldText(r.Script), r.UpdateBank, kNoBank, r.EndBank, noArguments);
    o->Script().RestoreRegisters(r.Registers);
    CallObjectHandles[n] = Add(o);
}

// The steps stand in a fixed order. Besides what a step needs of the ones
// before it, the order is the order in which the objects enter the manager,
// which is their update order and, at equal priorities, their drawing
// order: moving a step changes the frames of a load.
void CMain::RebuildScene(int32_t flag) {
    const bool keepScript = flag != 0;
    GameState& gs = g_gameState;

    // The script at its place (after a quick skip it is there already). It
    // makes no object, so it can come first.
    if (!keepScript && MainScript) {
        const std::string script(FieldText(gs.CurrentScriptName));
        if (LoadScriptFile(script, gs.CurrentBank) && gs.CurrentBlock >= 0) MainScript->GotoBlock(gs.CurrentBlock);
        MainScript->RestoreRegisters(gs.ScriptPosition);
    }
    // What the clear left behind goes before anything is made: a killed out
    // transition sets the screen fill when it is deleted, and the fill is
    // taken from the block next.
    if (g_pObjectManager) {
        g_pObjectManager->CommitNew();
        g_pObjectManager->DeleteKilled();
    }
    // The screen fill, before the picture: a snapshot shown as the picture
    // clears it, as in the play.
    ScreenFilled = gs.ScreenHidden;
    ScreenFillColour = gs.ScreenHiddenColour;
    // Every screen-wide parameter at its target, before the picture: the
    // picture's start keeps the view it finds for the cross transitions,
    // which must be the recorded one.
    RestoreScreenEffects(gs.ScreenEffectState);
    // Music, sound effects and loop voices, fading in over the time of the
    // screen's fade; they need nothing of the scene.
    RestoreSounds(gs);
    // The event picture.
    RestorePicture(*this, gs.VisualState);
    // The recorded view again, after the picture: its start has applied the
    // game's view presets, and the recorded view wins. Nothing has moved
    // since the first time, so the other parameters get the same values.
    RestoreScreenEffects(gs.ScreenEffectState);
    // The stands, after the picture: their pictures take the tint of its
    // entry when they are made.
    RebuildStands();
    // The script objects; those on the layers above the screen fade start
    // unseen and fade in by themselves.
    RestoreScriptObjects(gs);
    // The object groups, whose children follow the script objects.
    RebuildObjectGroups();
    // The call objects, once everything their scripts drive is back: after
    // a quick skip the live ones run their catch-up updates at once.
    RestoreCallObjects(keepScript);
    // The buffers; nothing here reads them.
    RestoreBuffers(gs);
    // The wait, before the message, which reads it: a click wait shows the
    // page even without its text.
    SetWait(ResumedWait(gs.SavedWaitState));
    // The screen fade, once the scene is complete: its start captures the
    // screen it fades in.
    StartScreenFade(*this, gs);
    // The message window and the page, drawn over the fade.
    RestoreMessage(*this, gs);
    // The open choice, after the message: the menu stands in the room
    // above the message window and measures it, and the object choice
    // finds its buttons among the script objects made above.
    RestoreChoice(*this);
    // The line overlays last; they fade themselves in over the screen fade.
    RestoreLines(gs);
}
