#pragma once
#include <cstdint>
#include <string>

#include "scene/object_handle.h"
#include "sysui/system_mode.h"

// The player's system as the main game object holds it: CMain derives from
// this, so these are CMain::Mode, CMain::FocusHandle and so on. What the
// menus share with the script commands beside the main game object is
// g_systemUi (sysui/system_ui_state.h).
struct MainMenuState {
    // The mode of the player's system: one SystemMode value.
    SystemMode Mode = SystemMode::Play;
    // The input action of this frame: 1 hide the windows, 2 auto mode, 4
    // fast-forward over read text, 8 over all text.
    int32_t InputAction = 0;
    // The focused button and the menus' background object.
    CObjectHandle FocusHandle;
    CObjectHandle MenuBGHandle;
    // The click-wait icon, read mark and page-wait mark of the message
    // window (sysui/overlays/mode_icon.h), built by LoadSystem.
    CObjectHandle ModeIconHandle;
    // The game-definition record the player's system was last built from by
    // LoadSystem; empty before the first.
    std::string SystemDataName;
    // The save a confirmed save, load, delete or move acts on; after a flow,
    // the code of its result line.
    int32_t CurrentSaveNumber = 0;
    int32_t CurrentSlotIndex = 0;
    // The last focused tab of the tab bar.
    int32_t TabFocusId = 0;
    // 0 none, 1 a slider dragged by the pointer, 2 adjusted by the keys.
    int32_t SliderState = 0;
    // A key being assigned: 0 idle, 1 waiting for the release, 2 capturing,
    // 3 waiting for the release after the capture.
    int32_t KeyCaptureState = 0;
    // The drag of a list's scroll thumb: whether it runs, and the list
    // position and the pointer's y where it began.
    int32_t ThumbDrag = 0;
    int32_t ThumbDragPosition = 0;
    int32_t ThumbDragPointerY = 0;
    // A setting changed since the configuration menu opened.
    uint8_t ConfigChanged = 0;
    // The script opened the save or load list it waits for.
    int32_t MenuFromScript = 0;
    // The text of result line -98, set by the script.
    std::string ResultText;
};
