#include "sysui/menus/save_menu.h"

#include <algorithm>

#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/system_button_table.h"
#include "sysui/system_ui_state.h"

namespace {

const SystemButtonDef& SlotRow(int32_t slot) {
    static const SystemButtonDef none{};
    const auto id = static_cast<size_t>(SystemButtonId::SaveSlot + slot);
    return id < SystemButtonTable.size() ? SystemButtonTable[id] : none;
}

}  // namespace

int32_t CSaveMenu::VisibleCount() { return std::clamp(g_gameDef.SaveSlotCount, 0, kSaveSlotHandles); }

CSaveMenu::CSaveMenu(int32_t slot)
    : CButton(SlotRow(slot).kind, SystemModeMask::FromBits(SlotRow(slot).modeMask),
              WaitStateMask::FromBits(SlotRow(slot).waitMask)),
      slot_(slot) {
    number = SystemButtonId::SaveSlot + slot;
    x = SlotRow(slot).x;
    y = SlotRow(slot).y;
}

void CSaveMenu::LoadDisplay(int32_t) {}

void CSaveMenu::EditComment() {}
