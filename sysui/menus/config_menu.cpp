/*
 * Builds the configuration list from the definition tables and moves it. The constructor picks a
 * cell for each page and adds buttons, sliders and labels as children. From then on Update steps
 * the page animations and one counter that drives both slide and fade, and Draw stacks the pages
 * downwards inside the list area. The scroll position lives in the user settings, so a change
 * shows only once Refresh has copied it into y. Close turns the counter round, and Update kills
 * the menu when the counter is back at its start.
 */
#include "sysui/menus/config_menu.h"

#include <algorithm>

#include "app/system_modes.h"
#include "app/system_resources.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "core/user_vectors.h"
#include "graphics/clip_guard.h"
#include "graphics/draw_mode.h"
#include "graphics/surface.h"
#include "scene/anime.h"
#include "scene/object_manager.h"
#include "sysui/bars/bar.h"
#include "sysui/menus/config_string.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/slider.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

// The menu's radios and sliders fade out with it when it closes; its
// toggles stay until it dies.
constexpr int32_t kClosedWithMenu = ButtonKind::ConfigRadio | ButtonKind::ConfigSlider;
constexpr int32_t kButtonKinds = ButtonKind::ConfigRadio | ButtonKind::ConfigToggle;

// An entry of a player's list that the list does not have counts as unset.
int32_t EntryOf(const std::vector<int32_t>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0;
}

// The rule of the system voices and the mascots: a character not met yet,
// or a system flag not set yet, keeps the entry locked.
bool LockedBy(int32_t character, int32_t flag) {
    // A negative character or flag sets no condition, so a row with both negative is never locked.
    // Where both are given, both must be met.
    if (character >= 0 && EntryOf(g_userVectors.NameRevealed, character) == 0) return true;
    return flag >= 0 && EntryOf(g_userVectors.SystemFlags, flag) == 0;
}

// Where id stands in a group of 2n ids from `first`: the real buttons, then
// their locked placeholders. False when id is not in the group.
bool InGroup(int32_t id, int32_t first, int32_t n, int32_t& k, bool& placeholder) {
    // With first 100 and n 3, ids 100 to 102 are real buttons and 103 to 105 placeholders, so id
    // 104 gives k 1 and placeholder true. The 64-bit sum keeps a large first or n from
    // overflowing.
    if (n <= 0 || id < first || static_cast<int64_t>(id) >= int64_t{first} + 2 * int64_t{n}) return false;
    k = (id - first) % n;
    placeholder = id - first >= n;
    return true;
}

}  // namespace

bool CConfigMenu::PassesUnlockFilter(int32_t id) {
    if (id < FirstVoiceSwitchButtonId || id >= FirstFlagButtonId) return true;
    int32_t k = 0;
    bool placeholder = false;
    bool locked = false;
    if (InGroup(id, FirstVoiceSwitchButtonId, std::max(0, g_gameDef.VoiceSwitchCount), k, placeholder)) {
        locked = !IsNameRevealedByVoiceSwitch(k);
    } else if (InGroup(id, FirstSystemVoiceButtonId, static_cast<int32_t>(SystemVoiceTable.size()), k,
                       placeholder)) {
        const SystemVoiceDef& row = SystemVoiceTable[static_cast<size_t>(k)];
        locked = LockedBy(row.voiceChar, row.unlockFlag);
    } else if (InGroup(id, FirstMascotButtonId, static_cast<int32_t>(MascotTable.size()), k, placeholder)) {
        const MascotDef& row = MascotTable[static_cast<size_t>(k)];
        locked = LockedBy(row.value0, row.value1);
    } else {
        return true;
    }
    return placeholder == locked;
}

CConfigMenu::CConfigMenu() {
    priority = kPriority;
    x = -kSlide;
    y = ListAreaTop() - g_userSettings.ConfigListScroll;
    alpha = 0;
    state = 3;
    const int32_t n = CBar::FadeFrames();
    uiCounter.Init(n, 0, n);

    height = 0;
    for (int32_t page = 0; page < kPages; ++page) {
        const int32_t row = g_gameDef.ConfigFrameRows[static_cast<size_t>(page)];
        int32_t& cell = pageCells_[static_cast<size_t>(page)];
        // -1 marks a page without a picture: Update and Draw pass over it and its height stays 0,
        // so the next page moves up into its place.
        cell = -1;
        if (row < 0 || !g_systemSprite || row >= g_systemSprite->GetAnimationCount()) continue;
        cell = g_systemSprite->GetFramePattern(0, row);
        if (cell < 0) continue;
        width = std::max(width, g_systemSprite->GetPatternWidth(cell));
        // A page of no height (or a negative one, a mistake of the sheet)
        // takes no room.
        pageHeights_[static_cast<size_t>(page)] = std::max(0, g_systemSprite->GetPatternHeight(cell));
        height = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t{height} + pageHeights_[static_cast<size_t>(page)]));
    }
    MakeItems();
    MakeLabels();
}

void CConfigMenu::MakeItems() {
    if (!g_pObjectManager) return;
    for (size_t i = 0; i < SystemButtonTable.size(); ++i) {
        const SystemButtonDef& def = SystemButtonTable[i];
        if (def.cellNormal < 0 && def.cellFocused < 0) continue;
        const auto id = static_cast<int32_t>(i);
        CButton* item = nullptr;
        // Radios and toggles are matched by bit, so other bits may be set beside them, while a
        // slider's kind must match exactly.
        if (def.kind & kButtonKinds) {
            if (PassesUnlockFilter(id)) item = new CButton(this, id);
        } else if (def.kind == ButtonKind::ConfigSlider) {
            item = new CSlider(this, id);
        }
        if (item) g_pObjectManager->AddChild(this, item);
    }
}

void CConfigMenu::MakeLabels() {
    // One handle per table row, left empty where a row gets no label, so that a row number can be
    // used directly as the index in RefreshString and Label.
    labels_.assign(ConfigLabelTable.size(), CObjectHandle{});
    if (!g_pObjectManager) return;
    for (size_t row = 0; row < ConfigLabelTable.size(); ++row) {
        if (ConfigLabelTable[row].x < 0) continue;
        labels_[row] = g_pObjectManager->AddChild(this, new CConfigString(this, static_cast<int32_t>(row)));
    }
}

void CConfigMenu::Update() {
    for (int32_t page = 0; page < kPages; ++page) {
        const auto p = static_cast<size_t>(page);
        const int32_t row = g_gameDef.ConfigFrameRows[p];
        if (pageCells_[p] < 0 || !g_systemSprite) continue;
        // A negative result leaves the cell shown so far in place.
        const int32_t next = g_systemSprite->AdvanceAnimation(1, pageTimes_[p], row, true);
        if (next >= 0) pageCells_[p] = next;
    }
    if (state == 3) {
        uiCounter.Next();
        if (uiCounter.IsEnd()) state = 2;
    } else if (state == 6) {
        uiCounter.Prev();
        if (uiCounter.IsStart()) {
            Kill();
            return;
        }
    }
    // One counter moves both: x runs from -48 to 0 while alpha runs from 0 to 256, and closing
    // retraces the same values. The labels work out their opacity from this x, so the two must
    // stay in step.
    x = uiCounter.Interpolate(-kSlide, 0);
    alpha = uiCounter.Interpolate(0, 256);
}

void CConfigMenu::Draw(CSurface& target, int32_t offsetX, int32_t offsetY) {
    if (!g_systemSprite || alpha <= 0) return;
    ClipGuard clip(target);
    target.SetClip(0, ListAreaTop(), g_gameDef.ScreenWidth, g_gameDef.ListAreaBottom);
    // The running top is 64 bits wide because the page heights add up. A page whose top does not
    // fit 32 bits is not drawn, but its height still counts for the pages below.
    int64_t top = int64_t{y} + offsetY;
    for (int32_t page = 0; page < kPages; ++page) {
        const auto p = static_cast<size_t>(page);
        if (pageCells_[p] >= 0 && top > INT32_MIN && top < INT32_MAX) {
            g_systemSprite->DrawPattern(pageCells_[p], target, x + offsetX, static_cast<int32_t>(top),
                                        static_cast<int32_t>(DrawMode::Blend), alpha);
        }
        top += pageHeights_[p];
    }
}

void CConfigMenu::Close() {
    state = 6;
    for (const CObjectHandle& handle : SystemButtonRegistry) {
        auto* button = static_cast<CButton*>(handle.Get());
        // The registry also holds buttons that do not belong to this menu, such as the save slots,
        // so the kind mask picks out the ones to close.
        if (button && (button->GetKind() & kClosedWithMenu)) button->Close();
    }
    for (CObjectHandle& label : labels_) {
        if (CObject* o = label.Get()) o->Close();
        // The handle is dropped at once although the label goes on fading by itself, so a later
        // RefreshString no longer reaches a closing label.
        label.Reset();
    }
}

void CConfigMenu::Refresh() { y = ListAreaTop() - g_userSettings.ConfigListScroll; }

int32_t CConfigMenu::PageOffset(int32_t page) const {
    int64_t sum = 0;
    // With page heights 600 and 400, page 2 starts at 1000. A page number past the last gives the
    // whole height, and zero or less gives 0.
    for (int32_t k = 0; k < std::min(page, kPages); ++k) sum += pageHeights_[static_cast<size_t>(k)];
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

void CConfigMenu::RefreshString(int32_t label) {
    if (label < 0 || static_cast<size_t>(label) >= labels_.size()) return;
    if (CObject* o = labels_[static_cast<size_t>(label)].Get()) o->Refresh();
}
