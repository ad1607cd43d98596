// The gallery's focus and the player's input on a page.
#include <vector>

#include "app/main.h"
#include "audio/system_sounds.h"
#include "core/input_bits.h"
#include "core/input_state.h"
#include "core/system_button_table.h"
#include "core/user_settings.h"
#include "platform/text_encoding.h"
#include "script/script.h"
#include "sysui/gallery/chara_mode_arrow.h"
#include "sysui/gallery/extra_mode.h"
#include "sysui/gallery/gallery_layout.h"
#include "sysui/gallery/play_list.h"
#include "sysui/gallery/thumbnail.h"
#include "sysui/input/focus_rules.h"
#include "sysui/input/focus_search.h"
#include "sysui/system_ui.h"
#include "sysui/widgets/button.h"
#include "sysui/widgets/scroll_bar.h"
#include "sysui/widgets/system_button_registry.h"

namespace {

using P = PadButtonBits;
constexpr int32_t kCursorSound = 0, kSelectSound = 1, kCancelSound = 2, kFailSound = 3;
constexpr uint8_t kLeftShift = 0x2A, kRightShift = 0x36;
// A bit mask: a button belongs to the gallery's bars when its kind shares a bit with it.
constexpr int32_t kGalleryBarKinds = ButtonKind::GalleryTab | ButtonKind::SoundBar;

bool Pressed(uint8_t button) { return (button & MouseButtonState::Pressed) != 0; }

// The text of a locked entry, by list mode.
const char* LockedText(int32_t k) {
    switch (k) {
        case 0: return "一度も見たことがないＣＧです";
        case 1: return "一度も聞いたことがない曲です";
        case 2: return "一度も見たことがないシーンです";
        default: return "一度も見たことがないイベントです";
    }
}

// Null once the bar is closed, so callers test it before scrolling.
CScrollBar* ListScrollBar() { return static_cast<CScrollBar*>(g_systemUi.ScrollBarHandle.Get()); }

// The focus handle can hold something that is not a button; the dynamic cast turns that into null,
// and callers then treat it like no focus.
const CButton* SystemFocus() { return g_pMain ? dynamic_cast<const CButton*>(g_pMain->FocusHandle.Get()) : nullptr; }

bool SystemFocusOnGalleryBars() {
    const CButton* b = SystemFocus();
    return b && (b->GetKind() & kGalleryBarKinds);
}

}  // namespace

// The literals are UTF-8 and the message takes CP932, hence the conversion. OpenItem and
// MarkFocused both end here for a locked entry.
void ShowGalleryLockedNotice(int32_t k) {
    ShowInfoMessage(platform::Utf8ToCp932(LockedText(k)), 0, 1);
    PlaySystemSE(kFailSound);
}

// Does nothing for a missing cell or the one already focused, so a pointer resting on a cell does
// not repeat the sound. A cell without an entry still takes the focus, but silently.
void CExtraMode::FocusThumbnail(int32_t cell) {
    CThumbnail* t = Thumbnail(cell);
    if (!t || t == FocusedThumbnail()) return;
    DropThumbnailFocus();
    focusedThumb_ = t;
    t->Activate();
    focusedCell_ = cell;
    if (t->HasEntry()) PlaySystemSE(kCursorSound);
}

// Drops the thumbnail focus as well, because ListInput tests the thumbnail before the arrow and a
// leftover one would take the next press.
void CExtraMode::FocusArrow(int32_t index) {
    CObject* a = Arrow(index);
    if (!a || a == FocusedArrow()) return;
    DropArrowFocus();
    DropThumbnailFocus();
    focusedArrow_ = a;
    a->Activate();
    PlaySystemSE(kCursorSound);
}

// The highlight goes first, while the handle still leads to the cell. focusedCell_ keeps its
// number.
void CExtraMode::DropThumbnailFocus() {
    if (CThumbnail* t = FocusedThumbnail()) t->ClearHighlight();
    focusedThumb_.Reset();
}

void CExtraMode::DropArrowFocus() {
    if (auto* a = static_cast<CCharaModeArrow*>(FocusedArrow())) a->StopGlow();
    focusedArrow_.Reset();
}

// Only cells with an entry are candidates, and each carries its cell number, so the search result
// can go straight to FocusThumbnail. Without a focused cell the search starts from 0, 0; a
// negative result leaves the focus where it is.
void CExtraMode::MoveThumbnailFocus(FocusDirection direction) {
    std::vector<FocusCandidate> candidates;
    for (size_t i = 0; i < thumbnails_.size(); ++i) {
        const CThumbnail* t = Thumbnail(static_cast<int32_t>(i));
        if (!t || !t->HasEntry()) continue;
        candidates.push_back(FocusCandidate{static_cast<int32_t>(i), t->x, t->y, 0, t->y, t->y + t->height});
    }
    if (candidates.empty()) return;
    const CThumbnail* from = FocusedThumbnail();
    const int32_t ax = from ? from->x : 0, ay = from ? from->y : 0;
    const int32_t cell = FindNearestButton(direction, candidates, ax, ay, false);
    if (cell >= 0) FocusThumbnail(cell);
}

void CExtraMode::MoveArrowFocus(FocusDirection direction) {
    std::vector<FocusCandidate> candidates;
    for (int32_t i = 0; i < kArrows; ++i) {
        const CObject* a = Arrow(i);
        if (a) candidates.push_back(FocusCandidate{i, a->x, a->y, 0, a->y, a->y + a->height});
    }
    if (candidates.empty()) return;
    const CObject* from = FocusedArrow();
    const int32_t index = FindNearestButton(direction, candidates, from ? from->x : 0, from ? from->y : 0, false);
    if (index >= 0) FocusArrow(index);
}

// The caller moves the scroll bar first; this copies its position into the list top and refreshes
// the cells. The direction sets only the order of the refresh, last to first when negative, and
// not the distance. An unchanged position ends it early, without sound.
void CExtraMode::ScrollList(int32_t direction) {
    const int32_t k = ListMode();
    CScrollBar* bar = ListScrollBar();
    if (k < 0 || !bar) return;
    const int32_t t = bar->Position();
    int32_t& top = g_userSettings.GalleryListTop[static_cast<size_t>(k)];
    if (t == top) return;
    // Stored before the refresh, because GalleryListIndex reads the list top from these settings.
    top = t;
    const auto count = static_cast<int32_t>(thumbnails_.size());
    for (int32_t i = 0; i < count; ++i) {
        if (CThumbnail* cell = Thumbnail(direction >= 0 ? i : count - 1 - i)) cell->Refresh();
    }
    // The focused cell now shows another entry although FocusThumbnail was not called, so the
    // cursor sound is played here.
    if (FocusedThumbnail()) PlaySystemSE(kCursorSound);
}

// Below the first row the focus simply moves. On the first row the list scrolls by one row under a
// focus that stays in its cell, and at the top of the list it jumps to the last page.
void CExtraMode::ThumbnailUp() {
    CScrollBar* bar = ListScrollBar();
    if (focusedCell_ >= columns_ || !bar) {
        MoveThumbnailFocus(FocusDirection::Up);
        return;
    }
    if (bar->Position() > 0) {
        bar->SetPosition(bar->Position() - 1);
        ScrollList(-1);
        return;
    }
    bar->SetPosition(bar->Total() - bar->Page());
    // Scrolling comes before the search, so that the candidates are taken from the refreshed
    // cells.
    ScrollList(0);
    MoveThumbnailFocus(FocusDirection::Up);
}

void CExtraMode::ThumbnailDown() {
    CScrollBar* bar = ListScrollBar();
    const int32_t k = ListMode();
    const int32_t index = GalleryListIndex(k, focusedCell_);
    if (!bar || columns_ <= 0) {
        MoveThumbnailFocus(FocusDirection::Down);
        return;
    }
    // The focus moves inside the grid unless it is on the bottom row or on the list's last row.
    // With 10 entries in 4 columns the last row starts at 4 * (9 / 4) = 8, so entry 7 still moves
    // down while 8 and 9 go on to the scrolling below.
    if (focusedCell_ < cells_ - columns_ && index < columns_ * ((listSize_ - 1) / columns_)) {
        MoveThumbnailFocus(FocusDirection::Down);
        return;
    }
    // Rows of the list, rounded up, less the visible ones: 10 entries in 4 columns with 2 rows
    // visible give 13 / 4 - 2 = 1.
    const int32_t lastTop = (listSize_ + columns_ - 1) / columns_ - rows_;
    if (bar->Position() < lastTop) {
        bar->SetPosition(bar->Position() + 1);
        ScrollList(1);
        const CThumbnail* t = FocusedThumbnail();
        // With 8 cells and 10 entries in 4 columns, the cell found is 7 + 2 - 4 = 5, which at list
        // top 1 shows entry 9. A full last row has an entry under every column and does not need
        // this.
        if (t && !t->HasEntry()) {
            // The last row is shorter than the grid: the list's last entry.
            const int32_t last = cells_ - 1 + listSize_ % columns_ - columns_;
            FocusThumbnail(last);
        }
        return;
    }
    bar->SetPosition(0);
    ScrollList(0);
    MoveThumbnailFocus(FocusDirection::Down);
}

// The page's own focus goes first, then the arrows. With no system button focused the page takes
// the focus, and on the gallery's bars it moves among their buttons; on another system button the
// key does nothing.
void CExtraMode::MoveVertical(FocusDirection direction) {
    const bool up = direction == FocusDirection::Up;
    if (FocusedThumbnail()) {
        if (up) {
            ThumbnailUp();
        } else {
            ThumbnailDown();
        }
    } else if (FocusedArrow()) {
        MoveArrowFocus(direction);
    } else if (!SystemFocus()) {
        FocusPage();
    } else if (SystemFocusOnGalleryBars() && g_pMain) {
        g_pMain->MoveFocusInKind(direction, false, kGalleryBarKinds, true);
    }
}

void CExtraMode::MarkFocused() {
    CThumbnail* t = FocusedThumbnail();
    const int32_t k = ListMode();
    if (!t || k < 0 || !t->HasEntry()) return;
    if (!t->IsUnlocked()) {
        ShowGalleryLockedNotice(k);
        return;
    }
    const GalleryGrid grid = GalleryGridOf(k);
    // Adding the scrolled-off rows turns the cell's screen y into a place in the whole list: y 50
    // with a step of 100 and list top 3 becomes 350, whatever the scroll position was when
    // marking.
    PlayListToggle(GalleryListIndex(k, focusedCell_), t->x, t->y + grid.stepY * GalleryListTopOf(k));
    PlaySystemSE(kSelectSound);
}

// Cancel works in two stages: with marked entries it only empties the play list, and the gallery
// closes on a press that finds the list empty.
void CExtraMode::LeaveOrClearPlayList() {
    if (!g_systemUi.PlayList.empty()) {
        PlayListClear();
        PlaySystemSE(kCancelSound);
        return;
    }
    Close();
    if (g_pMain) {
        g_pMain->ClearScene(20, 1);
        if (g_pMain->MainScript) g_pMain->MainScript->SetRegA(-1);
    }
    PlaySystemSE(kCancelSound);
}

// One chain, so each call carries out one action at most and the earlier branch wins. Pointing
// comes last: a press is handled before the focus follows the pointer, and a left click counts
// only on the item already focused.
void CExtraMode::ListInput() {
    if (!g_pMain || g_pMain->ThumbDrag) return;
    const InputState& in = g_inputState;
    const uint32_t pad = in.pad0Repeat;
    const int32_t px = in.mouseX, py = in.mouseY;
    CThumbnail* thumb = FocusedThumbnail();
    CObject* arrow = FocusedArrow();
    if (thumb && ((Pressed(in.mouseLeft) && thumb->HitTest(px, py)) || (pad & P::A))) {
        OpenItem();
    } else if (arrow && ((Pressed(in.mouseLeft) && arrow->HitTest(px, py)) || (pad & P::A))) {
        PressArrow();
    } else if (Pressed(in.mouseRight) || (pad & P::B)) {
        LeaveOrClearPlayList();
    } else if (Pressed(in.mouseMiddle) || (pad & P::C) || in.keyPressed[kLeftShift] || in.keyPressed[kRightShift]) {
        MarkFocused();
    } else if (pad & P::D) {
        // This button switches between the page and the bars: a focused cell or arrow gives way to
        // the remembered bar button, and otherwise the page gets the focus back.
        if (thumb || arrow) {
            if (thumb) {
                DropThumbnailFocus();
            } else {
                DropArrowFocus();
            }
            int32_t& memory = g_userSettings.FocusMemory[FocusMemory::Gallery];
            // The remembered button may not exist at the moment; the fallback is written back
            // through the reference, so the memory changes too.
            if (!FindSystemButton(memory)) memory = SystemButtonId::GalleryCG;
            g_pMain->SetFocus(memory);
        } else if (!SystemFocus() || SystemFocusOnGalleryBars()) {
            FocusPage();
        }
    } else if (pad & P::Up) {
        MoveVertical(FocusDirection::Up);
    } else if (pad & P::Down) {
        MoveVertical(FocusDirection::Down);
    } else if (pad & (P::Left | P::Right)) {
        // Left wins when both bits are set.
        const FocusDirection d = (pad & P::Left) ? FocusDirection::Left : FocusDirection::Right;
        if (thumb) {
            MoveThumbnailFocus(d);
        } else if (arrow) {
            MoveArrowFocus(d);
        } else if (!SystemFocus()) {
            FocusPage();
        } else if (SystemFocusOnGalleryBars()) {
            g_pMain->MoveFocusInKind(d, true, kGalleryBarKinds, true);
        }
    } else if (in.mouseActive) {
        // The first cell under the pointer wins. Pointing at no cell drops the focus, so a later
        // click cannot open a cell the pointer has left.
        int32_t hovered = -1;
        for (size_t i = 0; i < thumbnails_.size() && hovered < 0; ++i) {
            CThumbnail* t = Thumbnail(static_cast<int32_t>(i));
            if (t && t->HitTest(px, py)) hovered = static_cast<int32_t>(i);
        }
        if (hovered >= 0) {
            FocusThumbnail(hovered);
        } else {
            DropThumbnailFocus();
        }
        int32_t over = -1;
        for (int32_t i = 0; i < kArrows && over < 0; ++i) {
            CObject* a = Arrow(i);
            if (a && a->HitTest(px, py)) over = i;
        }
        if (over >= 0) {
            FocusArrow(over);
        } else {
            DropArrowFocus();
        }
    }
}
