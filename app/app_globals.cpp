/*
 * Puts the mutable globals back at their start-up values in place, folder by folder, the app's own
 * last.
 */
#include "app/app_globals.h"

#include "app/font_choice.h"
#include "app/frame_pacing.h"
#include "app/main_window.h"
#include "app/present_frame.h"
#include "app/program_entry.h"
#include "app/screen_mode.h"
#include "app/skip_level.h"
#include "app/system_resources.h"
#include "audio/audio_globals.h"
#include "scene/scene_globals.h"
#include "script/script_globals.h"
#include "sysui/sysui_globals.h"
#include "text/text_globals.h"

void ResetAppGlobals() {
    // A fresh FramePacing has both periods at 0, but updatesSinceDraw at 1.
    g_framePacing = FramePacing{};
    SkipLevel = 0;
    g_pCommandLine = nullptr;
    g_settingsOnlyStart = 0;
    // PollInput reads the devices only while this is set.
    g_isActive = 1;
    g_fullScreenRect = {};
    g_systemSprite.reset();
    g_fontNames.clear();
    ForgetShownFrame();
}

void ResetGameGlobals() {
    ResetSceneGlobals();
    ResetScriptGlobals();
    ResetTextGlobals();
    ResetAudioGlobals();
    ResetSysuiGlobals();
    ResetAppGlobals();
}
