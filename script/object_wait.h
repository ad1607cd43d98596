#pragma once
#include <cstdint>

#include "app/main.h"
#include "script/wait_state.h"

// Makes the main script wait until the channel of script object n (every
// object for a negative n) is idle.
inline void WaitForObject(int32_t n, ObjectWaitKind kind) {
    if (!g_pMain) return;
    g_pMain->Wait = WaitState::Object;
    g_pMain->ObjectWait = static_cast<int32_t>(kind);
    g_pMain->WaitObjectNumber = n;
}
