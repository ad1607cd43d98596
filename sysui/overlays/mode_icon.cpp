/*
 * Works out and draws the three marks of the message window. Update reads the script's wait state
 * and the page text and turns them into opacities and a cell; Draw only places the results, taking
 * the player's switches into account. The click-wait icon fades both ways, while the page-wait
 * mark swings as long as its wait lasts and vanishes at once after it.
 */
#include "sysui/overlays/mode_icon.h"

#include <algorithm>

#include "app/main.h"
#include "app/system_resources.h"
#include "core/game_definition.h"
#include "core/setting_id.h"
#include "core/user_settings.h"
#include "graphics/draw_mode.h"
#include "scene/anime.h"
#include "scene/object_layer.h"
#include "text/message_handles.h"
#include "text/message_window.h"
#include "text/string_object.h"

namespace {

const CString* PageText() { return static_cast<const CString*>(g_messageHandles.text.Get()); }

bool HasWords(const CString* text) { return text && !text->GetLayout().text.empty(); }

int32_t FirstPatternOf(int32_t row) {
    return g_systemSprite && row >= 0 ? g_systemSprite->GetFramePattern(0, row) : -1;
}

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

CModeIcon::CModeIcon() {
    layer = ObjectLayer::Message;
    priority = 103013;
    alpha = 0;
    cell = -1;
    const auto& l = g_gameDef.ModeIconLayout;
    // These two marks are still pictures, so their patterns are looked up once from the sheet
    // loaded at this moment; a missing sheet or a negative row gives -1.
    pageWaitPattern_ = FirstPatternOf(l[PageWaitRow]);
    readMarkPattern_ = FirstPatternOf(l[ReadMarkRow]);
}

void CModeIcon::Update() {
    const CMain* m = g_pMain;
    read_ = m && m->IsLineRead();
    const CString* text = PageText();
    const bool playing = m && m->Mode == SystemMode::Play;

    if (playing && m->Wait == WaitState::Click && HasWords(text) && text->state == 2) {
        // Steps of 32 reach 256 in 8 frames, and the fade out takes as long.
        alpha = std::min(alpha + kIconFadeStep, kFullAlpha);
        const int32_t row = g_gameDef.ModeIconLayout[read_ ? ReadIconRow : UnreadIconRow];
        // Each row has its own play time, so changing between read and unread lines does not
        // disturb the other's. The cell is not advanced during the fade out, which keeps the last
        // picture.
        if (g_systemSprite && row >= 0) cell = g_systemSprite->AdvanceAnimation(1, iconTime_[read_ ? 1 : 0], row, true);
    } else if (alpha > 0) {
        alpha = std::max(alpha - kIconFadeStep, 0);
    }

    if (playing && m->Wait == WaitState::ClickInline && HasWords(text) && text->IsSettled()) {
        pulse_ += pulseStep_;
        // The step turns round at both ends: 32 frames up to 256 and 32 back to 0, a swing of 64
        // frames.
        if (pulse_ >= kFullAlpha || pulse_ <= 0) pulseStep_ = -pulseStep_;
    } else {
        // Starting over from 0 with a rising step makes each new wait begin with the mark growing
        // from nothing.
        pulse_ = 0;
        pulseStep_ = kPulseStep;
    }
}

void CModeIcon::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    CAnime* sheet = g_systemSprite.get();
    if (!sheet) return;
    const auto& l = g_gameDef.ModeIconLayout;
    const int64_t mx = g_gameDef.MessageWindowLayout[5], my = g_gameDef.MessageWindowLayout[6];
    const bool icons = g_settings[SettingId::ModeIcons] != 0;
    const auto blend = static_cast<int32_t>(DrawMode::Blend);

    if (alpha > 0 && icons) {
        sheet->DrawPattern(cell, target, Clamp32(offsetX + mx + l[IconX]), Clamp32(offsetY + my + l[IconY]), blend,
                           alpha);
    }
    const auto* window = static_cast<const CMessageWindow*>(g_messageHandles.window.Get());
    // This mark does not depend on the ModeIcons setting and takes its opacity from the window, so
    // the two fade together.
    if (read_ && g_settings[SettingId::ReadMarkIcon] != 0 && window) {
        sheet->DrawPattern(readMarkPattern_, target, Clamp32(offsetX + mx + l[MarkX]),
                           Clamp32(offsetY + my + l[MarkY]), blend, window->Fade());
    }
    const CString* text = PageText();
    if (pulse_ > 0 && icons && text) {
        int32_t endX = 0, endY = 0;
        text->GetEndPos(endX, endY);
        const CTextLayout& layout = text->GetLayout();
        // The place comes from the text's own end and not from the window layout: an end at 120
        // with characters 24 wide puts the mark at 144.
        sheet->DrawPattern(pageWaitPattern_, target, Clamp32(int64_t{offsetX} + endX + layout.charWidth),
                           Clamp32(int64_t{offsetY} + endY + layout.charHeight), blend, pulse_);
    }
}
