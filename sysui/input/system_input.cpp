#include "sysui/input/system_input.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/main.h"
#include "audio/system_sounds.h"
#include "audio/wave.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/setting_id.h"
#include "core/system_button_table.h"
#include "core/text_color_groups.h"
#include "core/user_settings.h"
#include "script/game_state.h"
#include "sysui/input/focus_search.h"
#include "sysui/input/focus_world.h"
#include "sysui/input/key_capture.h"
#include "sysui/input/list_view.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/scroll_bar.h"
#include "sysui/widgets/slider.h"
#include "sysui/widgets/system_button_registry.h"
#include "text/message_display.h"

namespace {

using S = MouseButtonState;
using P = PadButtonBits;
using Step = SystemInputStep;

// The input actions of MapInputToAction this input acts on.
constexpr int32_t kHideWindowsAction = 1, kAutoModeAction = 2;
// SliderState: dragged by the pointer, adjusted by the pad.
constexpr int32_t kSliderDragged = 1, kSliderAdjusted = 2;
// The middle button's jump puts the thumb's middle under the pointer, this
// far above it.
constexpr int64_t kThumbJumpOffset = 35;
// Scan codes of the page keys and the Shift keys.
constexpr uint8_t kPageUp = 0xC9, kPageDown = 0xD1, kHome = 0xC7, kEnd = 0xCF, kLeftShift = 0x2A,
                  kRightShift = 0x36;
// The master volume's sliders: the quick configuration bar's and the
// configuration menu's.
constexpr int32_t kMasterVolumeSliders[] = {54, 211};

bool Pressed(uint8_t button) {
    return (button & S::Pressed) != 0;
}
bool Held(uint8_t button) {
    return (button & S::Held) != 0;
}

// The thumb follows the pointer while the left button holds it; the
// middle button makes one jump that centres it under the pointer. False
// once neither holds it: the drag is over and the frame goes on.
bool FollowThumb(CMain& main) {
    const InputState& in = g_inputState;
    auto* bar = dynamic_cast<CScrollBar*>(g_systemUi.ScrollBarHandle.Get());
    const bool left = Held(in.mouseLeft), middle = Held(in.mouseMiddle);
    if (!bar || !(left || middle)) {
        main.ThumbDrag = 0;
        return false;
    }
    const int64_t track = int64_t{bar->Track().bottom} - bar->Track().top;
    const int64_t thumb = bar->ThumbHeight();
    if (track > thumb) {
        int64_t to = 0;
        if (left) {
            to = (int64_t{bar->Total()} - bar->Page()) *
                     (int64_t{in.mouseY} - main.ThumbDragPointerY) / (track - thumb) +
                 main.ThumbDragPosition;
        } else {
            to =
                int64_t{bar->Total()} * (int64_t{in.mouseY} - thumb / 2 - kThumbJumpOffset) / track;
            main.ThumbDrag = 0;
        }
        bar->SetPosition(static_cast<int32_t>(std::clamp<int64_t>(to, INT32_MIN, INT32_MAX)));
    }
    // The list follows the bar.
    if (kGalleryScrollListModes.Has(main.Mode)) {
        ScrollGalleryList(0);
    } else if (main.Mode == SystemMode::MenuOpen) {
        if (const int32_t row = MenuListRowOf(g_systemUi.SystemMenuType); row >= 0) {
            ListView view = ViewOfRow(row);
            const int32_t* var = ListVariableSlot(view.Row().scrollVar);
            if (!var || *var != bar->Position()) view.MoveTo(bar->Position());
        }
    }
    return true;
}

// A slider follows the pointer while the left button holds it, or steps
// with the pad's left and right while A is held.
void AdjustSlider(CMain& main, CSlider& slider) {
    const InputState& in = g_inputState;
    const int32_t before = slider.Value();
    if (main.SliderState == kSliderDragged) {
        if (Held(in.mouseLeft)) {
            slider.SetValueFromPointer(in.mouseX);
        } else {
            main.SliderState = 0;
        }
    } else if ((in.pad0Held & P::A) != 0) {
        if (in.pad0Repeat & P::Left) slider.SetValue(before - 1);
        if (in.pad0Repeat & P::Right) slider.SetValue(slider.Value() + 1);
    } else {
        main.SliderState = 0;
    }
    if (slider.Value() == before) return;
    const int32_t id = slider.GetNumber();
    if (id >= FirstColourButtonId && id < FirstVoiceSwitchButtonId) {
        const int32_t group = (id - FirstColourButtonId) / 4;
        ApplyTextColorGroup(group);
        RefreshConfigLabel(17 + group);
    }
    if (std::find(std::begin(kMasterVolumeSliders), std::end(kMasterVolumeSliders), id) !=
        std::end(kMasterVolumeSliders)) {
        CWave::SetMasterVolume(SoundVolume(SettingId::MasterVolume));
    }
}

// The live buttons from the topmost drawn down, for the pointer.
std::vector<std::pair<int32_t, CButton*>> ButtonsTopFirst() {
    std::vector<std::pair<int32_t, CButton*>> out;
    for (size_t i = 0; i < SystemButtonRegistry.size(); ++i) {
        if (auto* button = static_cast<CButton*>(SystemButtonRegistry[i].Get())) {
            out.emplace_back(static_cast<int32_t>(i), button);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.second->priority > b.second->priority;
    });
    return out;
}

Step Hover(CMain& main) {
    const InputState& in = g_inputState;
    for (const auto& [id, button] : ButtonsTopFirst()) {
        if (!button->IsInputEnabled() || !button->Reacts(main.Mode, main.Wait) ||
            !button->HitTest(in.mouseX, in.mouseY)) {
            continue;
        }
        if (button != main.FocusHandle.Get()) main.SetFocus(id);
        return Step::Hover;
    }
    if (!g_systemUi.CheckWindowHandle) main.ClearFocus();
    return Step::Hover;
}

}  // namespace

SystemInputStep RunSystemInput(CMain& main) {
    InputState& in = g_inputState;
    if (IsMenuInTransition()) return Step::MenuTransition;

    // A drag of the thumb, a slider's adjustment and a key's capture each
    // hold the input while they run.
    if (main.ThumbDrag != 0) {
        if (FollowThumb(main)) return Step::ThumbDrag;
    } else if (auto* slider = dynamic_cast<CSlider*>(main.FocusHandle.Get());
               slider && main.SliderState != 0) {
        AdjustSlider(main, *slider);
        return Step::Slider;
    } else if (main.KeyCaptureState != 0) {
        StepKeyCapture(main);
        return Step::KeyCapture;
    }
    if (g_systemUi.PromptBoxHandle) return Step::PromptBox;

    if (in.wheel > 0) {
        main.ScrollUp(true);
    } else if (in.wheel < 0) {
        main.ScrollDown(true);
    }
    const bool hotKey = main.CheckHotKeys();

    // A hot key pressed with the up direction (a key assigned to both)
    // keeps the focus where it is.
    const uint32_t repeat = in.pad0Repeat;
    if ((repeat & P::Up) && !hotKey) {
        main.MoveFocusVertical(FocusDirection::Up);
        return Step::Direction;
    }
    if (repeat & P::Down) {
        main.MoveFocusVertical(FocusDirection::Down);
        return Step::Direction;
    }
    if (repeat & P::Left) {
        main.MoveFocusHorizontal(FocusDirection::Left);
        return Step::Direction;
    }
    if (repeat & P::Right) {
        main.MoveFocusHorizontal(FocusDirection::Right);
        return Step::Direction;
    }

    if (CButton* focused = FocusedSystemButton();
        focused && focused->Reacts(main.Mode, main.Wait)) {
        const int32_t id = focused->GetNumber();
        bool acted = true;
        if (Pressed(in.mouseLeft) || (repeat & P::A)) {
            main.ExecuteSystemCommand(id);
        } else if (Pressed(in.mouseRight) || (repeat & P::B)) {
            main.ExecuteRightCommand(id);
        } else if (Pressed(in.mouseMiddle) || (repeat & P::C) || in.keyPressed[kLeftShift] ||
                   in.keyPressed[kRightShift]) {
            main.ExecuteMiddleCommand(id);
        } else {
            acted = false;
        }
        if (acted) {
            if (!main.FocusHandle) CloseHelpChip();
            return Step::Activation;
        }
    }

    if (repeat & P::D) {
        main.CycleFocusGroup();
        return Step::CycleGroup;
    }

    if (g_gameState.SystemMenuEnabled != 0 && !main.FocusHandle) {
        if ((main.InputAction & kHideWindowsAction) &&
            RowReacts(SystemButtonId::HideWindows, main.Mode, main.Wait)) {
            in.clearInputRequest = 1;
            HideGameWindows();
            main.Mode = SystemMode::WindowsHidden;
            return Step::InputAction;
        }
        if ((main.InputAction & kAutoModeAction) &&
            RowReacts(SystemButtonId::AutoMode, main.Mode, main.Wait) && NoChoiceShown()) {
            main.AutoWaitFrames = 0;
            in.clearInputRequest = 1;
            g_systemUi.AutoModeFlag = 1;
            main.Mode = SystemMode::Auto;
            return Step::InputAction;
        }
    }

    if (in.keyPressed[kPageUp]) {
        main.PageUp(false);
        return Step::PageKey;
    }
    if (in.keyPressed[kPageDown]) {
        main.PageDown(false);
        return Step::PageKey;
    }
    if (in.keyPressed[kHome]) {
        main.ScrollToTop();
        return Step::PageKey;
    }
    if (in.keyPressed[kEnd]) {
        main.ScrollToEnd();
        return Step::PageKey;
    }

    if (in.mouseActive) return Hover(main);
    return Step::None;
}

void CMain::UpdateSystemInput() {
    RunSystemInput(*this);
}
