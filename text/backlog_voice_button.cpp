/*
 * Draws a backlog record's button as a frame, a focus highlight and a face picture, and replays
 * the record's voice. The picture is loaded by the first Draw that finds the button on screen, so
 * a record that is not scrolled into view costs no load. PlayVoice first clears the shared voice
 * handle, then lets the record's text start its own voice.
 */
#include "text/backlog_voice_button.h"

#include <algorithm>

#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/system_button_table.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "text/string_object.h"
#include "text/window_cell.h"

CBackLogVoice::CBackLogVoice(int32_t px, int32_t bottom, int32_t h, int32_t picture, bool hasVoice,
                             CString* entryText)
    : CBacklogButton(ButtonKind::BacklogVoice), text_(entryText), pictureNumber_(picture), hasVoice_(hasVoice ? 1 : 0) {
    const auto& l = g_gameDef.BacklogLayout;
    width = WindowCellWidth(l[1]);
    height = h;
    x = px;
    // The record gives the bottom edge, so the top is worked out from it: bottom 300 and h 80 put
    // y at 220.
    y = bottom - h;
}

void CBackLogVoice::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!OnScreen()) return;
    const auto& l = g_gameDef.BacklogLayout;
    const int32_t frame[3] = {l[0], l[1], l[2]}, highlight[3] = {l[3], l[4], l[5]};
    const int32_t fade = uiCounter.GetValue();
    DrawThreePartFrame(frame, target, x + offsetX, y + offsetY, height, fade);
    DrawThreePartFrame(highlight, target, x + offsetX, y + offsetY, height, focusCounter_.GetValue());
    if (pictureNumber_ < 0 || l[10] < 0) return;
    if (!pictureTried_) {
        // Set before the load, so a picture that cannot be had is tried once and not again on
        // every frame.
        pictureTried_ = 1;
        if (static_cast<size_t>(pictureNumber_) < CharImageTable.size()) {
            const CharImageDef& def = CharImageTable[static_cast<size_t>(pictureNumber_)];
            if (!def.faceName.empty()) picture_ = LoadSharedSurface(g_gameDef.FacePrefix + def.faceName);
        }
    }
    if (!picture_) return;
    // l[9] is where the picture's centre goes, counted from the button's left edge: at 60, a
    // picture 100 wide starts at 10.
    const int32_t px = x + offsetX + l[9] - picture_->GetWidth() / 2;
    const int32_t py = y + offsetY + (height - picture_->GetHeight()) / 2;
    DrawWindowCell(l[7], 0, target, px, py, fade);
    picture_->AlphaBltWhole(target, px, py, DrawMode::Blend, fade);
}

// The voice playing now fades out and the record's voice starts.
void CBackLogVoice::PlayVoice() {
    if (CObject* voice = g_soundHandles.voice.Get()) {
        static_cast<CVoice*>(voice)->FadeOut(20);
        g_soundHandles.voice.Reset();
    }
    // Only the replay depends on the text and its voice; the fade above happens even without them.
    if (auto* text = static_cast<CString*>(text_.Get()); text && hasVoice_) text->PlayVoice();
}
