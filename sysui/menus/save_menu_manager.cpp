#include "sysui/menus/save_menu_manager.h"

CSaveMenuManager::CSaveMenuManager(int32_t markedVariable, int32_t firstNumber)
    : markedVariable_(markedVariable), firstNumber_(firstNumber) {}

void CSaveMenuManager::SetNewSlot(int32_t markedVariable) { markedVariable_ = markedVariable; }

void CSaveMenuManager::Close() { markedVariable_ = -1; }
