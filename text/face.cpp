/*
 * Shows a speaker's face over a frame cell and fades the two together with one counter. The
 * constructor loads the picture and starts the fade-in, Update steps the cell's animation and the
 * fade, and Draw chooses between copying and blending by the state. Show and Hide only start
 * another fade, so their effect appears over the following updates; Close can also end the face at
 * once.
 */
#include "text/face.h"

#include <algorithm>

#include "app/skip_level.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "graphics/surface_manager.h"
#include "scene/object_layer.h"
#include "script/game_state.h"
#include "sysui/system_ui.h"
#include "text/message_handles.h"
#include "text/message_line.h"
#include "text/string_object.h"
#include "text/window_cell.h"

// A higher setting fades faster: 0 gives 8 frames, 16 gives 4, and from 28 up it is 1.
int32_t CFace::FadeFrames() { return std::max(1, (32 - g_settings[SettingId::WindowFadeSpeed]) / 4); }

CFace::CFace(int32_t picture) {
    layer = ObjectLayer::Message;
    priority = 103011;
    number = picture;
    x = g_gameDef.MessageWindowLayout[5] + g_gameDef.FaceOffset[1];
    y = g_gameDef.MessageWindowLayout[6] + g_gameDef.FaceOffset[2];
    // The range tests must come first, since the last test indexes the table.
    if (picture < 0 || static_cast<size_t>(picture) >= CharImageTable.size() ||
        CharImageTable[static_cast<size_t>(picture)].faceName.empty()) {
        Kill();
        return;
    }
    image = LoadSharedSurface(g_gameDef.FacePrefix + CharImageTable[static_cast<size_t>(picture)].faceName);
    if (!image) {
        Kill();
        return;
    }
    width = image->GetWidth();
    height = image->GetHeight();
    frameCell_ = g_gameDef.FaceOffset[0];
    StartSmallWindowFade(*this, 3, FadeFrames());
    const auto* text = static_cast<const CString*>(g_messageHandles.text.Get());
    if (g_settings[SettingId::AutoVoiceHidesWindows] != 0 && g_systemUi.AutoModeFlag != 0 && text &&
        text->GetLayout().voiceStarted != 0) {
        // Replaces the fade-in started above with a finished counter in state 9, so a face made
        // while auto mode hides the windows for a voice does not flash up.
        uiCounter.Init(FadeFrames(), 0, 0);
        uiCounter.Finish();
        state = 9;
    }
}

void CFace::Update() {
    StepWindowCell(frameCell_, frameTime_);
    StepSmallWindowFade(*this);
}

void CFace::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (g_gameState.FaceHidden != 0 || !image) return;
    const int32_t px = x + offsetX, py = y + offsetY;
    // State 2 copies without reading the counter. States not named here, such as 8, draw nothing.
    if (state == 2) {
        DrawWindowCellCopy(frameCell_, frameTime_, target, px, py);
        image->AlphaBltWhole(target, px, py, DrawMode::Copy, 256);
    } else if (state == 3 || state == 6 || state == 9) {
        const int32_t a = uiCounter.GetValue();
        DrawWindowCell(frameCell_, frameTime_, target, px, py, a);
        image->AlphaBltWhole(target, px, py, DrawMode::Blend, a);
    }
}

void CFace::Show() { StartSmallWindowFade(*this, 3, FadeFrames()); }
void CFace::Hide() { StartSmallWindowFade(*this, 9, FadeFrames()); }

void CFace::Close() {
    // A face that is not visible, or one closed while skipping, has no fade worth waiting for.
    if (state == 8 || SkipLevel != 0 || g_gameState.FaceHidden != 0) {
        Kill();
        return;
    }
    StartSmallWindowFade(*this, 6, FadeFrames());
}
