/*
 * Tells whether a watched part of the interface is still on its way in or out, judged by its state
 * number; an empty handle counts as at rest.
 */
#include <initializer_list>

#include "app/main.h"
#include "sysui/system_ui.h"
#include "text/backlog_manager.h"
#include "text/message_handles.h"

namespace {

// The UI states of an interface object on its way in or out.
bool Moving(const CObjectHandle& handle) {
    const CObject* object = handle.Get();
    return object && (object->state == 3 || object->state == 5 || object->state == 6);
}

}  // namespace

bool IsMenuInTransition() {
    const SystemUiState& ui = g_systemUi;
    for (const CObjectHandle* h : std::initializer_list<const CObjectHandle*>{
             &ui.SystemBarHandle, &ui.TabBarHandle, &ui.TitleBarHandle, &ui.ScrollBarHandle,
             &ui.CheckWindowHandle, &ui.PromptBoxHandle, &BackLogManagerHandle,
             &g_messageHandles.window, &g_messageHandles.nameWindow}) {
        if (Moving(*h)) return true;
    }
    // This handle belongs to the main object, so it can be looked at only while that object
    // exists.
    return g_pMain && Moving(g_pMain->MenuBGHandle);
}
