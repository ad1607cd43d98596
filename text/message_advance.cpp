// The message logic of each frame: where the click belongs, the long press,
// the lines under the text, the auto-mode delay, skip pacing, voice waits and
// the advance of the page.
#include <algorithm>
#include <cstdint>

#include "app/main.h"
#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "core/game_definition.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "scene/object_manager.h"
#include "script/game_state.h"
#include "script/wait_state.h"
#include "sysui/overlays/mascot.h"
#include "sysui/overlays/time_gauge.h"
#include "sysui/system_mode.h"
#include "text/message_display.h"
#include "text/message_line.h"
#include "text/string_object.h"

namespace {

constexpr uint8_t kDown = MouseButtonState::Pressed | MouseButtonState::Held;

CString* PageText() { return static_cast<CString*>(g_messageHandles.text.Get()); }
CVoice* CurrentVoice() { return static_cast<CVoice*>(g_soundHandles.voice.Get()); }

// A click on a mascot standing on the window, or while one is dragged, is
// the mascot's.
bool ClickBelongsToMascot() {
    const CObject* window = g_messageHandles.window.Get();
    // With the alternate frame setting on, a window whose number is not 0 leaves its clicks to the
    // message.
    if (!window || (window->number != 0 && g_settings[SettingId::AltWindowFrame] != 0)) return false;
    for (int32_t i = 0; i < CMascot::SlotCount(); ++i) {
        CMascot* m = CMascot::InSlot(i);
        if (m && (m->IsDragging() || m->HitTest(g_inputState.mouseX, g_inputState.mouseY))) return true;
    }
    return false;
}

CTimeGauge* AutoGauge() { return static_cast<CTimeGauge*>(g_messageHandles.autoGauge.Get()); }

bool PointerInsideScreen() {
    const InputState& in = g_inputState;
    return in.mouseX >= 0 && in.mouseY >= 0 && in.mouseX < g_gameDef.ScreenWidth && in.mouseY < g_gameDef.ScreenHeight;
}

void PlaceMessageLines(CMain& m) {
    CString* text = PageText();
    const CObject* window = g_messageHandles.window.Get();
    while (text && window && window->state == 2 && m.MessageLineCount < MessageHandles::kLineCount &&
           text->GetShownLine() >= m.MessageLineCount) {
        const int32_t y = text->GetLineBottom(m.MessageLineCount);
        if (y >= 0) {
            g_messageHandles.lines[m.MessageLineCount] =
                g_pObjectManager ? g_pObjectManager->Add(new CMessageLine(y + 2)) : nullptr;
        }
        // Counted even when the line has no bottom or no object was made; otherwise the loop would
        // never end.
        ++m.MessageLineCount;
    }
}

// The page goes on: typing completes, the text continues, or the page ends
// and the script runs on.
void AdvancePage(CMain& m) {
    m.AutoWaitFrames = 0;
    CString* text = PageText();
    if (!text) {
        m.SetWait(WaitState::Run);
        return;
    }
    // When Continue returns false the wait stays as it is, and a later advance tries again.
    if (!text->Continue()) return;
    if (kPageEndWaits.Has(m.Wait)) {
        GameState& gs = g_gameState;
        if (gs.SavePointRequest != 0) {
            // Recorded before MessageText is emptied below, and the request is cleared so that one
            // save point gives one record.
            m.RecordHistory(&gs);
            gs.SavePointRequest = 0;
        }
        if (CVoice* voice = CurrentVoice(); voice && g_settings[SettingId::VoiceContinues] == 0) {
            voice->FadeOut(20);
            g_soundHandles.voice.Reset();
        }
        // ClickKeep leaves the text, name and face standing while the script runs on.
        if (m.Wait != WaitState::ClickKeep) {
            ClearMessageText();
            CloseNameText();
            CloseFace();
            gs.MessageText[0] = '\0';
        }
        if (g_settings[SettingId::ReadTextFastForward] != 0 && m.IsLineRead()) m.ReadFastForward = 1;
    } else if (m.Wait != WaitState::ClickInline) {
        // Other waits stay in force: the text has continued, but the script does not run yet.
        return;
    }
    m.SetWait(WaitState::Run);
}

}  // namespace

int32_t AutoDelayFramesFor(int64_t bytes) {
    const int32_t speed = 32 - g_settings[SettingId::AutoSpeed];
    // Multiplied in 64 bits so that a huge count cannot overflow before the clamp. AutoSpeed 16
    // with 50 bytes gives 16 x 150 / 20 + 1 = 121 frames.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{speed} * (bytes + 100) / 20 + 1, INT32_MIN, INT32_MAX));
}

int32_t AutoDelayFrames() {
    const CString* text = PageText();
    return AutoDelayFramesFor(text ? text->GetLayout().glyphBytes : 50);
}

void CMain::UpdateMessage() {
    InputState& in = g_inputState;
    uint8_t a = in.mouseLeft;
    // Only the local copy is cleared. The fast-forward test below reads the input state itself, so
    // a click on a mascot still stops fast-forwarding.
    if (a != 0 && ClickBelongsToMascot()) a = 0;

    if (ReadFastForward != 0) {
        if (((in.mouseLeft | in.mouseRight | in.mouseMiddle) & MouseButtonState::Pressed) != 0 || in.pad0Repeat != 0) {
            ReadFastForward = 0;
        }
        // The input that stops fast-forwarding is used up by this return and does not advance the
        // page in the same frame.
        return;
    }

    const bool held = ((a & kDown) != 0 && PointerInsideScreen()) || (in.pad0Held & PadButtonBits::Button(0)) != 0;
    // With the setting off, a held button leaves the count where it is; only letting go resets it.
    // LongPress is set from the 61st counted frame and stays set until release.
    if (held && g_settings[SettingId::LongPressAdvance] != 0) {
        ++PressFrames;
    } else if (!held) {
        PressFrames = 0;
    }
    LongPress = PressFrames > 60 ? 1 : 0;

    PlaceMessageLines(*this);

    if (!kPlayingModes.Has(Mode) || !kPageWaits.Has(Wait)) return;

    // The request stays pending through other page waits until a Click wait comes.
    if (AutoSaveRequest != 0 && WaitStateMask(WaitState::Click).Has(Wait)) {
        AutoSave(-1, -1, 1);
        AutoSaveRequest = 0;
    }

    CString* text = PageText();
    bool advance = false;
    if (Mode == SystemMode::Auto || Wait == WaitState::Auto) {
        // The count stands still while the text is in state 0 or 3; without a text it runs on.
        if (!(text && (text->state == 0 || text->state == 3))) ++AutoWaitFrames;
        const int32_t delay = AutoDelayFrames();
        // Made once, on the first counted frame, with the delay of that moment as its length.
        if (g_settings[SettingId::AutoGauge] != 0 && Mode == SystemMode::Auto && AutoWaitFrames > 0 && !AutoGauge() &&
            g_pObjectManager) {
            g_messageHandles.autoGauge = g_pObjectManager->Add(new CTimeGauge(1, delay));
        }
        if (AutoWaitFrames >= delay) {
            const CVoice* voice = CurrentVoice();
            // The count goes on while the voice holds the page, so the page advances in the first
            // frame after the voice handle is empty.
            const bool waitForVoice = g_settings[SettingId::AutoWaitVoice] == 0 && text && voice &&
                                      text->GetLayout().voiceStarted != 0;
            if (!waitForVoice) {
                if (CTimeGauge* gauge = AutoGauge()) gauge->Fill();
                advance = true;
            }
        }
    }
    // Fast-forward (skip level 9) advances every frame too.
    if (SkipLevel != 0) {
        // Level 5 advances on every fourth frame and level 8 on every one; the lower bound of 1
        // covers level 9, where 9 - SkipLevel is 0.
        if (++SkipPacing >= std::max(1, 9 - SkipLevel)) {
            SkipPacing = 0;
            advance = true;
        }
    }
    if (!advance) {
        const bool input = (a & MouseButtonState::Pressed) != 0 || (in.pad0Repeat & PadButtonBits::Button(0)) != 0 ||
                           in.wheel < 0 || LongPress != 0;
        // Focus or a clear request blocks the input only; the voice and keep waits below can still
        // end by themselves.
        if (input && !FocusHandle && in.clearInputRequest == 0) {
            advance = true;
        } else if (Wait == WaitState::Voice) {
            const CVoice* voice = CurrentVoice();
            // A mark of 250 is passed once the position is above 2500. Without a mark the wait
            // lasts until the voice is gone.
            advance = !voice || (VoiceWaitMark > 0 &&
                                 int64_t{voice->GetWaitPosition()} > int64_t{VoiceWaitMark} * 10);
        } else if (Wait == WaitState::ClickKeep) {
            const bool voiced = text && text->GetLayout().voiceStarted != 0;
            // An unvoiced page goes on once its text has settled, a voiced one once its voice is
            // gone, and a missing text at once.
            advance = !text || (!voiced && text->IsSettled()) || (voiced && !CurrentVoice());
        }
    }
    if (advance) AdvancePage(*this);
}

