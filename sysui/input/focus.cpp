/*
 * Moves the focus among the system buttons. SetFocus releases the old focus, marks the new button
 * and then applies the balloon, memory and sound that the focus rules choose. The list methods
 * gather candidates by kind mask, let the search functions pick an id and hand it to SetFocus or
 * to their caller; SetFocus ignores an id outside the registry.
 */
#include <optional>
#include <vector>

#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/definition_tables.h"
#include "core/game_definition.h"
#include "core/system_button_table.h"
#include "core/text_color_groups.h"
#include "sysui/choice/select_button_manager.h"
#include "sysui/input/focus_rules.h"
#include "sysui/input/focus_search.h"
#include "sysui/input/focus_world.h"
#include "sysui/input/list_view.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/system_button_registry.h"
#include "text/backlog_manager.h"

namespace {

constexpr int32_t kCursorSound = 0, kFailSound = 3;

// The help text of a button made from its table row.
std::string_view HelpTextOf(int32_t id) {
    if (id < 0 || static_cast<size_t>(id) >= SystemButtonTable.size()) return {};
    return SystemButtonTable[static_cast<size_t>(id)].helpText;
}

// Fixed buttons count as revealed. Beyond them four ids in a row share one colour group, so
// FixedCount + 5 asks for group 1.
bool NameRevealedFor(int32_t id) {
    if (id < SystemButtonId::FixedCount) return true;
    return IsNameRevealedByColorGroup((id - SystemButtonId::FixedCount) / 4);
}

}  // namespace

void CMain::ClearFocus() {
    if (CObject* focused = FocusHandle.Get()) {
        focused->SetFocus(false);
        FocusHandle.Reset();
        CloseHelpChip();
    }
    // Reset even when nothing had the focus, so neither state outlives a focus change.
    SliderState = 0;
    ThumbDrag = 0;
}

void CMain::SetFocus(int32_t id, bool force) {
    if (id < 0 || static_cast<size_t>(id) >= SystemButtonRegistry.size()) return;
    CButton* button = FindSystemButton(id);
    // Without force, a button that already holds the focus repeats neither its sound nor its
    // balloon. MoveFocusInList forces it after a scroll, when the same button may show another
    // item.
    if (!force && button && button == FocusHandle.Get()) return;
    ClearFocus();
    // The object choice lets its own focus go while a system button holds
    // one; the backlog screen over it leaves it alone.
    if (CSelectButtonManager* choice = CSelectButtonManager::Current();
        choice && !BackLogManagerHandle) {
        choice->ClearFocus();
    }
    // The old focus is already gone here, so a valid id without a live button leaves nothing
    // focused.
    if (!button) {
        PlaySystemSE(kFailSound);
        return;
    }
    FocusHandle = button;
    button->SetFocus(true);
    CloseHelpChip();

    FocusLookInputs in;
    in.id = id;
    in.kind = button->GetKind();
    in.y = button->GetY();
    in.mode = Mode;
    in.screenHeight = g_gameDef.ScreenHeight;
    in.saveSlotCount = g_gameDef.SaveSlotCount;
    in.nameRevealed = NameRevealedFor(id);
    const FocusLook look = FocusLookFor(in);
    // A disabled button still takes the focus and may sound, but it gets no balloon and is not
    // remembered.
    if (!button->IsDisabled()) {
        switch (look.balloon) {
            case FocusLook::Balloon::None:
                break;
            case FocusLook::Balloon::HelpChip:
                ShowHelpChip(HelpTextOf(id), button, look.placement, look.clamp);
                break;
            case FocusLook::Balloon::SaveInfo:
                ShowSaveInfo(button, look.placement);
                break;
        }
        if (look.memory != FocusMemory::None) RememberedFocus(look.memory) = id;
        if (look.tab) TabFocusId = id;
    }
    if (look.sound) PlaySystemSE(kCursorSound);
}

bool CMain::IsFocusInSlotList() {
    if (!(kPlayOrAutoModes.Has(Mode))) return false;
    const CButton* focused = FocusedSystemButton();
    return focused && (focused->GetKind() & (ButtonKind::SaveSlot | ButtonKind::SaveBar)) != 0;
}

int32_t CMain::FirstListButton(int32_t row) {
    if (row < 0 || static_cast<size_t>(row) >= g_systemUi.MenuListTable.size()) return -1;
    const int32_t mask = g_systemUi.MenuListTable[static_cast<size_t>(row)].itemKindMask;
    return LowestListButton(FocusCandidates(mask), mask);
}

int32_t CMain::FindEdgeListButton(bool bottom, int32_t kindMask, bool visibleOnly) {
    std::optional<int32_t> focusX;
    if (CObject* focused = FocusHandle.Get()) focusX = focused->GetX();
    return EdgeListButton(FocusCandidates(kindMask), bottom, kindMask,
                          visibleOnly ? VisibleListArea() : ListLimits{}, focusX);
}

// Without a focus the search starts from 0, 0. The return tells whether the search reported an
// edge; with wrap no edge is asked for, so it is false.
bool CMain::MoveFocusInKind(FocusDirection direction, bool sameLine, int32_t kindMask, bool wrap) {
    const std::vector<FocusCandidate> candidates = FocusCandidates(kindMask);
    if (candidates.empty()) return false;
    int32_t x = 0, y = 0;
    if (CObject* focused = FocusHandle.Get()) {
        x = focused->GetX();
        y = focused->GetY();
    }
    bool edge = false;
    const int32_t id =
        FindNearestButton(direction, candidates, x, y, sameLine, wrap ? nullptr : &edge);
    SetFocus(id);
    return edge;
}

// Returns the menu's list row, or -1 when no menu is open or opening or the menu has no row. A row
// with mask 0 has nothing to focus but is still returned.
int32_t CMain::FocusMenuDefault() {
    if (!(Mode == SystemMode::MenuOpening || Mode == SystemMode::MenuOpen)) return -1;
    const int32_t row = MenuListRowOf(g_systemUi.SystemMenuType);
    if (row < 0) return -1;
    const MenuListRow& r = g_systemUi.MenuListTable[static_cast<size_t>(row)];
    if (r.itemKindMask == 0) return row;
    if (int32_t* remembered = ListVariableSlot(r.focusVar)) {
        // The pointer leads to the stored variable itself, so a remembered button that no longer
        // exists is replaced there by the list's first.
        if (!FindSystemButton(*remembered)) *remembered = FirstListButton(row);
        SetFocus(*remembered);
    } else {
        SetFocus(FirstListButton(row));
    }
    ScrollToFocus(row);
    return row;
}
