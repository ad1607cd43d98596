/*
 * Keeps the marked entries as a vector of badge handles; the badge object itself stores the list
 * index it stands for. Lookups go through the handles and pass over those that no longer resolve.
 * Marking, unmarking and clearing must keep the vector, the cursor and the count in step, and a
 * cursor of -1 means no entry is current.
 */
#include "sysui/gallery/play_list.h"

#include <vector>

#include "scene/object_manager.h"
#include "sysui/gallery/play_list_badge.h"
#include "sysui/system_ui.h"

namespace {

std::vector<CObjectHandle>& List() { return g_systemUi.PlayList; }

}  // namespace

int32_t PlayListPositionOf(int32_t index) {
    const std::vector<CObjectHandle>& list = List();
    for (size_t i = 0; i < list.size(); ++i) {
        if (const CObject* badge = list[i].Get(); badge && badge->number == index) return static_cast<int32_t>(i);
    }
    return -1;
}

bool PlayListContains(int32_t index) { return PlayListPositionOf(index) >= 0; }

int32_t PlayListIndexAt(int32_t position) {
    const std::vector<CObjectHandle>& list = List();
    if (position < 0 || static_cast<size_t>(position) >= list.size()) return -1;
    const CObject* badge = list[static_cast<size_t>(position)].Get();
    return badge ? badge->number : -1;
}

void PlayListToggle(int32_t index, int32_t x, int32_t y) {
    std::vector<CObjectHandle>& list = List();
    int32_t& cursor = g_systemUi.PlayListCursor;
    const int32_t found = PlayListPositionOf(index);
    if (found < 0) {
        auto* badge = new CPlayList(index, x, y, g_systemUi.PlayListCount + 1);
        // Without an object manager the badge has no home, so it is freed and the list and count
        // stay unchanged.
        if (!g_pObjectManager) {
            delete badge;
            return;
        }
        list.emplace_back(g_pObjectManager->Add(badge));
        ++g_systemUi.PlayListCount;
        return;
    }
    const int32_t size = static_cast<int32_t>(list.size());
    // With three entries and the cursor on 0, removing 0 sends the cursor to 2, and the shift
    // below makes that 1, the new last.
    if (cursor == found) cursor = found == 0 ? size - 1 : found - 1;
    if (CObject* badge = list[static_cast<size_t>(found)].Get()) badge->Close();
    list.erase(list.begin() + found);
    if (cursor > found) --cursor;
    if (list.empty()) cursor = -1;
    // The entries after the gap now start at found. SetListNumber stores only the number, so
    // Refresh must follow to rebuild the digits.
    for (size_t i = static_cast<size_t>(found); i < list.size(); ++i) {
        if (auto* badge = static_cast<CPlayList*>(list[i].Get())) {
            badge->SetListNumber(badge->ListNumber() - 1);
            badge->Refresh();
        }
    }
    --g_systemUi.PlayListCount;
}

int32_t PlayListNext() {
    int32_t& cursor = g_systemUi.PlayListCursor;
    if (List().empty() || cursor < 0) return -1;
    ++cursor;
    if (static_cast<size_t>(cursor) >= List().size()) {
        // From here on the check above answers -1 until something else sets the cursor.
        cursor = -1;
        return -1;
    }
    return PlayListIndexAt(cursor);
}

void PlayListClear() {
    for (CObjectHandle& h : List()) {
        if (CObject* badge = h.Get()) badge->Kill();
    }
    List().clear();
    g_systemUi.PlayListCursor = -1;
    g_systemUi.PlayListCount = 0;
}

void PlayListHideAll() {
    for (CObjectHandle& h : List()) {
        if (CObject* badge = h.Get()) badge->Hide();
    }
}

void PlayListShowAll() {
    for (CObjectHandle& h : List()) {
        if (CObject* badge = h.Get()) badge->Show();
    }
}
