/*
 * Tracks the selection, focus and scroll position of a list, without drawing anything. Keys go
 * through Move, which selects a row and then scrolls just far enough to show it. Scrolling ends in
 * SetTop, which keeps the top row between 0 and MaxTop. Ok, Cancel and DoubleClick change no state
 * and only report the outcome.
 */
#include "platform/list_dialog_state.h"

#include <algorithm>

namespace platform {

int32_t ScrollIntoViewTarget(int32_t row, int32_t rowsPerPage, int32_t count) {
    if (count <= 0) return -1;
    // Aims half a page below the row, so that showing the target puts the row near the middle.
    // With row 10 of 100, 8 rows a page and the top at 0, the target is 13, the top becomes 6 and
    // row 10 stands fifth.
    const int64_t target = int64_t{row} + std::max(rowsPerPage, 0) / 2 - 1;
    return static_cast<int32_t>(std::clamp<int64_t>(target, 0, count - 1));
}

ListDialogState::ListDialogState(const ListDialogRequest& request, int32_t rowsPerPage)
    : count_(static_cast<int32_t>(std::min<size_t>(request.rows.size(), INT32_MAX))),
      perPage_(std::max(rowsPerPage, 1)),
      messageOnEmptyOk_(!request.noSelectionMessage.empty()) {
    if (request.preselected >= 0 && request.preselected < count_) {
        Select(request.preselected);
        ScrollIntoView(request.preselected);
    }
}

int32_t ListDialogState::MaxTop() const { return std::max(count_ - perPage_, 0); }

void ListDialogState::Select(int32_t row) {
    if (row < 0 || row >= count_) {
        // Only the selection is cleared; the focus stays, and the next Move starts from it.
        selected_ = -1;
        return;
    }
    selected_ = focused_ = row;
}

void ListDialogState::Move(ListKey key) {
    if (count_ == 0) return;
    // Without a focused row the first key lands on the first row.
    const int32_t from = focused_;
    int32_t to = 0;
    switch (key) {
        case ListKey::Up:
            to = from < 0 ? 0 : from - 1;
            break;
        case ListKey::Down:
            to = from < 0 ? 0 : from + 1;
            break;
        case ListKey::PageUp:
            // The first move goes to the top of the page, the next a page on.
            to = from < 0 ? 0 : from > top_ ? top_ : from - (perPage_ - 1);
            break;
        case ListKey::PageDown: {
            const int32_t bottom = top_ + perPage_ - 1;
            // A page step keeps one row in view: with 10 rows a page and the top at 0, row 3 goes
            // to 9, then 9 to 18, which makes 9 the top row.
            to = from < 0 ? 0 : from < bottom ? bottom : from + (perPage_ - 1);
            break;
        }
        case ListKey::Home:
            to = 0;
            break;
        case ListKey::End:
            to = count_ - 1;
            break;
    }
    to = std::clamp(to, 0, count_ - 1);
    Select(to);
    EnsureVisible(to);
}

// The sum is made in 64 bits and clamped before narrowing, so a huge step cannot overflow.
void ListDialogState::ScrollBy(int32_t rows) { SetTop(static_cast<int32_t>(std::clamp<int64_t>(int64_t{top_} + rows, 0, MaxTop()))); }

void ListDialogState::SetTop(int32_t top) { top_ = std::clamp(top, 0, MaxTop()); }

void ListDialogState::EnsureVisible(int32_t row) {
    if (row < 0 || row >= count_) return;
    if (row < top_) {
        SetTop(row);
    } else if (row >= top_ + perPage_) {
        SetTop(row - perPage_ + 1);
    }
}

void ListDialogState::ScrollIntoView(int32_t row) { EnsureVisible(ScrollIntoViewTarget(row, perPage_, count_)); }

ListDialogState::Outcome ListDialogState::Ok() const {
    // No answer plus the flag means the message is shown and the list stays open.
    if (selected_ < 0 && messageOnEmptyOk_) return {std::nullopt, true};
    return {ListDialogAnswer{ListDialogEnd::Ok, selected_}, false};
}

ListDialogState::Outcome ListDialogState::Cancel() const { return {ListDialogAnswer{ListDialogEnd::Cancel, -1}, false}; }

ListDialogState::Outcome ListDialogState::DoubleClick(int32_t row) const {
    if (row < 0 || row >= count_) return {};
    return {ListDialogAnswer{ListDialogEnd::DoubleClick, row}, false};
}

}  // namespace platform
