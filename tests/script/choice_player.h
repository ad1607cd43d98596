#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "app/main.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "scene/object_manager.h"
#include "sysui/choice/select_menu.h"
#include "sysui/choice/select_menu_manager.h"

// The player answers the open choice menu: the frames pass until its
// answers stand, the keys bring the focus to the slot, and a click takes
// it. False when no menu is open or the slot never takes the focus.
inline bool AnswerChoiceMenu(int32_t slot) {
    CSelectMenuManager* menu = nullptr;
    for (int frame = 0; frame < 400; ++frame) {
        g_pObjectManager->CommitNew();
        g_pObjectManager->UpdateAll(0);
        g_pObjectManager->DeleteKilled();
        menu = CSelectMenuManager::Current();
        if (!menu) return false;
        if (menu->state == 2 && menu->Item(slot) && menu->Item(slot)->state == 2) break;
    }
    if (!menu->MoveFocus(CSelectMenuManager::kFirst)) return false;
    while (menu->Index() < slot && menu->MoveFocus(CSelectMenuManager::kNext)) {
    }
    if (menu->Index() != slot) return false;
    const SystemMode mode = g_pMain->Mode;
    g_pMain->Mode = SystemMode::Play;
    g_inputState.mouseLeft = MouseButtonState::Pressed;
    menu->Update();
    g_inputState.mouseLeft = MouseButtonState::Idle;
    g_pMain->Mode = mode;
    return menu->state == 4;
}
