/*
 * Opens the two kinds of choice and sends requests about focus and answers to whichever is open.
 * The handles in g_systemUi say what is open, and Open is the one place here that replaces them.
 * Where one answer is needed, the menu is asked before the object choice.
 */
#include <type_traits>

#include "scene/object_manager.h"
#include "sysui/choice/select_button_manager.h"
#include "sysui/choice/select_menu_manager.h"
#include "sysui/system_ui.h"

namespace {

// A choice opened over one still open takes its place: an old menu fades
// out, an old object choice (which shows nothing) goes at once.
template <class Manager>
Manager* Open(CObjectHandle& handle) {
    if (CObject* old = handle.Get()) {
        if constexpr (std::is_same_v<Manager, CSelectMenuManager>) {
            old->Close();
        } else {
            old->Kill();
        }
    }
    // The handle lets go of the old manager, so a menu that is still fading out no longer counts
    // as the open choice.
    handle.Reset();
    auto* manager = new Manager();
    // The new manager belongs to nobody until it is added, so it is deleted here.
    if (!g_pObjectManager) {
        delete manager;
        return nullptr;
    }
    handle = g_pObjectManager->Add(manager);
    return static_cast<Manager*>(handle.Get());
}

}  // namespace

bool IsChoiceOpen() { return g_systemUi.SelectMenuManagerHandle || g_systemUi.SelectButtonManagerHandle; }

bool OpenChoiceMenu() {
    // The same choices asked again keep the open menu and only refresh their states; false tells
    // the caller that no new menu was made.
    if (CSelectMenuManager* open = CSelectMenuManager::Current(); open && open->HasSameChoices()) {
        open->ApplyChoiceStates();
        return false;
    }
    Open<CSelectMenuManager>(g_systemUi.SelectMenuManagerHandle);
    return true;
}

void OpenObjectChoice() {
    if (CSelectButtonManager* manager = Open<CSelectButtonManager>(g_systemUi.SelectButtonManagerHandle)) {
        // Done after the handle is set, because taking the focus can run script callbacks, and
        // those find the choice through that handle.
        manager->TakeInitialFocus();
    }
}

bool DecideObjectChoice(int32_t number) {
    CSelectButtonManager* choice = CSelectButtonManager::Current();
    if (!choice) return false;
    choice->Choose(number);
    return true;
}

bool FocusChoiceDefault() {
    if (CSelectMenuManager* menu = CSelectMenuManager::Current()) {
        return menu->MoveFocus(CSelectMenuManager::kDefaultFocus);
    }
    if (CSelectButtonManager* buttons = CSelectButtonManager::Current()) {
        return buttons->FindNearestChoice(CSelectButtonManager::kDefaultFocus);
    }
    return false;
}

void ClearChoiceFocus() {
    if (CSelectMenuManager* menu = CSelectMenuManager::Current()) menu->ClearFocus();
    // Looked up only after the menu has cleared its focus, so the handle is read as it stands
    // then.
    if (CSelectButtonManager* buttons = CSelectButtonManager::Current()) buttons->ClearFocus();
}

bool ChoiceHasFocus() {
    if (CSelectMenuManager* menu = CSelectMenuManager::Current()) return menu->FocusedItem() != nullptr;
    if (CSelectButtonManager* buttons = CSelectButtonManager::Current()) return buttons->FocusedObject() != nullptr;
    return false;
}
