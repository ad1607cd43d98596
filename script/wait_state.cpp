// What ends each wait of the main script, and the quick skip that runs it
// ahead without showing anything.
#include <cstdint>

#include "app/main.h"
#include "app/settings_helpers.h"
#include "audio/bgm.h"
#include "audio/loop_voice.h"
#include "audio/se.h"
#include "audio/sound_handles.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/user_settings.h"
#include "scene/object_manager.h"
#include "scene/action_object.h"
#include "scene/radial_line_manager.h"
#include "scene/scene_handles.h"
#include "scene/speed_line_manager.h"
#include "scene/script_object_group.h"
#include "script/system_sound_wait.h"
#include "script/field_text.h"
#include "script/gallery_replay.h"
#include "script/game_state.h"
#include "script/script.h"
#include "script/stand_control.h"
#include "sysui/dialogs/message_box.h"
#include "sysui/system_ui.h"
#include "text/message_display.h"
#include "text/message_handles.h"

namespace {

bool LineWaitCutShort(const CMain& m) { return SkipLevel >= kMaxSkipLevel || m.DismissInput(true); }

// Whether the effect that an effect wait names has come to its end. Kinds
// without an end condition answer false and the script keeps waiting.
bool EffectAtEnd(const CMain& m, int32_t kind) {
    switch (static_cast<EffectWaitKind>(kind)) {
        case EffectWaitKind::Shake: return m.Shake.amplitude.IsEnd();
        case EffectWaitKind::RasterX: return m.ScreenRasterX.amplitude.IsEnd();
        case EffectWaitKind::RasterY: return m.ScreenRasterY.amplitude.IsEnd();
        case EffectWaitKind::WaveX: return m.ScreenWaveX.amplitude.IsEnd();
        case EffectWaitKind::WaveY: return m.ScreenWaveY.amplitude.IsEnd();
        case EffectWaitKind::NoiseX: return m.ScreenNoiseX.amplitude.IsEnd();
        case EffectWaitKind::NoiseY: return m.ScreenNoiseY.amplitude.IsEnd();
        case EffectWaitKind::Pinboke: return m.ScreenPinboke.strength.IsEnd();
        case EffectWaitKind::CameraZoom: return m.CameraZoom.IsEnd();
        case EffectWaitKind::CameraPosition: return m.CameraPosition[0].IsEnd();
        case EffectWaitKind::ScreenZoom: return m.ScreenZoom[0].IsEnd();
        case EffectWaitKind::Rotation: return m.ScreenRotate.IsEnd();
        case EffectWaitKind::Turn: return m.ScreenTurn[0].IsEnd();
        case EffectWaitKind::Trail: return m.ScreenTrail.opacity.IsEnd();
        case EffectWaitKind::Mosaic: return m.ScreenMosaic.IsEnd();
        case EffectWaitKind::Clip: return m.ScreenClip[0].IsEnd();
        case EffectWaitKind::BackColour: return m.BackColour[0].IsEnd();
        // A line overlay's wait lasts while its last start still ramps; an
        // overlay that has ended (or never began) has nothing to wait for.
        // The player cuts it short as the other effects, and the overlay
        // ramps on behind the script.
        case EffectWaitKind::SpeedLines: {
            const auto* lines = static_cast<const CSpeedLineManager*>(SpeedLineManagerHandle.Get());
            return !lines || lines->rate.IsEnd() || LineWaitCutShort(m);
        }
        case EffectWaitKind::RadialLines: {
            const auto* lines = static_cast<const CRadialLineManager*>(RadialLineManagerHandle.Get());
            return !lines || lines->rate.IsEnd() || LineWaitCutShort(m);
        }
        default: return false;
    }
}

// Whether the channel that an object wait names runs on script object o.
bool ObjectChannelRuns(CActionObject& o, int32_t kind) {
    switch (static_cast<ObjectWaitKind>(kind)) {
        case ObjectWaitKind::Action: return o.IsActionRunning();
        case ObjectWaitKind::Move: return o.IsMoveRunning();
        case ObjectWaitKind::MoveSpeed: return o.IsMoveSpeedRunning();
        case ObjectWaitKind::MoveVector: return o.IsMoveVectorRunning();
        case ObjectWaitKind::View: return o.IsViewRunning();
        case ObjectWaitKind::Zoom: return o.IsZoomRunning();
        case ObjectWaitKind::Rotate: return o.IsRotateRunning();
        case ObjectWaitKind::RotateSpeed: return o.IsRotateSpeedRunning();
        case ObjectWaitKind::Turn: return o.IsTurnRunning();
        case ObjectWaitKind::TurnSpeed: return o.IsTurnSpeedRunning();
        case ObjectWaitKind::Shake: return o.IsShakeRunning();
        case ObjectWaitKind::Raster: return o.IsRasterRunning();
        case ObjectWaitKind::Wave: return o.IsWaveRunning();
        case ObjectWaitKind::Noise: return o.IsNoiseRunning();
        case ObjectWaitKind::Pinboke: return o.IsPinbokeRunning();
        case ObjectWaitKind::Afterimage: return o.IsAfterimageRunning();
        case ObjectWaitKind::Fade: return o.IsFadeRunning();
        case ObjectWaitKind::Clip: return o.IsClipRunning();
        default: return false;
    }
}

// The object wait goes on while the named object (every object for a
// negative number) runs the channel; a missing object counts as idle.
bool ObjectWaitGoesOn(int32_t number, int32_t kind) {
    if (number >= kScriptObjectSlots) return false;
    const int32_t first = number < 0 ? 0 : number;
    const int32_t last = number < 0 ? kScriptObjectSlots - 1 : number;
    for (int32_t n = first; n <= last; ++n) {
        CObject* object = ScriptObjectHandles[n].Get();
        if (object && !object->IsDead() && ObjectChannelRuns(*static_cast<CActionObject*>(object), kind)) return true;
    }
    return false;
}

// The visual wait goes on while the shown picture runs the channel named.
bool VisualWaitGoesOn(int32_t kind) {
    auto* v = static_cast<CActionObject*>(VisualHandle.Get());
    if (!v || v->IsDead()) return false;
    switch (static_cast<VisualWaitKind>(kind)) {
        case VisualWaitKind::Any: return v->IsActionRunning();
        case VisualWaitKind::Zoom: return v->IsZoomRunning();
        case VisualWaitKind::Pinboke: return v->IsPinbokeRunning();
        case VisualWaitKind::Fade:
        case VisualWaitKind::Flash: return v->IsFadeRunning();
        default: return false;
    }
}

// The player's click closes the script's box once it has faded in. A box
// that is not there (a save made while one was open, loaded again) holds
// nothing up.
bool MessageBoxWaitEnds(const CMain& m) {
    CObject* box = g_systemUi.PromptBoxHandle.Get();
    if (!box) return true;
    if (box->state != 2 || !m.DismissInput(false)) return false;
    ClosePromptBox();
    return true;
}

// After a choice the player's auto or skip mode comes back unless the
// settings end it there.
void RestorePlayMode(CMain& m) {
    if (g_systemUi.AutoModeFlag && g_settings[SettingId::AutoEndsAfterChoice] == 0) {
        m.Mode = SystemMode::Auto;
    } else if (g_systemUi.SkipModeFlag && g_settings[SettingId::SkipEndsAfterChoice] == 0) {
        m.Mode = SystemMode::Skip;
    } else {
        m.Mode = SystemMode::Play;
        g_systemUi.AutoModeFlag = 0;
        g_systemUi.SkipModeFlag = 0;
    }
}

// Once the gallery has gone, the scene or event the player picked replays
// in its own script; a replay whose script does not load brings the gallery
// back rather than run on in the script that opened it.
bool GalleryWaitEnds() {
    if (g_systemUi.ExtraModeHandle) return false;
    const int32_t scene = g_systemUi.GalleryChosenScene, event = g_systemUi.GalleryChosenEvent;
    if (scene < 0 && event < 0) return true;
    if (StartGalleryReplay(scene >= 0, scene >= 0 ? scene : event)) return true;
    OpenGallery(scene >= 0 ? SystemMode::GalleryScene : SystemMode::GalleryEvent);
    return false;
}

}  // namespace

bool CMain::DismissInput(bool withWheel) const {
    const InputState& in = g_inputState;
    constexpr uint32_t kButtons01 = PadButtonBits::Button(0) | PadButtonBits::Button(1);
    if ((in.mouseLeft | in.mouseRight) & MouseButtonState::Pressed) return true;
    if (in.pad0Repeat & kButtons01) return true;
    return withWheel && in.wheel < 0;
}

void CMain::UpdateWaitState() {
    const WaitState read = Wait;
    bool end = false;
    switch (read) {
        case WaitState::Run: break;
        case WaitState::Click: end = !g_messageHandles.text; break;
        case WaitState::Effect:
            if (EffectWait == static_cast<int32_t>(EffectWaitKind::Transition)) {
                end = !TransitionHandle;
            } else if (EffectWait == static_cast<int32_t>(EffectWaitKind::Tone) ||
                       EffectWait == static_cast<int32_t>(EffectWaitKind::Scroll)) {
                // The script goes on only after the frame that shows the end
                // has been drawn.
                const CCounter& first = EffectWait == static_cast<int32_t>(EffectWaitKind::Tone) ? ScreenTone[0]
                                                                                                  : ScreenScroll[0];
                if (first.IsEnd()) {
                    RedrawDone = 0;
                    SetWait(WaitState::Redraw);
                }
            } else {
                end = EffectAtEnd(*this, EffectWait);
            }
            break;
        case WaitState::Object: end = !ObjectWaitGoesOn(WaitObjectNumber, ObjectWait); break;
        case WaitState::Visual: end = !VisualWaitGoesOn(VisualWait); break;
        case WaitState::Stand: end = !StandWaitGoesOn(WaitStandNumber, StandWait); break;
        // Kinds other than every channel and the fade test nothing.
        case WaitState::ObjectGroup:
            end = !((ObjectWait == static_cast<int32_t>(ObjectWaitKind::Action) ||
                     ObjectWait == static_cast<int32_t>(ObjectWaitKind::Fade)) &&
                    CScriptObjectGroup::AnyBusy(WaitObjectNumber));
            break;
        // A click while waiting for every effect (or loop voice) ends the
        // one-shots; the wait lasts while any carries its wait mark.
        case WaitState::SE:
            if (WaitSoundChannel < 0 && DismissInput(true)) KillOneShotSe();
            end = !IsSeWaiting();
            break;
        case WaitState::LoopVoice:
            if (WaitLoopVoiceChannel < 0 && DismissInput(true)) KillOneShotLoopVoice();
            end = !IsLoopVoiceWaiting();
            break;
        case WaitState::BGM: {
            const auto* bgm = static_cast<const CBGM*>(g_soundHandles.bgm.Get());
            if (WaitBGMMark <= 0) {
                end = !IsAnyBgm();
            } else {
                end = !bgm || bgm->stream.State() == CWaveStream::kStopped || bgm->GetPositionMs() >= WaitBGMMark;
            }
            break;
        }
        case WaitState::Movie:
            if (!g_soundHandles.movie) {
                end = true;
            } else if (DismissInput(false)) {
                g_soundHandles.movie.Get()->Kill();
            }
            break;
        case WaitState::Time: {
            --WaitFrames;
            const bool instant = SkipLevel >= kMaxSkipLevel;
            end = WaitFrames <= 0;
            if (EffectWait == 0) {
                end = end || DismissInput(true) || instant;
            } else if (EffectWait != 2) {
                end = end || instant;
            }
            break;
        }
        case WaitState::SelectMenu:
            if (!g_systemUi.SelectMenuManagerHandle) {
                for (auto& text : g_gameState.SelectTexts) text[0] = '\0';
                RestorePlayMode(*this);
                end = true;
            }
            break;
        case WaitState::SelectObject:
            if (!g_systemUi.SelectButtonManagerHandle) {
                RestorePlayMode(*this);
                end = true;
            }
            break;
        case WaitState::Redraw: end = RedrawDone != 0; break;
        case WaitState::MessageBox: end = MessageBoxWaitEnds(*this); break;
        // The system sound and voice waits last while their sound plays.
        case WaitState::ExtraMode: end = GalleryWaitEnds(); break;
        case WaitState::SystemSE:
        case WaitState::SystemVoice: end = !SystemSoundWaitGoesOn(read, WaitSoundChannel); break;
        default: break;  // the menus' and the message logic's waits end elsewhere
    }
    if (end) SetWait(WaitState::Run);
    if (end || read == WaitState::Run) RunMainScript();
}

void CMain::QuickSkip() {
    GameState& gs = g_gameState;
    StartLoadingThread();
    QuickSkipActive = 1;
    SetWait(WaitState::Run);
    int32_t budget = kScriptStepBudget;
    for (;;) {
        const CScript::RunResult r = MainScript ? MainScript->RunUntilCommand(budget) : CScript::RunResult::End;
        if (r == CScript::RunResult::End) SetWait(WaitState::Idle);
        if (g_pObjectManager) {
            g_pObjectManager->CommitNew();
            g_pObjectManager->DeleteKilled();
        }
        // A script that runs on and on without a wait stops the skip where
        // it is and plays on from there.
        if (Wait != WaitState::Run || !QuickSkipActive || r == CScript::RunResult::OutOfSteps) {
            gs.SavedWaitState = static_cast<int32_t>(Wait);
            break;
        }
        const int32_t block = MainScript->CurrentBlock();
        const auto& marks = MainScript->ReadMarks();
        const bool unread = block >= 0 && (static_cast<size_t>(block) >= marks.size() || marks[static_cast<size_t>(block)] == 0);
        if (g_settings[SettingId::QuickSkipStopsAtUnread] != 0 && !gs.AllLinesRead && unread) {
            CurrentSaveNumber = -99;
            if (!FieldText(gs.MessageText).empty()) {
                gs.SavedWaitState = static_cast<int32_t>(WaitState::Click);
            } else {
                gs.SavedWaitState = static_cast<int32_t>(WaitState::Effect);
                EffectWait = static_cast<int32_t>(EffectWaitKind::Transition);
            }
            break;
        }
    }
    QuickSkipActive = 0;
    if (MainScript) MainScript->SaveRegisters(gs.ScriptPosition);
}
