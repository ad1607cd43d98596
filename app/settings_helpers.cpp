/*
 * Creates the loading thread on request; a non-null g_pLoadingThread blocks a second.
 */
#include "app/settings_helpers.h"

#include "core/user_settings.h"
#include "sysui/overlays/loading_thread.h"

void StartLoadingThread() {
    if (!g_pLoadingThread && g_settings[SettingId::LoadingIcon] != 0) g_pLoadingThread = new CLoadingThread();
}
