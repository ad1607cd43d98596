/*
 * Stacks the backlog's records upward from the bottom edge of the screen, newest first, and
 * scrolls them by moving every entry and voice button. The constructor creates and measures the
 * whole stack, and ScrollTo later shifts it by the change in scroll_. Closing passes to the
 * entries and buttons, and the manager stays until the newest entry is gone.
 */
#include "text/backlog_manager.h"

#include <algorithm>

#include "audio/sound_handles.h"
#include "audio/voice.h"
#include "core/game_definition.h"
#include "scene/object_layer.h"
#include "scene/object_manager.h"
#include "text/backlog.h"
#include "text/backlog_entry_button.h"
#include "text/backlog_voice_button.h"

CBackLogManager::CBackLogManager() {
    layer = ObjectLayer::System;
    state = 3;
    voiceAtOpening_ = g_soundHandles.voice;
    const auto& l = g_gameDef.BacklogLayout;
    const int32_t screenH = g_gameDef.ScreenHeight;
    int32_t bottom = screenH;
    if (!g_pObjectManager) return;
    for (auto it = BacklogList.rbegin(); it != BacklogList.rend(); ++it) {
        auto* entry = new CBackLog(*it, l[17], bottom);
        const int32_t entryY = entry->y, entryH = entry->height;
        const bool picture = it->picture >= 0 && l[10] >= 0;
        const bool voice = entry->HasVoice();
        CString* text = entry->Text();
        entries_.emplace_back(g_pObjectManager->Add(entry));
        if (picture || voice) {
            voices_.emplace_back(g_pObjectManager->Add(
                new CBackLogVoice(l[8], bottom, entryH, picture ? it->picture : -1, voice, text)));
        }
        // The next older entry stands on this one's top edge.
        bottom = entryY;
    }
    top_ = bottom;
    // Three entries of 300 on a 720 screen end at top_ = -180, so the content is 900 high and
    // scroll_ starts at 180. Scrolling to 0 then moves everything down by 180, which brings the
    // oldest entry's top to 0.
    contentHeight_ = screenH - top_;
    // The newest entry stands at the bottom: the scroll bar starts at its end.
    scroll_ = std::max(0, contentHeight_ - screenH);
}

void CBackLogManager::ScrollTo(int32_t position) {
    const int32_t clamped = std::clamp(position, 0, std::max(0, contentHeight_ - g_gameDef.ScreenHeight));
    if (clamped == scroll_) return;
    const int32_t dy = scroll_ - clamped;
    for (auto* list : {&entries_, &voices_}) {
        for (CObjectHandle& h : *list) {
            if (CObject* o = h.Get()) o->SetPos(o->x, o->y + dy);
        }
    }
    scroll_ = clamped;
}

void CBackLogManager::Update() {
    CObject* first = entries_.empty() ? nullptr : entries_.front().Get();
    if (state == 3 && (entries_.empty() || (first && first->state == 2))) state = 2;
    if (state == 6 && !first) Kill();
}

void CBackLogManager::Close() {
    // A voice that was already playing when the screen opened is left alone; one started since
    // then is faded out.
    if (CObject* voice = g_soundHandles.voice.Get(); voice && voice != voiceAtOpening_.Get()) {
        static_cast<CVoice*>(voice)->FadeOut(20);
        g_soundHandles.voice.Reset();
    }
    for (auto* list : {&entries_, &voices_}) {
        for (CObjectHandle& h : *list) {
            if (CObject* o = h.Get()) o->Close();
        }
    }
    state = 6;
}

void OpenBacklogScreen() {
    if (BackLogManagerHandle || BacklogList.empty() || !g_pObjectManager) return;
    BackLogManagerHandle = g_pObjectManager->Add(new CBackLogManager());
}

void CloseBacklogScreen() {
    if (CObject* screen = BackLogManagerHandle.Get()) screen->Close();
    // The handle is emptied at once, so the screen can be opened again while the old one is still
    // fading out.
    BackLogManagerHandle.Reset();
}
